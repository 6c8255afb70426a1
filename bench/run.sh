#!/usr/bin/env bash
# By-hand benchmark: pipes a scripted session of 10,000 rounds through build/velkor and through
# the I/O floor build/bench/velkor_floor, and reports instructions per problem and to start
# (callgrind), the wall-time ratio to the floor, and peak resident memory for 1 and 10,000 rounds.
# Needs valgrind and GNU time (apt-get install valgrind time). Usage: bash bench/run.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-10000}

cmake -S . -B build -DVELKOR_BENCH=ON >/dev/null
cmake --build build -j2 --target velkor velkor_floor >/dev/null
velkor=$PWD/build/velkor
floor=$PWD/build/bench/velkor_floor

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A learner's name, ten answers a round (a few right, most wrong), 'y' to go again, 'n' at the end.
session() {
  awk -v rounds="$1" 'BEGIN {
    print "Ann"
    for (r = 1; r <= rounds; r++) {
      for (i = 1; i <= 10; i++) print (i % 3 ? "1/2" : "1 1/2")
      print (r < rounds ? "y" : "n")
    }
  }'
}
session "$rounds" >"$work/many.txt"
session 1 >"$work/one.txt"
: >"$work/none.txt"

# Runs program $1 on input file $2 in a fresh folder of its own, output through a pipe.
run() {
  local folder
  folder=$(mktemp -d "$work/run.XXXXXX")
  (cd "$folder" && cat "$2" | "$1" | cat >/dev/null)
}

# Instructions executed by program $1 on input file $2, counted by callgrind.
instructions() {
  local folder
  folder=$(mktemp -d "$work/run.XXXXXX")
  (cd "$folder" && valgrind --tool=callgrind --callgrind-out-file="$folder/out" "$1" <"$2" \
     2>"$folder/log" >/dev/null)
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$folder/log"
}

# Best of three wall times of program $1 on input file $2, in seconds.
wallTime() {
  local best="" start end took
  for _ in 1 2 3; do
    start=$(date +%s%N)
    run "$1" "$2"
    end=$(date +%s%N)
    took=$(((end - start) / 1000))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.3f", us / 1e6 }'
}

# Peak of heap and stack together in bytes of program $1 on input file $2, from valgrind's massif:
# exact, where resident memory moves with how many pages of the shared C library happen to be
# mapped.
peakHeapStack() {
  local folder
  folder=$(mktemp -d "$work/run.XXXXXX")
  (cd "$folder" && valgrind --tool=massif --stacks=yes --massif-out-file="$folder/out" "$1" \
     <"$2" >/dev/null 2>/dev/null)
  awk -F= '/^mem_heap_B|^mem_heap_extra_B/ { sum += $2 } /^mem_stacks_B/ { sum += $2
    if (sum > peak) peak = sum; sum = 0 } END { print peak }' "$folder/out"
}

# Peak resident memory in KiB of program $1 on input file $2.
peakMemory() {
  local folder
  folder=$(mktemp -d "$work/run.XXXXXX")
  (cd "$folder" && /usr/bin/time -f %M -o "$folder/rss" "$1" <"$2" >/dev/null)
  cat "$folder/rss"
}

problems=$((rounds * 10))
echo "Session: $rounds rounds, $problems problems, piped."
for name in velkor floor; do
  program=${!name}
  start=$(instructions "$program" "$work/none.txt")
  total=$(instructions "$program" "$work/many.txt")
  declare "${name}_start=$start"
  declare "${name}_per=$(((total - start) / problems))"
  declare "${name}_wall=$(wallTime "$program" "$work/many.txt")"
  declare "${name}_heap1=$(peakHeapStack "$program" "$work/one.txt")"
  declare "${name}_heapN=$(peakHeapStack "$program" "$work/many.txt")"
  declare "${name}_rss1=$(peakMemory "$program" "$work/one.txt")"
  declare "${name}_rssN=$(peakMemory "$program" "$work/many.txt")"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-28s %14s %14s %8s %s\n' "" velkor floor ratio target
printf '%-28s %14s %14s %8s %s\n' "instructions per problem" "$velkor_per" "$floor_per" \
  "$(ratio "$velkor_per" "$floor_per")" "at most 3"
printf '%-28s %14s %14s %8s %s\n' "instructions to start" "$velkor_start" "$floor_start" \
  "$(ratio "$velkor_start" "$floor_start")" "at most 1.3"
printf '%-28s %14s %14s %8s\n' "wall time (s, best of 3)" "$velkor_wall" "$floor_wall" \
  "$(ratio "$velkor_wall" "$floor_wall")"
printf '%-28s %14s %14s\n' "heap+stack peak, 1 round (B)" "$velkor_heap1" "$floor_heap1"
printf '%-28s %14s %14s %8s %s\n' "  $rounds rounds (B)" "$velkor_heapN" "$floor_heapN" "" \
  "the same as for 1 round"
printf '%-28s %14s %14s\n' "peak resident, 1 round (KiB)" "$velkor_rss1" "$floor_rss1"
printf '%-28s %14s %14s\n' "  $rounds rounds (KiB)" "$velkor_rssN" "$floor_rssN"
