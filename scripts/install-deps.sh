#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Safe to run again: apt-get skips what is already there. Nothing is fetched
# from anywhere but the Debian archive.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-base-dev-tools
  libpugixml-dev libjpeg-dev libcurl4-openssl-dev libminizip-dev zlib1g-dev
  libssl-dev openssl  # libcrypto for update signatures; the openssl tool for tools/release
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-liberation2 ca-certificates
  nlohmann-json3-dev
  dpkg-dev desktop-file-utils  # the Debian package (dpkg-shlibdeps), the desktop entry check
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
