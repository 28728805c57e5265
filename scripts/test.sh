#!/bin/bash
# Installs what is missing (Debian 12, as root), builds and runs every test:
# the normal build (its window tests of focus and activation also on an X
# server), a build under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a brief run of every fuzz target. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
install_test_locale

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build/ (RelWithDebInfo, Qt) =="
configure_main_build
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"
# The window tests of focus and activation again on a real X server (Xvfb,
# xcb), without a window manager and with openbox.
bash scripts/qt-on-x.sh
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
# Every target starts from the stored seeds besides what earlier runs found:
# those of fuzz/seeds-<target>/ when it has that folder (the PDF reader's:
# Qt's PDF output, qpdf's rewrites of it and the sheets of the two-storey
# sample project as build/print_sheets prints them), else those of fuzz/seeds/
# (small inputs that stand for the stored projects, see fuzz/FuzzInput.h).
# An input of 4096 bytes holds a thousand in-place changes of a project; the
# PDF reader's inputs may be as large as a whole printed project (CTest's
# print_sheets checks hold that PDF within 1 MB; a seed is one, about 150 KB).
# An input may be as long as the longest seed, so that no seed is cut short.
for src in fuzz/*.cpp; do
  target=$(basename "$src" .cpp)
  cmake --build build-fuzz -j "$jobs" --target "$target"
  corpus="build-fuzz/corpus-$target"
  mkdir -p "$corpus"
  seeds=fuzz/seeds
  if [ -d "fuzz/seeds-$target" ]; then seeds="fuzz/seeds-$target"; fi
  min_len=4096
  if [ "$target" = pdf_reader_fuzz ]; then min_len=1000000; fi
  max_len=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -n 1)
  if [ "${max_len:-0}" -lt "$min_len" ]; then max_len=$min_len; fi
  # A target's dictionary of words, fuzz/<target>.dict, when it has one.
  dict=()
  if [ -f "fuzz/$target.dict" ]; then dict=(-dict="fuzz/$target.dict"); fi
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "./build-fuzz/$target" -max_total_time="$fuzz_seconds" -max_len="$max_len" -len_control=0 -print_final_stats=1 \
    "${dict[@]}" "$corpus" "$seeds"
done

echo "All tests passed."
