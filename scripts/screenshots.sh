#!/usr/bin/env bash
# Takes the README's screenshots (splash, browser window, text view, options
# dialog, bookmark launcher) under a virtual X display and writes them to
# docs/screenshots/. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# The virtual display is needed for the screenshots alone.
display_packages=(xvfb xauth)
missing=()
for p in "${display_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

source scripts/env.sh
cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOBRE_GUI=ON -DOBRE_TESTS=ON -DOBRE_BENCH=OFF
cmake --build build/screenshots -j "$jobs" --target obre_screenshots

mkdir -p docs/screenshots
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  build/screenshots/obre_screenshots docs/screenshots
