#!/usr/bin/env bash
# Configures and builds into build/: everything (app, sandbox, tests, benchmarks), or only
# the targets named as arguments (scripts/build.sh zentri zentri-sandbox). Another folder and
# extra CMake options come from $ZENTRI_BUILD_DIR and $ZENTRI_CMAKE_OPTIONS (the sanitizer
# build uses both).
set -euo pipefail
cd "$(dirname "$0")/.."
# With ccache installed (CMake then uses it), paths below the clone's parent are hashed
# relative to it and the build folder's own path is left out, so a clone in another folder
# hits the same cache; precompiled headers need the sloppiness below.
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
    export CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
fi
# Resources carry the last commit's time instead of the checkout's (rcc honours
# SOURCE_DATE_EPOCH), so every clone of a commit generates the same resource files.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}"
build_dir="${ZENTRI_BUILD_DIR:-build}"
# shellcheck disable=SC2086 # the options are words on purpose
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ZENTRI_CMAKE_OPTIONS:-} >/dev/null
if [ "$#" -gt 0 ]; then
    cmake --build "$build_dir" --parallel "$(nproc)" --target "$@"
else
    cmake --build "$build_dir" --parallel "$(nproc)"
fi
