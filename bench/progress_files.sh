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
python3 bench/records.py files "$files" "$folder"
cd "$folder"
/usr/bin/time -f "%M" -o rss.txt "$progress" --csv r*.txt > /dev/null
echo "$files files: peak resident size $(cat rss.txt) KB"
if (ulimit -n 256 && "$progress" r*.txt > table.txt 2> errors.txt); then
  echo "with at most 256 open files: read all $files ($(($(wc -l < table.txt) - 1)) learners)"
else
  echo "with at most 256 open files: failed: $(head -c 200 errors.txt)"
fi
