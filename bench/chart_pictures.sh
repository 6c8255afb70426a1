#!/usr/bin/env bash
# Draws velkor-progress's chart and class report for five generated records files and photographs
# each with headless Chromium, to look at them as a person sees them; prints each report to a PDF.
# Run by hand after a build (as root, with `bash .ci/packages pictures`; not run by CI):
#   bench/chart_pictures.sh [build folder] [folder for the pictures]
# Writes KIND.svg, KIND.png, KIND.html, KIND-report.png and KIND-report.pdf for the kinds
# two-rounds (a parent's single learner with two rounds a minute apart), class (five learners over
# six weeks), class30 (30 over a term, one of whom stopped three weeks before its end), year (one
# learner over a school year with a summer break) and big (a 200 MB log of 25 learners), and prints
# the size of each.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
pictures=${2:-chart-pictures}
progress="$build/velkor-progress"
[ -x "$progress" ] || { echo "no $progress: build first" >&2; exit 2; }
command -v chromium > /dev/null || { echo "no chromium: apt-get install chromium" >&2; exit 2; }
mkdir -p "$pictures"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# Writes records blocks to standard output, as the drill appends them, of the kind `1`:
# two-rounds, class, class30, year or big.
generate() { python3 bench/records.py "$1"; }

# Photographs `1` (a chart or a report) into the picture `2`, a window `3` pixels high; prints it
# to the PDF `4` if one is named.
photograph() {
  local url="file://$(realpath "$1")"
  chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$folder/chromium" --hide-scrollbars --window-size="740,$3" \
    --screenshot="$2" "$url" 2> /dev/null
  if [ -n "${4:-}" ]; then
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
      --disable-background-networking --disable-component-update --disable-sync \
      --user-data-dir="$folder/chromium" --no-pdf-header-footer --print-to-pdf="$4" "$url" \
      2> /dev/null
  fi
}

# The reports are made two days after the last round of each file, as a teacher would make them.
for kind in two-rounds class class30 year big; do
  generate "$kind" > "$folder/$kind.txt"
  last=$(tail -n 8 "$folder/$kind.txt" | sed -n 's/^Ending time:    ... \(...\) \(..\) ..:..:.. \(....\)/\2 \1 \3/p')
  made=$(date -d "$last + 2 days 09:00" '+%Y-%m-%d %H:%M:%S')
  faketime "$made" "$progress" --svg "$pictures/$kind.svg" --html "$pictures/$kind.html" \
    "$folder/$kind.txt" > /dev/null
  # 190 mm are 718 pixels at 96 to the inch; the height as the view box has it to that width.
  height=$(sed -n 's/.*viewBox="0 0 960 \([0-9]*\).*/\1/p' "$pictures/$kind.svg")
  photograph "$pictures/$kind.svg" "$pictures/$kind.png" $((height * 718 / 960 + 20))
  photograph "$pictures/$kind.html" "$pictures/$kind-report.png" 1200 "$pictures/$kind-report.pdf"
  printf '%-11s %9d bytes of records, %7d rounds: chart %7d bytes, report %7d bytes, %s pages\n' \
    "$kind" "$(wc -c < "$folder/$kind.txt")" "$(grep -c '^Test results for ' "$folder/$kind.txt")" \
    "$(wc -c < "$pictures/$kind.svg")" "$(wc -c < "$pictures/$kind.html")" \
    "$(pdfinfo "$pictures/$kind-report.pdf" 2> /dev/null | sed -n 's/^Pages: *//p')"
done
