#!/usr/bin/env bash
# Checks that velkor-progress writes byte for byte what the build of an earlier commit writes:
# builds commit BASE in a temporary worktree (a build folder of its own, both removed after) and
# runs both programs on the bench logs (bench/records.py: the throughput kind with 25 and with
# 300 learners, a class of 5 and of 30, a school year, a parent's two rounds, one-round learners
# and the chart's big log, smaller), each as written, with its blocks reversed, named twice, and
# as a copy of its first half followed by the whole (a log that grew), with the table, --csv,
# --csv=rounds, --csv=learners, --svg, --html, a period (--since and --until), and --class and
# --learner where both builds have them; at a fixed clock (faketime) and time zone, in the
# C.UTF-8 locale and in de_DE.UTF-8 if the machine has it. Standard output, standard error, the
# exit status and the files written are compared; what differs is printed. Run by hand:
#   bench/same_output.sh BASE [build folder]
# for example `bench/same_output.sh 232a809`. Needs faketime (`bash .ci/packages bench`), git,
# cmake and python3. Exit status 0 when all is the same, 1 when anything differs, 2 on trouble.
set -euo pipefail
cd "$(dirname "$0")/.."

base=${1:?"usage: bench/same_output.sh BASE [build folder]"}
build=${2:-build}
current=$(realpath "$build/velkor-progress")
[ -x "$current" ] || { echo "no $build/velkor-progress: build first" >&2; exit 2; }
command -v faketime > /dev/null || { echo "faketime is needed: bash .ci/packages bench" >&2; exit 2; }
git rev-parse --verify --quiet "$base^{commit}" > /dev/null || { echo "no commit $base" >&2; exit 2; }

work=$(mktemp -d)
cleanUp() {
  git worktree remove --force "$work/source" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanUp EXIT

echo "building velkor-progress of $(git log -1 --format='%h %s' "$base" | cut -c1-80)"
git worktree add --detach --quiet "$work/source" "$base"
launcher=()
if command -v ccache > /dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$work/source" -B "$work/build" -DVELKOR_TESTS=OFF "${launcher[@]}" > "$work/cmake.txt" ||
  { cat "$work/cmake.txt" >&2; exit 2; }
cmake --build "$work/build" -j2 --target velkor-progress > "$work/cmake.txt" 2>&1 ||
  { tail -n 30 "$work/cmake.txt" >&2; exit 2; }
before="$work/build/velkor-progress"

# The logs, each with a period within it: NAME KIND ARGUMENTS... ; first and last day.
logs="$work/logs"
mkdir -p "$logs"
declare -A periods
makeLog() {
  local name=$1 since=$2 until=$3
  shift 3
  python3 bench/records.py "$@" > "$logs/$name.txt"
  periods[$name]="--since $since --until $until"
}
makeLog class25 2004-03-02 2004-03-04 throughput 5000 25 0
makeLog class300 2004-03-01 2004-03-02 throughput 3000 300 0
makeLog names 2004-02-01 2004-03-01 throughput 400 40 60
makeLog class 2026-11-09 2026-11-20 class
makeLog class30 2026-12-01 2027-01-15 class30
makeLog year 2026-01-01 2026-06-30 year
makeLog two-rounds 2026-12-12 2026-12-12 two-rounds
makeLog one-round 2004-03-01 2004-03-01 names-plain 150
makeLog big 2004-03-03 2004-03-03 big 6000
# The same blocks from last to first, and the first half of each log on its own.
for log in "${!periods[@]}"; do
  python3 - "$logs/$log.txt" "$logs/$log-reversed.txt" "$logs/$log-half.txt" << 'EOF'
import sys
lines = open(sys.argv[1], "rb").read().splitlines(keepends=True)
blocks = [b"".join(lines[i:i + 10]) for i in range(0, len(lines), 10)]
open(sys.argv[2], "wb").write(b"".join(reversed(blocks)))
open(sys.argv[3], "wb").write(b"".join(blocks[:len(blocks) // 2]))
EOF
done
# A class list of a few learners of the logs, one not in any, and the learner of --learner.
printf '# class 5b\nLearner 3\nLearner 12\nZoë\nAnn\nnobody here\n' > "$logs/class-list.txt"

# Whether both builds take an option: the help text names it.
both() { "$before" --help | grep -q -- "$1" && "$current" --help | grep -q -- "$1"; }
outputs=("" "--csv" "--csv=rounds" "--csv=learners" "--svg $work/out/chart.svg"
         "--html $work/out/report.html")
extra=()
if both --class; then extra+=("--class $logs/class-list.txt"); fi
if both --learner; then extra+=("--learner Learner\\ 3" "--learner Zoë --html $work/out/report.html"); fi
[ "${#extra[@]}" -gt 0 ] || echo "(no --class or --learner in one of the builds: not compared)"
locales=(C.UTF-8)
if locale -a 2> /dev/null | grep -qix 'de_DE.utf-\?8'; then
  locales+=(de_DE.UTF-8)
else
  echo "(no de_DE.UTF-8 locale on this machine: C.UTF-8 alone)"
fi

# Runs program $1 with the words of $2 into folder $3: out, err, status and the files written.
runOne() {
  local program=$1 arguments=$2 into=$3
  rm -rf "$work/out"
  mkdir -p "$work/out" "$into"
  local status=0
  # shellcheck disable=SC2086  # the arguments' words, as given
  eval "set -- $arguments"
  (cd "$work" && TZ=UTC LC_ALL=$locale faketime '2026-12-13 12:00:00' "$program" "$@" \
    > "$into/out" 2> "$into/err") || status=$?
  echo "$status" > "$into/status"
  cp -r "$work/out" "$into/files"
}

cases=0
differ=0
for log in $(printf '%s\n' "${!periods[@]}" | sort); do
  for variant in as-written reversed twice grown; do
    case $variant in
      as-written) files="logs/$log.txt" ;;
      reversed) files="logs/$log-reversed.txt" ;;
      twice) files="logs/$log.txt logs/$log.txt" ;;
      grown) files="logs/$log-half.txt logs/$log.txt" ;;
    esac
    for locale in "${locales[@]}"; do
      for options in "${outputs[@]}" "${periods[$log]}" "${periods[$log]} --csv=learners" \
                     "${extra[@]}"; do
        cases=$((cases + 1))
        runOne "$before" "$options $files" "$work/results/before/$cases"
        runOne "$current" "$options $files" "$work/results/after/$cases"
        if ! diff -r -q "$work/results/before/$cases" "$work/results/after/$cases" > /dev/null; then
          differ=$((differ + 1))
          echo "differs: LC_ALL=$locale velkor-progress $options $files"
          diff -r "$work/results/before/$cases" "$work/results/after/$cases" | head -n 12 | cut -c1-160
        fi
      done
    done
  done
done
echo "$cases runs compared with $(git log -1 --format=%h "$base"): $differ differ"
[ "$differ" = 0 ]
