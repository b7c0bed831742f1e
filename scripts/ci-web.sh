#!/usr/bin/env bash
# CI: the browser build, played. Builds it (scripts/build-web.sh; the libraries come from the
# cache when built before), runs the page's own tests, serves build-web/ on 127.0.0.1 with
# its own server (pre-compressed files) and plays it in Debian's headless Chromium
# (web/ci/drive.js): two real-time visits, the first as a phone at pixel ratio 3 (the canvas
# at the screen's pixels, the first load's size on the wire), the second a reload that must
# go on from the first one's save; every top and bottom view played to its end on the
# virtual clock; bad links explained on the page; an offline second visit; two tabs that
# keep the newer record. Screenshots: build-web/shots/.
# Usage: scripts/ci-web.sh [output folder (default: build-web)]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-web}")"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
step() { echo "ci-web: $* ($(date -u +%H:%M:%S))"; }

step "build"
"$root/scripts/build-web.sh" "$out"
for f in ballcascade.js ballcascade.wasm ballcascade.data index.html sw.js build-info.js \
  ballcascade.wasm.br ballcascade.data.br ballcascade.wasm.gz; do
  [ -s "$out/$f" ] || { echo "ci-web: $out/$f is missing"; exit 1; }
done
size() { stat -c %s "$out/$1"; }
echo "ci-web: sizes: .wasm $(size ballcascade.wasm) bytes ($(size ballcascade.wasm.br) brotli," \
  "$(size ballcascade.wasm.gz) gzip), .data $(size ballcascade.data) ($(size ballcascade.data.br) brotli)," \
  ".js $(size ballcascade.js) ($(size ballcascade.js.br) brotli)"

step "the page's tests"
node --test "$root/web/tests/"
python3 -m unittest discover -s "$root/web/tests" -p '*_test.py'

step "serve and play"
# The build's own server: it sends the pre-compressed files, as a real one would.
python3 "$out/serve.py" --port 0 "$out" >"$out/http.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 50); do
  port="$(sed -nE 's|^serve: http://127.0.0.1:([0-9]+)/$|\1|p' "$out/http.log")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "ci-web: the server did not start:"; cat "$out/http.log"; exit 1; }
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
