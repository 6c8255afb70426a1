#!/usr/bin/env bash
# Memory for many records files: the peak resident size of velkor-progress on 1000 files of one
# round each, and whether it reads more files than it may hold open at once (with an open-file
# limit of 256). Needs GNU time (/usr/bin/time). Run by hand after a build:
#   bench/progress_files.sh [build folder] [files]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
files=${2:-1000}
progress=$(realpath "$build/velkor-progress")
[ -x "$progress" ] || { echo "no $progress: build first" >&2; exit 2; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for i in $(seq "$files"); do
  printf '%s\n' "-------- velkor.exe freeware from velkor.example.org---------" \
    "Test results for Learner $((i % 30)):" \
    "Ending time:    Mon Mar 01 $(printf '%02d:%02d:%02d' $((8 + i / 3600)) $((i / 60 % 60)) $((i % 60))) 2004" \
    "Starting time:  Mon Mar 01 08:00:00 2004" \
    "Elapsed time:   45 seconds." "10 problems, add/subtract mixed numbers" \
    "Problems/answers mixed numbers in lowest terms" \
    "Operands = 1-10 / 1-15, answers are always positive" \
    "Results: $((i % 11)) right out of 10, grade $((i % 11 * 10))% / F" \
    "Time/performance rating: 3" > "$folder/r$i.txt"
done
cd "$folder"
/usr/bin/time -f "%M" -o rss.txt "$progress" --csv r*.txt > /dev/null
echo "$files files: peak resident size $(cat rss.txt) KB"
if (ulimit -n 256 && "$progress" r*.txt > table.txt 2> errors.txt); then
  echo "with at most 256 open files: read all $files ($(($(wc -l < table.txt) - 1)) learners)"
else
  echo "with at most 256 open files: failed: $(head -c 200 errors.txt)"
fi
