#!/usr/bin/env bash
# Installs what building, testing and running need on Debian 12; does nothing when all is there.
# --windows adds the mingw-w64 cross compiler and wine for the Windows runner's stage.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git ccache
    qt6-base-dev qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev qt6-tools-dev
    qt6-image-formats-plugins qt6-translations-l10n
    qcoro-qt6-dev qtkeychain-qt6-dev nlohmann-json3-dev libicu-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang clang-format clang-tools-14 libclang-rt-14-dev
    python3
    gstreamer1.0-plugins-good xvfb xauth xdotool
    fonts-noto-core fonts-noto-color-emoji fonts-dejavu-core fonts-material-design-icons-iconfont
)
if [ "${1:-}" = --windows ]; then
    packages=(g++-mingw-w64-x86-64-posix wine wine64 libgtest-dev)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
