# Sourced by the scripts that run the game in a window: xvfb_start WORK NAME
# starts an X server of our own (Xvfb picks a free display number), sets
# `xvfb` to its process and `display` to its name, and exits with NAME's
# message when it does not come up.
xvfb_start() {
  local work=$1 name=$2
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  display=:$(tr -d '[:space:]' <"$work/display")
}
