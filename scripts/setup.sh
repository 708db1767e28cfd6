#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12 (run as root, or with sudo
# available). Only missing packages are fetched, so a second run costs a second.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config git ccache python3 python3-pil clang-format
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-tools-dev qt6-svg-dev qt6-lottie-dev
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-dialogs
  qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qt-labs-folderlistmodel
  qml6-module-qt-labs-lottieqt qml6-module-qttest qml6-module-qtwebengine qt6-webengine-dev
  qtkeychain-qt6-dev libmpv-dev libsqlite3-dev libqt6sql6-sqlite libssl-dev libcpp-httplib-dev openssl
  fonts-noto-core fonts-noto-color-emoji
  xvfb xauth libgl1-mesa-dri imagemagick xdotool ffmpeg mpv gnome-keyring dbus-x11 libsecret-tools curl
  qt6-wayland
  dpkg-dev file desktop-file-utils appstream x11-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
