#!/usr/bin/env bash
# Times our save codec and Mono's BinaryFormatter on the same large save (50 vapes, 2,000
# inventory items) and prints how many times faster ours is in each direction.
# Usage: bench/save_codec_vs_mono.sh [BUILD_DIR] [MONO_ROUNDS]   (BUILD_DIR defaults to build)
set -euo pipefail
build=${1:-build}
rounds=${2:-50}
for file in "$build/puffworks_bench" "$build/tests/mono/PuffworksSave.exe"; do
  [ -e "$file" ] || { echo "save_codec_vs_mono: $file is missing; build $build first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

PUFFWORKS_SAVE_BENCH_FILE="$work/large.bin" "$build/puffworks_bench" \
  --benchmark_filter='BM_Save(Encode|Decode)$' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$work/ours.csv" 2>/dev/null
mono "$build/tests/mono/PuffworksSave.exe" bench "$work/large.bin" "$rounds" >"$work/mono.txt"

# Median real time of a benchmark, in nanoseconds.
ours() {
  awk -F, -v name="\"$1_median\"" '$1 == name {
    unit = $5; gsub(/"/, "", unit); t = $3
    if (unit == "us") t *= 1e3; else if (unit == "ms") t *= 1e6; else if (unit == "s") t *= 1e9
    printf "%.0f", t }' "$work/ours.csv"
}
mono_ns() { awk -v key="$1" '$1 == key { print $2 }' "$work/mono.txt"; }

encode=$(ours BM_SaveEncode)
decode=$(ours BM_SaveDecode)
serialize=$(mono_ns serialize_ns)
deserialize=$(mono_ns deserialize_ns)
bytes=$(mono_ns bytes)
awk -v e="$encode" -v d="$decode" -v s="$serialize" -v ds="$deserialize" -v b="$bytes" 'BEGIN {
  printf "save of %d bytes (50 vapes, 2,000 items), median per operation\n", b
  printf "  encode: ours %9.1f us   Mono %9.1f us   ours is %5.1fx faster\n", e / 1e3, s / 1e3, s / e
  printf "  decode: ours %9.1f us   Mono %9.1f us   ours is %5.1fx faster\n", d / 1e3, ds / 1e3, ds / d
}'
