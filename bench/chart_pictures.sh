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

# Writes records blocks to standard output, as the drill appends them: `python3 - KIND` with KIND
# two-rounds, class, class30, year or big.
generate() {
  python3 - "$1" << 'EOF'
import datetime
import random
import sys

def block(name, ended, seconds, score):
    started = ended - datetime.timedelta(seconds=seconds)
    grade = ["F", "F", "F", "F", "F", "F", "D", "C", "B", "A", "A+"][score]
    clock = lambda t: t.strftime("%a %b %d %H:%M:%S ") + "%4d" % t.year
    return ("-------- velkor.exe freeware from velkor.example.org---------\n"
            f"Test results for {name}:\n"
            f"Ending time:    {clock(ended)}\n"
            f"Starting time:  {clock(started)}\n"
            f"Elapsed time:   {seconds} seconds.\n"
            "10 problems, add/subtract mixed numbers\n"
            "Problems/answers mixed numbers in lowest terms\n"
            "Operands = 1-10 / 1-15, answers are always positive\n"
            f"Results: {score} right out of 10, grade {score * 10}% / {grade}\n"
            f"Time/performance rating: {score * score * 10 // max(seconds, 1)}\n")

out = sys.stdout
kind = sys.argv[1]
random.seed(7)
if kind == "two-rounds":
    # Zoë's two rounds a minute apart, of 90 and 100 percent.
    out.write(block("Zoë", datetime.datetime(2026, 12, 12, 18, 11, 20), 150, 9))
    out.write(block("Zoë", datetime.datetime(2026, 12, 12, 18, 12, 20), 55, 10))
elif kind in ("class", "class30"):
    # Five learners over six weeks of school days: a lesson at ten where each does two to four
    # rounds, getting better over the weeks; some practise at home in the evening too.
    names = ["Ann", "Bo", "Zoë Łukasiewicz", "李小龙",
             "Wolfgang Amadeus Mozart-Schmidt von Hoh" + "e"]  # 40 characters
    days = 42
    if kind == "class30":  # a class of 30 over a term of 13 weeks
        names += ["Learner %02d" % n for n in range(25)]
        days = 91
    skill = {name: random.uniform(0.3, 0.6) for name in names}
    rounds = []
    start = datetime.datetime(2026, 11, 2)  # a Monday
    for day in range(days):
        date = start + datetime.timedelta(days=day)
        if date.weekday() >= 5:
            continue
        for name in names:
            if kind == "class30" and name == "Bo" and day > 70:
                continue  # stopped practising three weeks before the end
            growth = skill[name] + day / days * (1 - skill[name]) * 0.8
            sessions = [date.replace(hour=10, minute=random.randint(0, 5))]
            if random.random() < 0.3:
                sessions.append(date.replace(hour=19, minute=random.randint(0, 30)))
            for at in sessions:
                for _ in range(random.randint(2, 4)):
                    seconds = random.randint(60, 400)
                    at += datetime.timedelta(seconds=seconds + random.randint(10, 120))
                    score = max(0, min(10, round(random.gauss(growth * 10, 1.3))))
                    rounds.append((at, name, seconds, score))
    for at, name, seconds, score in sorted(rounds):
        out.write(block(name, at, seconds, score))
elif kind == "year":
    # One learner over a school year, practising on most school days, with a summer break.
    rounds = []
    at = datetime.datetime(2025, 9, 1, 16, 0)
    while at < datetime.datetime(2026, 8, 31):
        summer = datetime.datetime(2026, 7, 1) <= at < datetime.datetime(2026, 8, 20)
        if at.weekday() < 5 and not summer and random.random() < 0.7:
            skill = 4 + 5 * (at - datetime.datetime(2025, 9, 1)).days / 365
            for n in range(random.randint(1, 3)):
                score = max(0, min(10, round(random.gauss(skill, 1.5))))
                out.write(block("Zoë", at + datetime.timedelta(minutes=5 * n), 200, score))
        at += datetime.timedelta(days=1)
else:
    # Shaped as bench/progress_throughput.sh makes it, some 480,000 rounds: 25 learners taking
    # turns, a round every 17 seconds of a school day from 08:00 to 17:00. Here each learner's
    # scores scatter around a skill that grows at the learner's own rate, as a chart would show
    # of real learners.
    blocks = 200 * 1000 * 1000 // 410
    start = [random.uniform(1, 6) for _ in range(25)]
    gain = [random.uniform(0, 10 - s) for s in start]
    at = datetime.datetime(2004, 3, 1, 9, 0, 0)
    for b in range(blocks):
        at += datetime.timedelta(seconds=17)
        if at.hour >= 17:
            at = (at + datetime.timedelta(days=1)).replace(hour=8, minute=0, second=0)
        seconds = 20 + random.randrange(280)
        learner = b % 25
        skill = start[learner] + gain[learner] * b / blocks
        score = max(0, min(10, round(random.gauss(skill, 1.2))))
        out.write(block(f"Learner {learner}", at, seconds, score))
EOF
}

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
