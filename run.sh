#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts TarvixPro on the bundled sample data.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tarvix_install_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target tarvixpro

# The program finds its type database in the working directory and cfg/ beside itself.
bindir=build/release/app
cp -r data/. "$bindir/"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset); built $bindir/tarvixpro but cannot show it." >&2
  exit 1
fi
cd "$bindir"
exec ./tarvixpro "$@"
