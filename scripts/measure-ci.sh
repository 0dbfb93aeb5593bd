#!/usr/bin/env bash
# Measures what CI costs on a small machine: a fresh clone of this
# repository's HEAD, pinned to two cores, runs `bash scripts/test.sh` with a
# cold ccache (a ccache folder of its own), then a second fresh clone in
# another folder runs it again with that ccache warm. For each run it
# reports the whole time, the build, the forge steps inside it, the tests
# per label and the slowest tests, and appends the report to a file.
#
#   scripts/measure-ci.sh [--cores LIST] [--out FILE] [--work DIR] [--slow] [--keep]
#     --cores  CPUs to pin to (taskset list; default 0,1)
#     --out    the report (default measure-ci-<date>.md in the work folder)
#     --work   where the clones and the ccache go (default a new /tmp folder)
#     --slow   also time `ctest -L slow` in the warm clone
#     --keep   keep the clones and the ccache afterwards
# It runs unattended; the packages must be installed already (scripts/setup.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

cores=0,1
out=""
work=""
slow=0
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --slow) slow=1; shift ;;
    --keep) keep=1; shift ;;
    *) echo "measure-ci: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$work" ] || work=$(mktemp -d /tmp/zrn-measure.XXXXXX)
mkdir -p "$work"
work=$(cd "$work" && pwd)
[ -n "$out" ] || out="$work/measure-ci-$(date -u +%Y%m%d-%H%M).md"
commit=$(git -C "$root" rev-parse HEAD)
export CCACHE_DIR="$work/ccache"
rm -rf "$CCACHE_DIR"
ncores=$(taskset -c "$cores" nproc)

report() { printf '%s\n' "$*" | tee -a "$out"; }
seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }
mmss() { awk -v s="$1" 'BEGIN { printf "%d m %02d s", s / 60, s % 60 }'; }

# Build steps from .ninja_log: the wall time from the first step's start to
# the last step's end, and the summed time of the forge's steps.
ninja_times() {
  awk -F'\t' '!/^#/ {
      if (first == "" || $1 < first) first = $1
      if ($2 > last) last = $2
      if ($4 ~ /^(game\/(MasterEX\/Mgakkou\.zrd|v12\.fos|d_wave\.pac|movie\/main\.avi)|tools\/forge\/art_resources\.cpp)$/) {
        forge += $2 - $1; steps = steps sprintf("%s %.0f s; ", $4, ($2 - $1) / 1000)
      }
    }
    END { printf "%.0f\t%.0f\t%s\n", (last - first) / 1000, forge / 1000, steps }' "$1"
}

# run <name> : a fresh clone in $work/<name>, test.sh pinned to the cores.
run() {
  local name=$1 clone="$work/$1" log="$work/$1.log" t0 t1 rc=0
  rm -rf "$clone"
  git clone --quiet --no-hardlinks "$root" "$clone"
  git -C "$clone" checkout --quiet --detach "$commit"
  t0=$(seconds)
  taskset -c "$cores" bash "$clone/scripts/test.sh" >"$log" 2>&1 || rc=$?
  t1=$(seconds)
  local total build forge steps
  total=$(elapsed "$t0" "$t1")
  IFS=$'\t' read -r build forge steps <<<"$(ninja_times "$clone/build-check/.ninja_log" 2>/dev/null || true)"
  report ""
  report "### $name ccache ($clone)"
  report ""
  report "- scripts/test.sh: $(mmss "$total") (exit $rc)"
  local tests
  tests=$(grep -m1 'Total Test time (real)' "$log" | sed 's/.*= *//; s/ sec//')
  # The check build's ctest, then the optimised build's (build-release).
  local rtests rbuild
  rtests=$(grep 'Total Test time (real)' "$log" | sed -n 2p | sed 's/.*= *//; s/ sec//')
  rbuild=$(ninja_times "$clone/build-release/.ninja_log" 2>/dev/null | cut -f1 || true)
  report "- set-up and build (the whole run but ctest): $(mmss "$(awk -v t="$total" -v c="${tests:-0}" -v r="${rtests:-0}" 'BEGIN { print t - c - r }')")"
  report "- ninja, first to last step: $(mmss "$build"); the forge's steps inside it: $(mmss "$forge") ($steps)"
  report "- ctest: $(mmss "${tests:-0}")"
  report "- build folder: $(du -sh "$clone/build-check" 2>/dev/null | cut -f1) (\`du -sh build-check\`)"
  report "- $(grep -m1 'tests passed' "$log" || echo 'no ctest summary')"
  if [ -n "$rbuild" ]; then
    report "- the Release build of the net and plugin tests (ZRN_RELEASE_CHECK=1): ninja $(mmss "$rbuild"), ctest $(mmss "${rtests:-0}"); $(grep 'tests passed' "$log" | sed -n 2p || true)"
  fi
  report "- $(grep -m1 '^ccache: ' "$log" || echo 'no ccache line')"
  report ""
  report "Tests per label (seconds summed over the label's tests):"
  report ""
  report '```'
  sed -n '/^Label Time Summary:/,/^$/p' "$log" | tee -a "$out" || true
  report '```'
  report ""
  report "Slowest tests (seconds):"
  report ""
  report '```'
  slowest "$log" 2>/dev/null | tee -a "$out" || true
  report '```'
  if [ "$rc" -ne 0 ]; then
    report ""
    report "Failures:"
    report '```'
    sed -n '/tests failed out of/,$p' "$log" | tee -a "$out"
    report '```'
  fi
}

# The slowest tests of a build folder's ctest runs (a fresh clone has run
# them once, so CTest's average is that run's time).
# The fifteen longest tests of a run's log, as CTest timed them (a skipped
# test counts its own short time, not the cost CTest would guess for it).
slowest() {
  awk '$2 == "Test" && $3 ~ /^#/ && $NF == "sec" { printf "%8.1f  %s\n", $(NF - 1), $4 }' "$1" | sort -rn | head -15
}

report "## CI measurement, $(date -u '+%Y-%m-%d %H:%M UTC')"
report ""
report "Commit $commit, pinned to CPUs $cores ($ncores cores) of a $(nproc --all)-core machine,"
report "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)."
run cold
run warm
if [ "$slow" -eq 1 ]; then
  t0=$(seconds)
  rc=0
  taskset -c "$cores" bash "$work/warm/scripts/test.sh" -L slow >"$work/slow.log" 2>&1 || rc=$?
  t1=$(seconds)
  report ""
  report "### ctest -L slow (warm clone)"
  report ""
  report "- scripts/test.sh -L slow: $(mmss "$(elapsed "$t0" "$t1")") (exit $rc)"
  report "- $(grep -m1 'tests passed' "$work/slow.log" || echo 'no ctest summary')"
  report ""
  report '```'
  slowest "$work/warm/build-check" 2>/dev/null | tee -a "$out" || true
  report '```'
fi
report ""
report "Logs: $work/cold.log, $work/warm.log. Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)."
if [ "$keep" -eq 0 ]; then
  rm -rf "$work/cold" "$work/warm" "$CCACHE_DIR"
fi
echo "measure-ci: report in $out"
