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

python3 - "$learners" "$folder" <<'PYTHON'
import random
import sys

learners, folder = int(sys.argv[1]), sys.argv[2]
MASK = (1 << 64) - 1
C, K1, K2 = 0x9E3779B97F4A7C15, 0xBF58476D1CE4E5B9, 0x94D049BB133111EB

def unshift(value, shift):  # the inverse of x ^ (x >> shift)
    x = value
    for _ in range(64 // shift + 1):
        x = value ^ (x >> shift)
    return x

def name_with_hash(hash_value):  # the 8-byte name whose hash was `hash_value`
    h3 = unshift(hash_value, 29)
    h1 = unshift(h3 * pow(K2, -1, 1 << 64) & MASK, 31)
    word = (h1 * pow(K1, -1, 1 << 64) & MASK) ^ (8 * C & MASK)
    return word.to_bytes(8, "little")

def block(name):
    return (b"-------- velkor.exe freeware from velkor.example.org---------\n"
            b"Test results for " + name + b":\n"
            b"Ending time:    Mon Mar 01 09:15:45 2004\n"
            b"Starting time:  Mon Mar 01 09:15:00 2004\n"
            b"Elapsed time:   45 seconds.\n"
            b"10 problems, add/subtract mixed numbers\n"
            b"Problems/answers mixed numbers in lowest terms\n"
            b"Operands = 1-10 / 1-15, answers are always positive\n"
            b"Results: 7 right out of 10, grade 70% / C\n"
            b"Time/performance rating: 10\n")

crafted, i = [], 1
while len(crafted) < learners:  # hashes whose low 20 bits are all 0
    name = name_with_hash(i << 20)
    i += 1
    if not any(byte in name for byte in b"\n\r\0"):
        crafted.append(name)
plain = [b"n%07d" % n for n in range(learners)]
random.Random(7).shuffle(plain)  # in no order, as the crafted names are
with open(folder + "/plain.txt", "wb") as out:
    out.write(b"".join(block(name) for name in plain))
with open(folder + "/crafted.txt", "wb") as out:
    out.write(b"".join(block(name) for name in crafted))
PYTHON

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
