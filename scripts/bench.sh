#!/usr/bin/env bash
# Measures the program's speed targets side by side and writes the table
# into docs/PERFORMANCE.md (between its two table marks):
#   - the whole process from start-up to the top menu and quit (children's CPU)
#   - a 636 x 455 page copied to the 32-bit framebuffer against memcpy of
#     the framebuffer's bytes (the ratio from the same run)
#   - a 9-inning match at the fastest setting and frame-exact
#   - one season year on the virtual clock (with the other schools' update
#     and the other prefectures' tournaments)
#   - a save of a game to a slot on disk (wall time)
#   - the idle program's share of one core over 10 s at the top menu and on
#     the school map between days, in its SDL window under Xvfb
# It builds a Release build of its own, runs each benchmark pinned to one
# core (CPU time, except where the table says wall) and prints the table.
#
# Usage: bash scripts/bench.sh [--core N] [--build DIR] [--jobs N] [--build-cores LIST] [--no-idle] [--no-write]
#   --core     the CPU the measurements run on (default 7); keep it quiet
#   --build-cores  the CPUs the build may use (a taskset list such as 2-7;
#              default: any)
#   --build    the Release build folder (default build-bench)
#   --jobs     parallel build jobs (default 3)
#   --no-idle  skip the idle measurement (no Xvfb needed)
#   --no-write print the table only, leave docs/PERFORMANCE.md alone
# Needs Google Benchmark, python3 and, for the idle share, Xvfb. A few minutes
# once the build is warm.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

core=7
build=$root/build-bench
jobs=3
build_cores=
idle=1
write=1
while [ $# -gt 0 ]; do
  case "$1" in
    --core) core=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --build-cores) build_cores=$2; shift 2 ;;
    --no-idle) idle=0; shift ;;
    --no-write) write=0; shift ;;
    *) echo "bench: unknown argument $1" >&2; exit 2 ;;
  esac
