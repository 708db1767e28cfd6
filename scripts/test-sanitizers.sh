#!/usr/bin/env bash
# Builds the app, the sandbox and the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ (-O1, its own folder, sharing the compiler cache) and runs every test
# there. Any sanitizer report ends its program, so its test fails and so does this script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ZENTRI_BUILD_DIR=build-sanitize \
  ZENTRI_CMAKE_OPTIONS="-DCMAKE_BUILD_TYPE=Debug -DZENTRI_SANITIZE=ON -DZENTRI_BUILD_BENCHES=OFF" \
  scripts/build.sh
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# Leak checking stays off: Qt's and Mesa's teardown leave allocations behind by design. The
# sized-delete check stays off too: Qt WebEngine's own Chromium code trips it on every web
# view's teardown, inside the system library, where no suppression reaches.
export ASAN_OPTIONS="detect_leaks=0:new_delete_type_mismatch=0:halt_on_error=1:detect_stack_use_after_return=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
cd build-sanitize
ctest -j2 --output-on-failure --timeout 900 "$@"
