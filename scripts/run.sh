#!/bin/bash
# Installs what is missing (Debian 12), builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}"
configure_main_build
cmake --build build -j "$(nproc)" --target cltplan
exec ./build/cltplan "$@"
