#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Tavrin need,
# only those missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(g++ cmake ninja-build ccache
  qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  clang libclang-rt-14-dev
  xvfb xauth poppler-utils fonts-liberation
  python3)
if [ "$#" -gt 0 ]; then
  packages+=("$@")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
