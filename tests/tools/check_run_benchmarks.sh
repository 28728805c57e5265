#!/bin/sh
# run-benchmarks.sh passes a program whose benchmarks all run, and fails one
# where a benchmark stops with an error (which the library exits 0 after),
# naming the benchmark and its message.
#   check_run_benchmarks.sh RUN-BENCHMARKS.SH PROBE
set -u
script=$1 probe=$2
failed=0
out=$(bash "$script" "$probe" --benchmark_filter=BM_Runs --benchmark_min_time=0.001 2>&1) ||
  { echo "FAIL the running benchmark did not pass:"; echo "$out"; failed=1; }
out=$(bash "$script" "$probe" --benchmark_min_time=0.001 2>&1) &&
  { echo "FAIL the benchmark that stopped passed:"; echo "$out"; failed=1; }
echo "$out" | grep -qF "BM_StopsWithError: the input did not open" ||
  { echo "FAIL no line naming the benchmark that stopped:"; echo "$out"; failed=1; }
[ "$failed" -eq 0 ] && echo "ok"
exit $failed
