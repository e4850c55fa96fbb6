#!/usr/bin/env bash
# Installs what is missing, builds OBRE with its tests and runs every test
# headless: once in a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

# Chromium inside Qt WebEngine frees some objects with a mismatched type of
# delete, which is its own affair; leaks of libraries OBRE does not build are
# listed in tests/lsan.supp.
export ASAN_OPTIONS="new_delete_type_mismatch=0:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOBRE_SANITIZE=ON -DOBRE_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
