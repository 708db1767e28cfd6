#!/usr/bin/env bash
# Renders the application icon (assets/icons/zentriicon.png) into the hicolor sizes that
# packaging/icons holds. Run it again after the artwork changes and commit the result.
set -euo pipefail
cd "$(dirname "$0")/.."
source_icon=assets/icons/zentriicon.png
app_id=com.zentri.movie
for size in 16 22 24 32 48 64 128 256 512; do
    out="packaging/icons/hicolor/${size}x${size}/apps/${app_id}.png"
    mkdir -p "$(dirname "$out")"
    convert "$source_icon" -filter Lanczos -resize "${size}x${size}" -depth 8 -strip "PNG32:$out"
done
