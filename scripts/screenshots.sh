#!/usr/bin/env bash
# Takes the README's screenshots (splash, browser window, text view, options
# dialog, bookmark launcher) under a virtual X display and writes them to
# docs/screenshots/. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
# The virtual display is needed for the screenshots alone.
scripts/setup.sh xvfb xauth

source scripts/env.sh
cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOBRE_GUI=ON -DOBRE_TESTS=ON -DOBRE_BENCH=OFF
cmake --build build/screenshots -j "$jobs" --target obre_screenshots

mkdir -p docs/screenshots
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  build/screenshots/obre_screenshots docs/screenshots
