#!/usr/bin/env bash
# Installs what is missing, builds, starts the local sandbox service and opens the app
# against it. The sandbox stops when the app closes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
sandbox_pid=""
if [ -x build/sandbox/zentri-sandbox ]; then
  build/sandbox/zentri-sandbox --data-dir "${ZENTRI_SANDBOX_DATA:-$PWD/sandbox-data}" &
  sandbox_pid=$!
  trap '[ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null || true' EXIT
  sleep 1
fi
build/src/zentri "$@"
