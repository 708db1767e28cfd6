#!/usr/bin/env bash
# Installs what is missing, builds, starts the local sandbox service and opens the app
# against it. The sandbox stops when the app closes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only what the window and the sandbox need; scripts/test.sh builds the tests.
scripts/build.sh zentri zentri-sandbox
sandbox_pid=""
if [ -x build/sandbox/zentri-sandbox ]; then
  ready_file="$(mktemp)"
  build/sandbox/zentri-sandbox --data-dir "${ZENTRI_SANDBOX_DATA:-$PWD/sandbox-data}" --exit-with-parent >"$ready_file" &
  sandbox_pid=$!
  trap '[ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null; rm -f "$ready_file"' EXIT
  # Wait until it prints its ports. The first start makes the sample media with ffmpeg (a few
  # seconds); later starts take well under a second.
  for _ in $(seq 1 1200); do
    grep -q '^ZENTRI_SANDBOX_READY' "$ready_file" && break
    if ! kill -0 "$sandbox_pid" 2>/dev/null; then
      echo "zentri-sandbox did not start (another one running on its ports?)" >&2
      sandbox_pid=""
      break
    fi
    sleep 0.1
  done
fi
build/src/zentri "$@"
