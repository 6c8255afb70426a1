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
# seconds of a school day, the elapsed time sometimes in exponent form as %g writes it.
blocks=$((megabytes * 1000 * 1000 / (410 + name_length)))
awk -v BLOCKS="$blocks" -v LEARNERS="$learners" -v NAME_LENGTH="$name_length" '
BEGIN {
  split("Sun Mon Tue Wed Thu Fri Sat", weekday, " ")
  split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", month, " ")
  split("31 28 31 30 31 30 31 31 30 31 30 31", monthDays, " ")
  split("F F F F F F D C B A A+", grade, " ")
  y = 2004; m = 3; d = 1; w = 2; h = 9; mi = 0; s = 0
  srand(7)
  prefix = "Learner"
  while (length(prefix) < NAME_LENGTH) prefix = prefix "-" prefix
  prefix = substr(prefix, 1, NAME_LENGTH > 7 ? NAME_LENGTH : 7)
  for (b = 0; b < BLOCKS; b++) {
    s += 17; if (s >= 60) { s -= 60; mi++ }
    if (mi >= 60) { mi -= 60; h++ }
    if (h >= 17) { h = 8; d++; w = w % 7 + 1 }
    if (d > monthDays[m] + (m == 2 && y % 4 == 0)) { d = 1; m++ }
    if (m > 12) { m = 1; y++ }
    elapsed = 20 + int(rand() * 280)
    started = h * 3600 + mi * 60 + s - elapsed
    if (started < 0) started = 0
    score = int(rand() * 11)
    shown = b % 1000 == 999 ? "1e+06" : elapsed
    printf "-------- velkor.exe freeware from velkor.example.org---------\n"
    printf "Test results for %s %d:\n", prefix, b % LEARNERS
    printf "Ending time:    %s %s %02d %02d:%02d:%02d %4d\n", weekday[w], month[m], d, h, mi, s, y
    printf "Starting time:  %s %s %02d %02d:%02d:%02d %4d\n", weekday[w], month[m], d,
           int(started / 3600), int(started / 60) % 60, started % 60, y
    printf "Elapsed time:   %s seconds.\n", shown
    printf "10 problems, add/subtract mixed numbers\n"
    printf "Problems/answers mixed numbers in lowest terms\n"
    printf "Operands = 1-10 / 1-15, answers are always positive\n"
    printf "Results: %d right out of 10, grade %d%% / %s\n", score, score * 10, grade[score + 1]
    printf "Time/performance rating: %d\n", int(score * score * 10 / elapsed)
  }
}' > "$records"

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
