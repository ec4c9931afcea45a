#!/usr/bin/env bash
# Checks the Debian package on a clean machine of this kind: a minimal Debian 12
# system made with debootstrap in a folder (kept for the next run), the package
# installed there with apt (which pulls in its dependencies from the Debian archive),
# then the installed programs started inside it. Needs root and the Debian archive;
# not part of the normal test run.
#
#   scripts/check-deb.sh [BUILD_FOLDER] [CHROOT_FOLDER]
#
# Builds the three programs and makes the package with cpack first.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
chroot="${2:-$root/../deb-chroot}"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"

cmake --build "$build" --target kdvBoot kdv.bin kdv-cli -j"$(nproc)" > /dev/null
(cd "$build" && cpack -G DEB > /dev/null)
deb="$(ls -t "$build"/kdv_*.deb | head -1)"
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n '/Depends/p'

if [[ ! -x "$chroot/usr/bin/apt-get" ]]; then
    command -v debootstrap > /dev/null || apt-get install -y -qq debootstrap
    debootstrap --variant=minbase bookworm "$chroot" "$mirror"
fi

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
for fs in proc sys dev; do
    mount --bind "/$fs" "$chroot/$fs"
    mounted+=("$chroot/$fs")
done
cp /etc/resolv.conf "$chroot/etc/resolv.conf"

# A clean start: no earlier kdv, then the package with apt.
cp "$deb" "$chroot/tmp/kdv.deb"
chroot "$chroot" /bin/bash -euo pipefail -c '
    export DEBIAN_FRONTEND=noninteractive
    apt-get remove -y -qq kdv > /dev/null 2>&1 || true
    apt-get update -qq
    apt-get install -y -qq /tmp/kdv.deb > /tmp/apt.log || { cat /tmp/apt.log; exit 1; }
    dpkg -s kdv | sed -n "/^Version/p"
    ls /usr/lib/kdv /usr/share/applications/kdv.desktop /usr/share/icons/hicolor/scalable/apps/kdv.svg
    export HOME=/tmp/user QT_QPA_PLATFORM=offscreen
    rm -rf "$HOME" && mkdir -p "$HOME"
    kdv-cli status | head -5
    kdv-cli new --mode 1 -o /tmp/new.vanto && echo "kdv-cli wrote a new project"
    # The launcher starts kdv.bin and ends; kdv.bin opens the installed catalog.
    timeout 60 kdv
    for i in $(seq 1 60); do [ -f "$HOME/vanto/kdv/AlienMotor.xml" ] && break; sleep 0.5; done
    test -f "$HOME/vanto/kdv/AlienMotor.xml"
    pid=""
    for p in /proc/[0-9]*; do [ "$(readlink $p/exe 2>/dev/null)" = /usr/lib/kdv/kdv.bin ] && pid=${p#/proc/}; done
    test -n "$pid" && kill "$pid"
    echo "kdv.bin started by the launcher opened the installed catalog"
'
echo "package installs with apt and runs on a clean Debian 12"
