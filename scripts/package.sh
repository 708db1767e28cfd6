#!/usr/bin/env bash
# Makes the Debian package from the build folder (build/, or $ZENTRI_BUILD_DIR) with CPack.
# With --check (CI, as root): installs it with apt-get, checks that the installed program
# answers --version and that its desktop entry and metainfo validate, then removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZENTRI_BUILD_DIR:-build}"
# CPack installs the build folder's own install rules; the program must be built already
# (scripts/build.sh), which a CI run has just done.
scripts/build.sh zentri
(cd "$build_dir" && cpack -G DEB >/dev/null)
package="$(ls -t "$build_dir"/zentri_*.deb | head -n 1)"
echo "Package: $package"
[ "${1:-}" = "--check" ] || exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "./$package" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq zentri >/dev/null' EXIT
QT_QPA_PLATFORM=offscreen /usr/bin/zentri --version
desktop-file-validate /usr/share/applications/com.zentri.movie.desktop
appstreamcli validate --no-net /usr/share/metainfo/com.zentri.movie.metainfo.xml
for size in 16 32 48 128 256 512; do
    test -f "/usr/share/icons/hicolor/${size}x${size}/apps/com.zentri.movie.png"
done
echo "The package installs and its program starts."
