#!/usr/bin/env bash
# Installs what building, running and testing the program need on Debian 12, skipping what is
# already there. As root it installs; otherwise it uses sudo, or prints the command and stops.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6test6 libgl-dev
    libjpeg62-turbo-dev libfontconfig-dev fonts-liberation fontconfig qt6-translations-l10n libbenchmark-dev clang-format
    clang libclang-rt-14-dev
    xvfb openbox xdotool x11-utils shared-mime-info libglib2.0-bin
    qt6-serialbus-dev mbpoll python3-pymodbus python3-serial-asyncio
    poppler-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

command_line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    bash -c "$command_line"
elif command -v sudo >/dev/null 2>&1; then
    sudo bash -c "$command_line"
else
    echo "These packages are missing; install them as root, then run this command again:" >&2
    echo "  $command_line" >&2
    exit 1
fi
