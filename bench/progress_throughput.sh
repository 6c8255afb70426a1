#!/usr/bin/env bash
# Times velkor-progress's table and CSV against `wc -l` and against a few lines of awk that count
# rounds and mean percent per learner (bench/progress_peer.awk), on the same generated records
# file, in the same run, and prints the ratios. Run by hand after a build:
#   bench/progress_throughput.sh [build folder] [MB] [learners] [name length]
# for example with 100000 learners, or with names of 2000 bytes. The targets: velkor-progress
# within eight times the time of `wc -l` and no slower than the awk script.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
megabytes=${2:-100}
learners=${3:-25}
name_length=${4:-0}
progress="$build/velkor-progress"
[ -x "$progress" ] || { echo "no $progress: build first" >&2; exit 2; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
records="$folder/records.txt"

# About 410 bytes a block and the length of the name: the learners taking turns, a round every 17
# seconds of a school day, every thousandth elapsed time in exponent form as %g writes it.
blocks=$((megabytes * 1000 * 1000 / (410 + name_length)))
python3 bench/records.py throughput "$blocks" "$learners" "$name_length" > "$records"

# Nanoseconds that one run of the command takes.
timed() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $((end - start))
}

# The fastest of eleven runs of each, taken in turn so that other work on the machine weighs on
# all four alike; the first round also brings the file into the cache.
size=$(wc -c < "$records")
"$progress" "$records" > /dev/null  # says on standard error if anything in the file was skipped
wc_ns=""
awk_ns=""
table_ns=""
csv_ns=""
lower() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }
for _ in $(seq 11); do
  wc_ns=$(lower "$wc_ns" "$(timed wc -l "$records")")
  awk_ns=$(lower "$awk_ns" "$(timed awk -f bench/progress_peer.awk "$records")")
  table_ns=$(lower "$table_ns" "$(timed "$progress" "$records")")
  csv_ns=$(lower "$csv_ns" "$(timed "$progress" --csv "$records")")
done
peak=$( { /usr/bin/time -f "%M" "$progress" "$records" > /dev/null; } 2>&1 | tail -n 1)
awk -v size="$size" -v blocks="$blocks" -v learners="$learners" -v wc="$wc_ns" -v peer="$awk_ns" \
    -v table="$table_ns" -v csv="$csv_ns" -v peak="$peak" 'BEGIN {
  printf "records file: %.1f MB, %d rounds, %d learners\n", size / 1e6, blocks, learners
  printf "wc -l:                  %7.3f s  %7.0f MB/s\n", wc / 1e9, size / (wc / 1e3)
  printf "awk (%s):  %7.3f s  %7.0f MB/s  %5.2f times wc -l\n", "progress_peer", peer / 1e9,
         size / (peer / 1e3), peer / wc
  printf "velkor-progress:        %7.3f s  %7.0f MB/s  %5.2f times wc -l, %.2f times awk\n",
         table / 1e9, size / (table / 1e3), table / wc, table / peer
  printf "velkor-progress --csv:  %7.3f s  %7.0f MB/s  %5.2f times wc -l, %.2f times awk\n",
         csv / 1e9, size / (csv / 1e3), csv / wc, csv / peer
  printf "velkor-progress peak resident memory (table): %d KiB\n", peak
}'
