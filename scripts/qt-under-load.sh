#!/bin/bash
# For developers: runs the Qt test program many times at once beside busy
# loops, as a loaded CI machine runs it, and reports every run that failed
# and the tests that failed in it. Exits non-zero if any run failed.
#   bash scripts/qt-under-load.sh [RUNS [AT_ONCE [BUSY_LOOPS]]]   (72 12 6)
# Builds build/test_qt first (as test.sh configures build/), unless
# CLT_TEST_QT names another copy of the program to run; the logs of the
# failed runs stay in build/qt-under-load/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

runs=${1:-72}
at_once=${2:-12}
busy=${3:-6}

program=${CLT_TEST_QT:-}
if [ -z "$program" ]; then
  if [ ! -f build/CMakeCache.txt ]; then
    configure_main_build
  fi
  cmake --build build -j "$(nproc)" --target test_qt
  program=./build/test_qt
fi

logs=build/qt-under-load
rm -rf "$logs"
mkdir -p "$logs"

busy_pids=()
stop_busy() {
  local p
  for p in "${busy_pids[@]}"; do
    kill "$p" 2>/dev/null || true
  done
}
trap stop_busy EXIT
for ((i = 0; i < busy; i++)); do
  (while :; do :; done) &
  busy_pids+=($!)
done

echo "== $program: $runs runs, $at_once at once, beside $busy busy loops =="
start=$(date +%s)
# Each run writes its log and, when it failed, a mark beside it; a run that
# hangs is stopped after ten minutes (exit 124).
seq "$runs" | QT_QPA_PLATFORM=offscreen xargs -P "$at_once" -I{} \
  sh -c 'timeout 600 "$3" >"$1/run-$2.log" 2>&1 || echo $? >"$1/run-$2.failed"' _ "$logs" {} "$program"
stop_busy
trap - EXIT

failed=0
for mark in "$logs"/run-*.failed; do
  [ -e "$mark" ] || continue
  failed=$((failed + 1))
  log=${mark%.failed}.log
  echo "$(basename "$log") (exit $(cat "$mark")):"
  # The tests Google Test lists as failed; a crash leaves no list.
  grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sed -E 's/^\[  FAILED  \] ([^ ]+).*/    \1/' | sort -u ||
    echo "    (no test listed: $(tail -n 1 "$log"))"
done
for log in "$logs"/run-*.log; do
  [ -e "${log%.log}.failed" ] || rm -f "$log"
done
echo "== $failed of $runs runs failed ($(($(date +%s) - start)) s) =="
[ "$failed" -eq 0 ]
