#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the tool, when
# missing (clang and its runtime libraries build the fuzz targets).
set -euo pipefail
packages=(cmake g++ make qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
          libqt5network5 libqt5svg5 iproute2 util-linux fonts-noto-cjk xvfb xauth
          clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
