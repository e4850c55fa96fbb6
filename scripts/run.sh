#!/usr/bin/env bash
# Installs what is missing, builds OBRE and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/env.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DOBRE_TESTS=OFF -DOBRE_BENCH=OFF
cmake --build build/release -j "$jobs"
exec build/release/obre
