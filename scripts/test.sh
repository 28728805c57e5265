#!/bin/bash
# Installs what is missing (Debian 12, as root), builds and runs every test:
# the normal build, a build under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a brief run of every fuzz target. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build/ (RelWithDebInfo, Qt) =="
configure_main_build
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"
# Every benchmark once, briefly: one that stops, or stops with an error,
# fails here.
bash scripts/run-benchmarks.sh ./build/clt_bench --benchmark_min_time=0.01

echo "== build-sanitize/ (AddressSanitizer + UndefinedBehaviorSanitizer) =="
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCLT_SANITIZE=ON \
  -DCLT_BUILD_QT=OFF -DCLT_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure --timeout 600 -j "$jobs"

echo "== build-fuzz/ (libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) =="
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCLT_FUZZ=ON -DCLT_BUILD_QT=OFF -DCLT_BUILD_BENCH=OFF
fuzz_seconds=${CLT_FUZZ_SECONDS:-30}
# Every target starts from the stored seeds (small inputs that stand for the
# stored projects, see fuzz/FuzzInput.h) besides what earlier runs found; an
# input of 4096 bytes holds a thousand in-place changes of a project.
for src in fuzz/*.cpp; do
  target=$(basename "$src" .cpp)
  cmake --build build-fuzz -j "$jobs" --target "$target"
  corpus="build-fuzz/corpus-$target"
  mkdir -p "$corpus"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "./build-fuzz/$target" -max_total_time="$fuzz_seconds" -max_len=4096 -len_control=0 -print_final_stats=1 \
    "$corpus" fuzz/seeds
done

echo "All tests passed."
