#!/usr/bin/env bash
# Memory a round, and how time and memory grow with the log: every output of velkor-progress (the
# table, --csv, --csv=learners, --svg and --html) on generated records files of 1 MB, 10 MB,
# 100 MB and 1 GB, one after another, each deleted once measured. Prints each output's CPU time
# per MB (the least of `runs` runs, bench/cpu_time.py) and peak resident memory (GNU time) at each
# size, and its memory a round: (peak for 1 GB - peak for 1 MB) / (rounds of 1 GB - rounds of
# 1 MB). A time per MB that stays level shows the work linear in the log. Run by hand after a
# build (the largest log takes some 1 GB in the temporary folder while it is measured):
#   bench/progress_memory.sh [build folder] [learners] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
learners=${2:-25}
runs=${3:-3}
progress="$build/velkor-progress"
[ -x "$progress" ] || { echo "no $progress: build first" >&2; exit 2; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
available=$(df --output=avail -k "$folder" | tail -n 1)
if [ "$available" -lt $((1500 * 1024)) ]; then
  echo "$folder has $((available / 1024)) MiB free: 1.5 GiB needed for the 1 GB log" >&2
  exit 2
fi
records="$folder/records.txt"

labels=("table" "--csv" "--csv=learners" "--svg" "--html")
arguments() {  # the options of the output labelled $1
  case "$1" in
    table) ;;
    --svg) echo "--svg $folder/chart.svg" ;;
    --html) echo "--html $folder/report.html" ;;
    *) echo "$1" ;;
  esac
}

declare -A peaks rounds statuses
lines=()
for megabytes in 1 10 100 1000; do
  blocks=$((megabytes * 1000 * 1000 / 410))
  python3 bench/records.py throughput "$blocks" "$learners" 0 > "$records"
  rounds[$megabytes]=$blocks
  line="|$megabytes MB|$blocks"
  for label in "${labels[@]}"; do
    best=""
    status=0
    for _ in $(seq "$runs"); do
      rm -f "$folder/chart.svg" "$folder/report.html"
      # shellcheck disable=SC2046  # the options' words
      read -r micros status <<< "$(python3 bench/cpu_time.py "$progress" $(arguments "$label") \
        "$records" 2> /dev/null)"
      if [ -z "$best" ] || [ "$micros" -lt "$best" ]; then best=$micros; fi
    done
    rm -f "$folder/chart.svg" "$folder/report.html"
    # shellcheck disable=SC2046
    /usr/bin/time -f "%M" -o "$folder/peak.txt" "$progress" $(arguments "$label") "$records" \
      > /dev/null 2> /dev/null || true
    peaks[$label,$megabytes]=$(tail -n 1 "$folder/peak.txt")
    statuses[$label,$megabytes]=$status
    if [ "$status" != 0 ]; then
      line+="|exit $status"
    else
      line+=$(awk -v t="$best" -v mb="$megabytes" -v kib="${peaks[$label,$megabytes]}" \
        'BEGIN { printf "|%.2f ms, %.1f MiB", t / 1e3 / mb, kib / 1024 }')
    fi
  done
  lines+=("$line")
  rm -f "$records"
done

echo "$learners learners; CPU time per MB (least of $runs runs), peak resident memory"
{
  header="|log|rounds"
  for label in "${labels[@]}"; do header+="|$label"; done
  echo "$header"
  printf '%s\n' "${lines[@]}"
  line="|bytes a round|"
  for label in "${labels[@]}"; do
    if [ "${statuses[$label,1000]}" != 0 ] || [ "${statuses[$label,1]}" != 0 ]; then
      line+="|-"  # refused
      continue
    fi
    line+=$(awk -v big="${peaks[$label,1000]}" -v small="${peaks[$label,1]}" \
      -v rounds="$((rounds[1000] - rounds[1]))" 'BEGIN { printf "|%.1f", (big - small) * 1024 / rounds }')
  done
  echo "$line"
} | column -t -s '|'
