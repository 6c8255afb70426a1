#!/usr/bin/env bash
# Many learners, and the cost of reading a learner's name, which must not depend on the name.
# Times velkor-progress, and takes its peak resident memory, on two records files of one round
# per learner: plain names in a random order, and 8-byte names chosen so that their hashes under
# the open-addressing table velkor-progress once kept its learners in all fall into one slot.
# Needs GNU time (/usr/bin/time). Run by hand after a build:
#   bench/progress_names.sh [build folder] [learners]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
learners=${2:-100000}
progress="$build/velkor-progress"
[ -x "$progress" ] || { echo "no $progress: build first" >&2; exit 2; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

python3 bench/records.py names-plain "$learners" > "$folder/plain.txt"
python3 bench/records.py names-crafted "$learners" > "$folder/crafted.txt"

# Seconds that one run takes, the best of three.
best_of_three() {
  local best="" start end
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$progress" "$1" > /dev/null
    end=$(date +%s%N)
    if [ -z "$best" ] || [ $((end - start)) -lt "$best" ]; then best=$((end - start)); fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f s", ns / 1e9 }'
}
peak() { /usr/bin/time -f "%M KiB" "$progress" "$1" 2>&1 > /dev/null | tail -n 1; }
echo "$learners learners, one round each"
echo "plain names:    $(best_of_three "$folder/plain.txt"), peak resident memory $(peak "$folder/plain.txt")"
echo "crafted names:  $(best_of_three "$folder/crafted.txt"), peak resident memory $(peak "$folder/crafted.txt")"
