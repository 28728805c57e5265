#!/bin/bash
# Installs what is missing (Debian 12), builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}"
configure_main_build
if ! ls src/app/*.cpp >/dev/null 2>&1; then
  echo "The program's entry (src/app/) is not there yet: nothing to start." >&2
  exit 1
fi
cmake --build build -j "$(nproc)" --target cltplan
exec ./build/cltplan "$@"
