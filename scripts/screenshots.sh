#!/usr/bin/env bash
# Takes the README's pictures from the real game window and writes them into
# docs/images/:
#   school-practice.png   the school map on a practice day of a new game
#   tournament-table.png  the tournament mode's table of eight schools
#   tournament-match.png  the first match of that tournament
#
# The built game runs in its SDL window on a virtual X display (Xvfb) with a
# game folder of its own (the forged data linked in, empty save slots), and
# is driven like a player drives it: its --headless-script steps click the
# top menu, the school creation, the schedule and practice menu screens and
# the tournament mode's boxes. Each picture is the window's own picture,
# cut to the game's main frame (802 x 617), the match's the whole desktop
# (its main frame grows to hold the information windows). Nothing of yours
# is touched.
#
# Usage: bash scripts/screenshots.sh [BUILD_FOLDER]
#   BUILD_FOLDER: a build with the game in BUILD_FOLDER/game (default
#   build-rel if it exists, else build; a Release build is quickest).
# Needs Xvfb (Debian package xvfb) and ImageMagick's convert (imagemagick).
# About two minutes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-}
if [[ -z $build ]]; then
  if [[ -x $root/build-rel/game/zrn ]]; then build=$root/build-rel; else build=$root/build; fi
fi
game=$(cd "$build/game" && pwd)
images=$root/docs/images
for tool in Xvfb convert; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is not installed" >&2; exit 1; }
done
[[ -x $game/zrn ]] || { echo "screenshots: no game in $game (build it first)" >&2; exit 1; }

work=$(mktemp -d /tmp/zrn-shots.XXXXXX)
xvfb=
cleanup() {
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A game folder of our own: the forged data linked in, music off (no
# question at start), empty save slots, a private runtime folder (so the
# single-instance lock is ours) and no per-user folder of yours.
mkdir -p "$work/game/MasterEX" "$work/run" "$work/data" "$work/shots"
chmod 700 "$work/run"
for f in "$game"/*; do
  name=$(basename "$f")
  case $name in
    MasterEX|zrn|DATA*|html|Tnmt) ;;
    *) ln -s "$f" "$work/game/$name" ;;
  esac
done
for f in "$game"/MasterEX/*; do
  [[ $(basename "$f") == DMUSIC.INI ]] || ln -s "$f" "$work/game/MasterEX/"
done
printf 'DMUSIC=0' >"$work/game/MasterEX/DMUSIC.INI"
cp -r "$game/Tnmt" "$work/game/Tnmt"

# Points on the 1024 x 768 desktop the window shows (the main frame at
# (112, 84), the screens' client areas at (196, 194)).
quit_steps='close ZRN FRAME WINDOW
wait-class ZRN SELECT WINDOW2
wait-ms 500
click-in 272 230 ZRN SELECT WINDOW2'

# A new game (events on, the fourth school of 東東京, every creation screen
# as it comes), today planned as practice 1 in the schedule, the practice
# menu set by its automatic "balance" button, then the next-day command:
# the picture is taken while the club practises on the map. The schedule
# and the practice menu each open with the navigator over their left side:
# its "閉じる" button (462, 418) closes it first. Today, April 1 of the
# first year, is a Monday: the 月 column of the grid's first row (462, 252).
cat >"$work/season.txt" <<EOF
$(cat "$root/scripts/new_game.steps")
command 1000 ZRN FRAME WINDOW
wait-class ZRN SCHEDULE WINDOW
wait-ms 1000
click 462 418
wait-ms 500
click 462 252
wait-ms 500
click 430 550
wait-ms 500
click 788 636
wait-ms 1500
command 1010 ZRN FRAME WINDOW
wait-ms 1500
click 462 418
wait-ms 500
click 790 284
wait-ms 500
click 725 636
wait-ms 1500
click 187 117
wait-ms 9000
move 1010 750
shot $work/shots/season.png
wait-ms 12000
$quit_steps
EOF

# The tournament mode: its first way in, the eight forged tournament files
# picked in the open box one cell each, each cell clicked again to enter
# its school, OK; the table, then the next-day command and the first match,
# where a click calls time (the play in the field ends) and another resumes
# it: the picture shows the next pitch.
{
  cat <<EOF
wait-class ZRN TOPMENU WINDOW
click 668 405
wait-ms 1000
click 518 413
wait-ms 2000
click 462 307
wait-ms 500
EOF
  y=355
  for f in "$work"/game/Tnmt/*.tnt; do
    printf 'click 284 %d\nwait-ms 800\ntext 1152 %s\npress 1\nwait-ms 800\n' "$y" "$(basename "$f")"
    y=$((y + 20))
  done
  y=355
  for f in "$work"/game/Tnmt/*.tnt; do
    printf 'click 284 %d\nwait-ms 300\n' "$y"
    y=$((y + 20))
  done
  cat <<EOF
click 726 632
wait-ms 3000
move 1010 750
shot $work/shots/table.png
click 187 117
wait-ms 30000
click 400 400
wait-ms 3000
click 400 400
wait-ms 1500
move 1010 750
shot $work/shots/match.png
$quit_steps
EOF
} >"$work/tournament.txt"

# A display of our own: Xvfb picks a free number.
source "$root/scripts/xvfb.sh"
xvfb_start "$work" screenshots

play() {  # play SCRIPT: one run of the game, ended by its own end question
  echo "screenshots: playing $1 ..."
  if ! env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u ZRN_BACKEND DISPLAY="$display" XDG_RUNTIME_DIR="$work/run" \
      XDG_DATA_HOME="$work/data" HOME="$work" ZRN_AUDIO=none ZRN_SCALE=1 \
      timeout 300 "$game/zrn" --game-folder="$work/game" --headless-script="$work/$1" >"$work/$1.log" 2>&1; then
    echo "screenshots: the game did not end well on $1:" >&2
    cat "$work/$1.log" >&2
    exit 1
  fi
}
play season.txt
play tournament.txt

# The main frame of the 1024 x 768 desktop.
mkdir -p "$images"
crop() { convert "$work/shots/$1" -crop 802x617+112+84 +repage "$images/$2"; }
crop season.png school-practice.png
crop table.png tournament-table.png
# A match grows the main frame to hold its information windows: the
# whole desktop.
cp "$work/shots/match.png" "$images/tournament-match.png"
echo "screenshots: wrote $images/school-practice.png, tournament-table.png and tournament-match.png"
