#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (the build forges the game data into
# build-check/game) and runs the tests headless. Exits non-zero on any failure.
#   test.sh               every test but the soaks (ctest -LE slow); with
#                         ZRN_RELEASE_CHECK=1 also the network and plug-in
#                         tests in a Release build
#   test.sh <ctest args>  those arguments instead, e.g. -L slow for the soaks
#                         (the check build only)
# Ends with the ccache hits of this run's build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-check"

# ccache's counters as "hits misses", or nothing without ccache.
ccache_counts() {
  command -v ccache >/dev/null || return 0
  ccache --print-stats 2>/dev/null | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { print hits + 0, misses + 0 }'
}
ccache_report() {
  local before=$1 after hits misses
  after=$(ccache_counts)
  [ -n "$before" ] && [ -n "$after" ] || return 0
  read -r hits misses <<<"$(awk -v b="$before" -v a="$after" 'BEGIN {
    split(b, x, " "); split(a, y, " "); print y[1] - x[1], y[2] - x[2] }')"
  if [ $((hits + misses)) -gt 0 ]; then
    echo "ccache: $hits hits, $misses misses, hit rate $((100 * hits / (hits + misses)))% in this build"
  else
    echo "ccache: nothing compiled in this build"
  fi
  ccache -s | grep -m1 'Hits:' | sed 's/^ */ccache (whole cache): /' || true
}
before=$(ccache_counts)
trap 'ccache_report "$before"' EXIT

# The check build: shared project libraries, so each test program links
# only its own objects; line tables only, which is all a sanitizer's stack
# trace needs; the game's code (not the tests) at -O1, so the simulations
# under test run at speed; no benchmarks (they are measured in a Release
# build).
"$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DZRN_SANITIZE=ON -DZRN_WERROR=ON \
  -DZRN_SHARED_LIBS=ON -DZRN_BENCH=OFF -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DZRN_CODE_FLAGS=-O1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
default_run=0
[ $# -gt 0 ] || { default_run=1; set -- -LE slow; }
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

# The second configuration: an optimised build (Release at -O2, no debug
# information, static libraries, no sanitizers) of the network and plug-in
# tests only (the two-copy lockstep match, the sockets, the plug-ins and
# their symbols), which lean on the optimised build's speed and binary
# layout. Only those test programs and what they read are built
# (zrn_tests_<label>), through the same ccache, with the game's libraries
# in unity batches as in the check build, and the game folder is forged by
# the check build's forge (the same bytes in every build type) instead of
# a second forge at -O2. With a cold cache it is still about half an hour
# of one core's time (docs/TESTING.md), too long for the CI's budget on two
# cores, so it runs when asked for.
if [ "$default_run" -eq 1 ] && [ "${ZRN_RELEASE_CHECK:-0}" = 1 ]; then
  release="$root/build-release"
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZRN_WERROR=ON -DZRN_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DZRN_UNITY=ON "-DZRN_FORGE_FROM=$build"
  cmake --build "$release" -j "${ZRN_JOBS:-$(nproc)}" --target zrn_tests_net zrn_tests_plugin
  ctest --test-dir "$release" --output-on-failure -j "$(nproc)" -L 'net|plugin' -LE slow
fi
