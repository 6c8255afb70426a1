#!/usr/bin/env bash
# Times every output of velkor-progress (the table, --csv, --csv=learners, --svg and --html)
# against `wc -l` and against a few lines of awk that count rounds and mean percent per learner
# (bench/progress_peer.awk, run by mawk and by gawk, whichever are installed, each named), on the
# same generated records file, and prints each one's CPU time, its ratios to `wc -l`, to the table
# and to each awk, and its peak resident memory. Run by hand after a build:
#   bench/progress_throughput.sh [build folder] [MB] [learners] [name length] [runs]
# for example with 100000 learners, or with names of 2000 bytes. Each time is the least CPU time
# (user and system, bench/cpu_time.py) of `runs` runs, 7 by default, taken in turn so that other
# work on the machine weighs on all of them alike: the ratios are of times taken side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
megabytes=${2:-100}
learners=${3:-25}
name_length=${4:-0}
runs=${5:-7}
progress="$build/velkor-progress"
[ -x "$progress" ] || { echo "no $progress: build first" >&2; exit 2; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
records="$folder/records.txt"

# About 410 bytes a block and the length of the name: the learners taking turns, a round every 17
# seconds of a school day, every thousandth elapsed time in exponent form as %g writes it.
blocks=$((megabytes * 1000 * 1000 / (410 + name_length)))
python3 bench/records.py throughput "$blocks" "$learners" "$name_length" > "$records"
size=$(wc -c < "$records")

# What is measured, in the order printed: a label and the command.
labels=()
declare -A commands
measure() {
  labels+=("$1")
  commands[$1]=$2
}
measure "wc -l" "wc -l $records"
awks=()
declare -A awkLabels
for awk in mawk gawk; do
  command -v "$awk" > /dev/null || continue
  # "mawk 1.3.4 20200120", "GNU Awk 5.2.1": the first line of what each says of its version.
  version=$("$awk" -W version 2> /dev/null | head -n 1 | sed 's/,.*//; s/ Copyright.*//')
  measure "$version" "$awk -f bench/progress_peer.awk $records"
  awks+=("$awk")
  awkLabels[$awk]=$version
done
[ "${#awks[@]}" -gt 0 ] || echo "neither mawk nor gawk is installed: no awk peer" >&2
measure "table" "$progress $records"
measure "--csv" "$progress --csv $records"
measure "--csv=learners" "$progress --csv=learners $records"
measure "--svg" "$progress --svg $folder/chart.svg $records"
measure "--html" "$progress --html $folder/report.html $records"

# A run of the command labelled $1: "microseconds status", each output file new.
run() {
  rm -f "$folder/chart.svg" "$folder/report.html"
  # shellcheck disable=SC2086  # the command's words
  python3 bench/cpu_time.py ${commands[$1]} 2> "$folder/errors.txt"
}

# A first run of each brings the file into the cache and finds the outputs that are refused (the
# chart of more than 100 learners), which are left out of the timing.
declare -A best peak
timed=()
for label in "${labels[@]}"; do
  read -r _ status <<< "$(run "$label")"
  if [ "$status" = 0 ]; then
    timed+=("$label")
  else
    echo "$label: exit status $status, not timed: $(head -c 200 "$folder/errors.txt")"
  fi
done
for _ in $(seq "$runs"); do
  for label in "${timed[@]}"; do
    read -r micros _ <<< "$(run "$label")"
    if [ -z "${best[$label]:-}" ] || [ "$micros" -lt "${best[$label]}" ]; then
      best[$label]=$micros
    fi
  done
done
# The peak resident memory of each, from GNU time, which is small itself: a process started by a
# larger one, such as Python, counts that one's resident memory as its own peak.
for label in "${timed[@]}"; do
  rm -f "$folder/chart.svg" "$folder/report.html"
  # shellcheck disable=SC2086  # the command's words
  /usr/bin/time -f "%M" -o "$folder/peak.txt" ${commands[$label]} > /dev/null 2> /dev/null
  peak[$label]=$(tail -n 1 "$folder/peak.txt")
done

awk -v size="$size" -v blocks="$blocks" -v learners="$learners" 'BEGIN {
  printf "records file: %.1f MB, %d rounds, %d learners\n", size / 1e6, blocks, learners }'
echo "least CPU time (user + system) of $runs interleaved runs; peak resident memory"
{
  header="|command|CPU s|MB/s|x wc -l|x table"
  for awk in "${awks[@]}"; do header+="|x $awk"; done
  echo "$header|peak MiB"
  for label in "${timed[@]}"; do
    line="|$label"
    line+=$(awk -v t="${best[$label]}" -v size="$size" -v wc="${best["wc -l"]}" \
      -v table="${best[table]:-0}" -v kib="${peak[$label]}" 'BEGIN {
        printf "|%.3f|%.0f|%.2f|%s", t / 1e6, size / t, t / wc, table ? sprintf("%.2f", t / table) : "-"
      }')
    for awk in "${awks[@]}"; do
      line+=$(awk -v t="${best[$label]}" -v peer="${best[${awkLabels[$awk]}]}" 'BEGIN { printf "|%.2f", t / peer }')
    done
    line+=$(awk -v kib="${peak[$label]}" 'BEGIN { printf "|%.1f", kib / 1024 }')
    echo "$line"
  done
} | column -t -s '|'
