#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests that need a display or a
# credential store start their own (Xvfb, a private D-Bus session with gnome-keyring).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd build
# Each test program has folders of its own, so two run at a time.
ctest -j2 --output-on-failure --timeout 600 "$@"
