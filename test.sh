#!/usr/bin/env bash
# Installs what is missing, builds everything with tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the fuzz targets with clang (as scripts/fuzz.sh does, so
# code only clang refuses fails the run too), and runs the tests. The exit status is non-zero
# when a build fails, else ctest's.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
TARVIX_PACKAGES+=("${TARVIX_CLANG_PACKAGES[@]}")
tarvix_install_packages

jobs=$(nproc)
# Line tables (-g1) are all that sanitizer reports and the watchdog's stacks print, and they
# compile about a quarter faster than full debug information.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DTARVIX_TESTS=ON -DTARVIX_SANITIZE=ON -DTARVIX_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"
tarvix_configure_fuzz
cmake --build build/fuzz --target tarvix_fuzzers -j "$jobs"

cd build/test
set +e
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
status=$?
exit $status
