#!/bin/bash
# Runs a Google Benchmark program and fails when any benchmark stopped with
# an error: the library exits 0 after SkipWithError, so the JSON report is
# read for "error_occurred". Exits non-zero as well when the program does.
#   run-benchmarks.sh PROGRAM [BENCHMARK OPTIONS...]
set -uo pipefail
program=$1
shift
report=$(mktemp)
trap 'rm -f "$report"' EXIT

"$program" "$@" --benchmark_out="$report" --benchmark_out_format=json
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "$program exited with $rc" >&2
  exit "$rc"
fi
# Each run is one JSON object; the library writes its name first and, when
# it stopped, "error_occurred": true and the message further down.
errors=$(awk '
  /"name":/ { name = $0; sub(/^[^:]*: *"/, "", name); sub(/",?$/, "", name) }
  /"error_occurred": *true/ { failed[name] = 1 }
  /"error_message":/ { msg = $0; sub(/^[^:]*: *"/, "", msg); sub(/",?$/, "", msg); if (name in failed) print name ": " msg }
' "$report")
if [ -n "$errors" ] || grep -q '"error_occurred": *true' "$report"; then
  echo "Benchmarks stopped with an error:" >&2
  echo "${errors:-(see above)}" >&2
  exit 1
fi
if ! grep -q '"benchmarks":' "$report"; then
  echo "$program wrote no report" >&2
  exit 1
fi
