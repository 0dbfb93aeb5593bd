#!/usr/bin/env bash
# Installs what is missing, builds the game, forges its data and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZRN_TESTS=OFF -DZRN_BENCH=OFF
"$build/bin/forge" "$build/game"
exec "$build/game/zrn" "$@"
