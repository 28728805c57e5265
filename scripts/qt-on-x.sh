#!/bin/bash
# Runs the window tests of focus and activation on a real X server: Xvfb
# with Qt's xcb platform, without a window manager (1600x1000) and with
# openbox (1280x1024).
#   bash scripts/qt-on-x.sh [RUNS]   (1; each run is both servers)
# Uses build/test_qt (as test.sh builds it) unless CLT_TEST_QT names another
# copy. Stops at the first failed run (its log stays in build/); prints
# each run's time.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-1}
program=${CLT_TEST_QT:-./build/test_qt}
# The tests whose faults only a real window system shows.
filter='MdiOnQt.*:MdiRoutes.*:QtWindowsTest.*'

pids=()
stop() {
  local p
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  pids=()
}
trap stop EXIT

# Waits up to ten seconds for a file to appear.
wait_for() {
  local i
  for i in $(seq 100); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Starts Xvfb on a free display of the given size and sets `display`.
start_server() {
  local n
  for n in $(seq 90 140); do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    Xvfb ":$n" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    if wait_for "/tmp/.X11-unix/X$n"; then
      display=":$n"
      return 0
    fi
    echo "Xvfb :$n did not start" >&2
    return 1
  done
  echo "no free X display" >&2
  return 1
}

mkdir -p build
for ((run = 1; run <= runs; run++)); do
  for wm in none openbox; do
    size=1600x1000
    [ "$wm" = openbox ] && size=1280x1024
    start_server "$size"
    if [ "$wm" = openbox ]; then
      ready=$(mktemp -u)
      DISPLAY=$display openbox --startup "touch $ready" >/dev/null 2>&1 &
      pids+=($!)
      wait_for "$ready" || { echo "openbox did not start" >&2; exit 1; }
      rm -f "$ready"
    fi
    log="build/qt-on-x-$wm.log"
    start=$(date +%s%N)
    if ! DISPLAY=$display QT_QPA_PLATFORM=xcb timeout 600 "$program" --gtest_filter="$filter" >"$log" 2>&1; then
      echo "run $run, X server $size, window manager $wm: FAILED ($log)"
      grep -E '^\[  FAILED  \]' "$log" | sort -u || tail -n 5 "$log"
      exit 1
    fi
    ms=$((($(date +%s%N) - start) / 1000000))
    echo "run $run, X server $size, window manager $wm: passed in $((ms / 1000)).$((ms % 1000 / 100)) s"
    stop
  done
done
