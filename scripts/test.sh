#!/usr/bin/env bash
# Installs what is missing, builds OBRE with its tests and runs every test
# headless: once in a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails the run, and the
# end-to-end tests on the Release program under a virtual X display.
# Each stage's time is printed as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
stage_started=$SECONDS
stage() {
  echo "== $1: $((SECONDS - stage_started)) s (all so far: $((SECONDS - started)) s)"
  stage_started=$SECONDS
}

# The end-to-end tests' virtual desktop: X server, window manager, input
# through XTest, the accessibility bus and its client library, screenshots,
# certificates for the https test pages, text out of printed PDF files, and
# namespaces (util-linux) for the private system folder of every program
# they start.
scripts/setup.sh xvfb xauth openbox xdotool x11-utils imagemagick dbus \
  at-spi2-core gir1.2-atspi-2.0 python3-gi util-linux openssl poppler-utils
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen
# Every program the end-to-end tests start gets a private /etc/obre; where
# that cannot be had, say why now rather than after the builds.
(cd tests/e2e && python3 -m obre_e2e.isolation)
stage "packages"

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j "$jobs"
stage "build with tests"
ctest --test-dir build/test --output-on-failure -j "$jobs"
stage "unit, GUI and install tests"

# The Release program as a person uses it; a failed test leaves its
# screenshot and the program's output in build/release/e2e-artifacts.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DOBRE_TESTS=OFF -DOBRE_BENCH=OFF -DOBRE_E2E=ON
cmake --build build/release -j "$jobs" --target obre
stage "Release build"
rm -rf build/release/e2e-artifacts
ctest --test-dir build/release --output-on-failure -j "$jobs" -L e2e
stage "end-to-end tests"

# Chromium inside Qt WebEngine frees some objects with a mismatched type of
# delete, which is its own affair; leaks of libraries OBRE does not build are
# listed in tests/lsan.supp.
export ASAN_OPTIONS="new_delete_type_mismatch=0:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOBRE_SANITIZE=ON -DOBRE_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
stage "sanitizer build"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
stage "sanitizer tests"
echo "== all tests passed in $((SECONDS - started)) s"
