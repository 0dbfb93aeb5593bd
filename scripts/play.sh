#!/usr/bin/env bash
# Installs what is missing, builds the game (the build forges its data into
# build/game) and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZRN_TESTS=OFF -DZRN_BENCH=OFF
exec "$build/game/zrn" "$@"
