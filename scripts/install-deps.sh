#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. Only missing packages are installed.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libopenal-dev libbullet-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core libsodium-dev libspng-dev libsndfile1-dev libasound2-dev
  libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}"
  echo "Install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
