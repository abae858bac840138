#!/usr/bin/env bash
# Cold start of the desktop build with the software renderer: from launch to the first drawn frame of
# the home screen, with the full catalogue and art, as the game measures it. Runs ROUNDS times in a
# fresh data folder each and reports every run and the median. Goal: under 300 ms.
# Usage: bench/cold_start.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build="${1:-build}"
rounds="${2:-7}"
times=()
for ((i = 0; i < rounds; i++)); do
  data=$(mktemp -d)
  ms=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/puffworks" --software --frames 1 --data-dir "$data" 2>&1 \
       | sed -n 's/.*Cold start: first frame drawn \([0-9.]*\) ms.*/\1/p')
  rm -rf "$data"
  [ -n "$ms" ] || { echo "run $i: the game did not report its first frame" >&2; exit 1; }
  times+=("$ms")
  echo "run $i: $ms ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "cold start to first frame (median of $rounds): $median ms (goal: under 300 ms)"
