#!/usr/bin/env bash
# CI: the browser build, played. Builds it (scripts/build-web.sh; the libraries come from the
# cache when built before), runs the page's own tests, serves build-web/ on 127.0.0.1 and
# plays it in Debian's headless Chromium (web/ci/drive.js): two real-time visits, the second
# a reload that must go on from the first one's save, and every top and bottom view played
# to its end on the virtual clock. Screenshots: build-web/shots/.
# Usage: scripts/ci-web.sh [output folder (default: build-web)]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-web}")"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
step() { echo "ci-web: $* ($(date -u +%H:%M:%S))"; }

step "build"
"$root/scripts/build-web.sh" "$out"
for f in ballcascade.js ballcascade.wasm ballcascade.data index.html; do
  [ -s "$out/$f" ] || { echo "ci-web: $out/$f is missing"; exit 1; }
done
echo "ci-web: sizes: .wasm $(stat -c %s "$out/ballcascade.wasm") bytes" \
  "($(gzip -9c "$out/ballcascade.wasm" | wc -c) gzipped), .data $(stat -c %s "$out/ballcascade.data")," \
  ".js $(stat -c %s "$out/ballcascade.js")"

step "the page's tests"
node --test "$root/web/tests/"

step "serve and play"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port" >"$out/http.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
    2>/dev/null && break
  sleep 0.1
done
rm -rf "$out/shots"
node "$root/web/ci/drive.js" "http://127.0.0.1:$port/" "$out/shots"

# The same headless run on the desktop build (step 1 built it), for the work per frame beside
# the page's (drive.js prints the page's for its three-level run).
desktop="$root/build/ballcascade"
if [ -x "$desktop" ]; then
  data="$(mktemp -d)"
  "$desktop" --headless --no-offers --levels 3 --seed 3 --data-dir "$data" |
    sed -nE 's/.* after ([0-9]+) frames, .* in ([0-9.]+) s\./\1 \2/p' |
    awk '{ printf "ci-web: the desktop build, headless, 3 levels: %d frames, %.3f ms of work each\n", $1, 1000 * $2 / $1 }'
  rm -rf "$data"
fi
step "passed"
