#!/usr/bin/env bash
# Installs the Debian packages the panel needs to build, test and run. Non-interactive and idempotent:
# when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  g++ make cmake pkg-config git bzip2 clang-format
  qt6-base-dev qt6-websockets-dev qt6-httpserver-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libcurl4-openssl-dev nlohmann-json3-dev libsimdjson-dev libyaml-dev libsqlite3-dev unicode-data
  fonts-noto-cjk fonts-noto-color-emoji
  xvfb xauth x11-utils
  desktop-file-utils appstream dpkg-dev file lintian
  dbus-daemon dbus-session-bus-common dbus-bin
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
