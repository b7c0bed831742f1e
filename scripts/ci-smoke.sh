#!/usr/bin/env bash
# CI: the real window, as a player meets it. Starts the game on a virtual X screen (Xvfb),
# clicks the middle of the play area with xdotool, and checks from the trace that the click
# began the drop and from the screen itself that the window shows the field.
# Usage: scripts/ci-smoke.sh [program (default: build/ballcascade)]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/ballcascade}"
[ -x "$game" ] || { echo "ci-smoke: no program at $game (build first)"; exit 1; }
work="$(mktemp -d)"
# shellcheck source=scripts/xvfb-session.sh
source "$root/scripts/xvfb-session.sh"
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start "$work"

fail() {
  echo "ci-smoke: $*"
  echo "--- the game's output"; cat "$work/out.txt" || true
  exit 1
}

# The script ends the run through the game's own quit, so it saves and reports.
printf '12 quit\n' >"$work/quit.txt"
"$game" --data-dir "$work/data" --seed 1 --trace "$work/trace.jsonl" --script "$work/quit.txt" \
  >"$work/out.txt" 2>&1 &
pid=$!

wid="$(xvfb_wait_window "Ball Cascade" 15)" || fail "no window appeared"
read -r wx wy ww wh <<<"$(xvfb_window_geometry "$wid")"
echo "window $wid: $ww x $wh at $wx, $wy"

# Taps count once the camera has risen to the top view.
trace_has() { python3 - "$work/trace.jsonl" "$1" <<'EOF'
import json, sys
path, want = sys.argv[1], sys.argv[2]
shots = []
for line in open(path):
    e = json.loads(line)
    if e.get("kind") != "post":
        continue
    if want == "view" and e["name"] == "OnTopViewShow":
        sys.exit(0)
    if e["name"] == "OnBallShootCountChange" and isinstance(e.get("payload"), int):
        shots.append(e["payload"])
# The drop began: the shooting cup's count fell below what the level started with.
sys.exit(0 if want == "drop" and len(shots) > 1 and min(shots[1:]) < shots[0] else 1)
EOF
}
wait_for() {
  for _ in $(seq 1 "$2"); do
    trace_has "$1" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
wait_for view 75 || fail "the top view never showed"
sleep 1.5
if trace_has drop; then fail "the drop began before any click"; fi

# The middle of the play area, in window pixels (the window may not be 540 x 960).
xdotool mousemove --window "$wid" $((ww / 2)) $((wh / 2)) click 1
wait_for drop 50 || fail "a click on the play area did not begin the drop"
echo "the click began the drop"

sleep 1
cp "$XVFB_FBDIR/Xvfb_screen0" "$work/screen.xwd"
mkdir -p "$root/build"
python3 "$root/scripts/check-window-capture.py" "$work/screen.xwd" "$wx" "$wy" "$ww" "$wh" \
  "$root/build/ci-smoke-window.png" || fail "the window does not show the field"

wait "$pid" || fail "the game exited with status $?"
grep -q "the script quit" "$work/out.txt" || fail "the run did not end by the script's quit"
echo "ci-smoke: passed"
