# shellcheck shell=bash
# A virtual X screen for the CI scripts that need a real window (sourced, not run).
#   xvfb_start DIR            starts Xvfb on a free display, framebuffer kept in DIR/fb,
#                             exports DISPLAY and XVFB_FBDIR
#   xvfb_wait_window NAME S   prints the id of a visible window named NAME within S seconds
#   xvfb_window_geometry ID   prints "x y width height" of the window
#   xvfb_stop                 stops the Xvfb this shell started

XVFB_PID=""

xvfb_start() {
  XVFB_FBDIR="$1/fb"
  mkdir -p "$XVFB_FBDIR"
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -fbdir "$XVFB_FBDIR" -nolisten tcp >"$1/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 50); do
      if [ -e "/tmp/.X11-unix/X$n" ]; then
        export DISPLAY=":$n" XVFB_FBDIR
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  echo "xvfb-session: could not start Xvfb" >&2
  return 1
}

xvfb_wait_window() {
  timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .
}

xvfb_window_geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  echo "$X $Y $WIDTH $HEIGHT"
}

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
