#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: installs the Debian packages that
# are missing, then configures and builds one build folder.
#   setup.sh <build-dir> [cmake options...]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?build folder}
shift

# Debian packages the build, the tests and the game need.
packages=(
  build-essential cmake ninja-build ccache lld pkg-config python3
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libjpeg62-turbo-dev libgif-dev zlib1g-dev
  libfluidsynth-dev timgm6mb-soundfont
  fonts-ipafont-gothic fonts-ipafont-mincho xfonts-shinonome
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  libespeak-ng-dev espeak-ng-data
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ccache keys on paths relative to the repository and ignores the folder
# it runs in, so a fresh clone in another folder hits the cache of an
# earlier one (the build folder lies inside the repository).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

jobs=${ZRN_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" -j "$jobs"