done
case $build in /*) ;; *) build=$root/$build ;; esac

work=$(mktemp -d /tmp/zrn-bench.XXXXXX)
xvfb=
game_pid=
cleanup() {
  if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- the Release build ------------------------------------------------------
# The commit measured (the source as the build takes it).
commit=$(git -C "$root" rev-parse --short HEAD)
dirty=$(git -C "$root" status --porcelain --untracked-files=no | grep -q . && echo " (with changes)" || true)
echo "bench: building Release in $build ..." >&2
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZRN_WERROR=OFF -DZRN_BENCH=ON \
  -DZRN_TESTS=OFF >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log" >&2; exit 1; }
pin_build=()
[[ -n $build_cores ]] && pin_build=(taskset -c "$build_cores")
"${pin_build[@]}" ninja -C "$build" -j "$jobs" >"$work/ninja.log" 2>&1 || { tail -50 "$work/ninja.log" >&2; exit 1; }
bin=$build/bin
game=$build/game

# --- the benchmarks ---------------------------------------------------------
# The machine's load (one-minute average) as the measurements start; the
# numbers are CPU time, but a busy machine still slows caches and the disk.
load_start=$(cut -d' ' -f1 /proc/loadavg)
run() {  # run NAME PROGRAM FILTER [ARGS...]: the program's JSON into $work/NAME.json
  local name=$1 program=$2 filter=$3
  shift 3
  echo "bench: $program $filter on CPU $core ..." >&2
  taskset -c "$core" "$bin/$program" --benchmark_filter="$filter" --benchmark_format=json \
    --benchmark_out="$work/$name.json" --benchmark_out_format=json "$@" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; exit 1; }
  [[ -s $work/$name.json ]] || { echo "bench: $program ran no benchmark for $filter" >&2; exit 1; }
}
run startup bench_startup '^BM_ProcessStartupToTopMenu(/|$)' --benchmark_min_time=3
run gdi bench_gdi '^(BM_StretchDIBitsPageToFramebuffer|BM_MemcpyFramebufferBytes)(/|$)' --benchmark_min_time=1
run match bench_match_runner '^(BM_MatchFastest|BM_MatchFrameExact)(/|$)' --benchmark_min_time=2
run season bench_season_year '^BM_SeasonYear(/|$)'
run save bench_save '^DiskSlot/Save(/|$)' --benchmark_min_time=2

# --- the idle share ---------------------------------------------------------
# The game in its SDL window on a display of our own, driven by a script: a
# `shot` step marks the moment the screen is up and left alone; from then on
# the process's user and system time (/proc/PID/stat, fields 14 and 15) over
# 10 s of wall time is its share of one core.
idle_top=-
idle_map=-
if [[ $idle == 1 ]]; then
  command -v Xvfb >/dev/null || { echo "bench: Xvfb is not installed (or pass --no-idle)" >&2; exit 1; }
  mkdir -p "$work/game/MasterEX" "$work/run" "$work/data"
  chmod 700 "$work/run"
  for f in "$game"/*; do
    name=$(basename "$f")
    case $name in
      MasterEX|zrn|DATA*|html) ;;
      *) ln -s "$f" "$work/game/$name" ;;
    esac
  done
  for f in "$game"/MasterEX/*; do
    [[ $(basename "$f") == DMUSIC.INI ]] || ln -s "$f" "$work/game/MasterEX/"
  done
  printf 'DMUSIC=0' >"$work/game/MasterEX/DMUSIC.INI"

  quit_steps='close ZRN FRAME WINDOW
wait-class ZRN SELECT WINDOW2
wait-ms 500
click 588 514'
  # The top menu, left alone.
  cat >"$work/top.txt" <<EOF
wait-class ZRN TOPMENU WINDOW
wait-ms 3000
shot $work/top.mark
wait-ms 14000
$quit_steps
EOF
  # A new game (the fourth school of 東東京, every creation screen as it
  # comes): the school map waiting for the first day's command.
  cat >"$work/map.txt" <<EOF
$(cat "$root/scripts/new_game.steps")
shot $work/map.mark
wait-ms 14000
$quit_steps
EOF

  source "$root/scripts/xvfb.sh"
  xvfb_start "$work" bench
  ticks=$(getconf CLK_TCK)

  cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
  idle_share() {  # idle_share SCRIPT MARK: percent of one core over 10 s
    local script=$1 mark=$2 t0 t1 w0 w1
    echo "bench: idle share, $script on CPU $core ..." >&2
    env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u ZRN_BACKEND DISPLAY="$display" XDG_RUNTIME_DIR="$work/run" \
      XDG_DATA_HOME="$work/data" HOME="$work" ZRN_AUDIO=none ZRN_SCALE=1 \
      taskset -c "$core" "$build/game/zrn" --game-folder="$work/game" --headless-script="$work/$script" \
      >"$work/$script.log" 2>&1 &
    game_pid=$!
    for _ in $(seq 1200); do [[ -e $mark ]] && break; sleep 0.1; done
    [[ -e $mark ]] || { echo "bench: $script did not reach its screen" >&2; cat "$work/$script.log" >&2; exit 1; }
    sleep 0.5
    t0=$(cpu_ticks "$game_pid"); w0=$(date +%s.%N)
    sleep 10
    t1=$(cpu_ticks "$game_pid"); w1=$(date +%s.%N)
    wait "$game_pid" || { echo "bench: the game did not end well on $script" >&2; cat "$work/$script.log" >&2; exit 1; }
    game_pid=
    awk -v t="$((t1 - t0))" -v hz="$ticks" -v a="$w0" -v b="$w1" 'BEGIN { printf "%.1f", 100 * t / hz / (b - a) }'
  }
  idle_top=$(idle_share top.txt "$work/top.mark")
  idle_map=$(idle_share map.txt "$work/map.mark")
fi

# --- the table --------------------------------------------------------------
cpu_model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
table=$(python3 - "$work" "$idle_top" "$idle_map" <<'EOF'
import json, sys
work, idle_top, idle_map = sys.argv[1], sys.argv[2], sys.argv[3]

def bench(name, label):
    data = json.load(open(f"{work}/{name}.json"))
    # Names carry the benchmark's options after its own name ("/real_time",
    # "/iterations:3"); a fixture's name has the fixture in front ("DiskSlot/Save").
    for b in data["benchmarks"]:
        if b["name"] == label or b["name"].startswith(label + "/"):
            return b
    raise SystemExit(f"bench: no {label} in {name}")

def ms(b, key="cpu_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b[key] * scale

rows = []
def row(measure, now, goal, met):
    rows.append(f"| {measure} | {now} | {goal} | {'yes' if met else 'no'} |")

startup = bench("startup", "BM_ProcessStartupToTopMenu")["child_cpu_ms"]
row("whole process, start-up to the top menu and quit (`BM_ProcessStartupToTopMenu`, child CPU)",
    f"{startup:.0f} ms", "< 100 ms", startup < 100)
blit = bench("gdi", "BM_StretchDIBitsPageToFramebuffer")
copy = bench("gdi", "BM_MemcpyFramebufferBytes")
ratio = blit["cpu_time"] / copy["cpu_time"]
row("`StretchDIBits` of a 636x455 page to the 32-bit framebuffer vs `memcpy` of the framebuffer's bytes",
    f"{ms(blit) * 1000:.0f} us vs {ms(copy) * 1000:.0f} us = {ratio:.1f}x", "<= 2x", ratio <= 2)
fast = ms(bench("match", "BM_MatchFastest"))
row("9-inning match, fastest setting (`BM_MatchFastest`)", f"{fast:.1f} ms", "< 5 ms", fast < 5)
exact = ms(bench("match", "BM_MatchFrameExact"))
row("9-inning match, frame-exact (`BM_MatchFrameExact`)", f"{exact:.1f} ms", "< 10 ms", exact < 10)
year = bench("season", "BM_SeasonYear")
row("one season year on the virtual clock (`BM_SeasonYear`)",
    f"{ms(year):.0f} ms (other schools' update {year['other_schools_update_ms']:.0f} ms, "
    f"other prefectures' tournaments {year['other_prefecture_tournaments_ms']:.0f} ms)", "< 300 ms", ms(year) < 300)
save = ms(bench("save", "DiskSlot/Save"), "real_time")
row("save a game to a slot on disk (`DiskSlot/Save`, wall)", f"{save:.0f} ms", "< 100 ms", save < 100)
if idle_top != "-":
    worst = max(float(idle_top), float(idle_map))
    row("idle program at the top menu and on the school map between days, SDL backend under Xvfb, share of one core over 10 s",
        f"{idle_top}% / {idle_map}%", "< 2%", worst < 2)
else:
    rows.append("| idle program at the top menu and on the school map (not measured: --no-idle) | - | < 2% | - |")
print("| measure | now | goal | met |")
print("|---|---|---|---|")
print("\n".join(rows))
EOF
)
load_end=$(cut -d' ' -f1 /proc/loadavg)
header="Measured by \`scripts/bench.sh\` on $(date -u +%Y-%m-%d), commit $commit$dirty, CPU $core ($cpu_model), $(getconf _NPROCESSORS_ONLN) CPUs, load average $load_start at the start and $load_end at the end."
printf '%s\n\n%s\n' "$header" "$table"

if [[ $write == 1 ]]; then
  doc=$root/docs/PERFORMANCE.md
  begin='<!-- bench.sh table: begin -->'
  end='<!-- bench.sh table: end -->'
  if ! grep -qF "$begin" "$doc" 2>/dev/null; then
    echo "bench: $doc has no table marks ($begin ... $end)" >&2
    exit 1
  fi
  printf '%s\n\n%s\n' "$header" "$table" >"$work/table.md"
  awk -v b="$begin" -v e="$end" -v f="$work/table.md" '
    $0 == b { print; print ""; while ((getline line < f) > 0) print line; print ""; skip = 1; next }
    $0 == e { skip = 0 }
    !skip { print }' "$doc" >"$work/doc.md"
  cp "$work/doc.md" "$doc"
  echo "bench: wrote the table into docs/PERFORMANCE.md" >&2
fi
