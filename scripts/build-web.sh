#!/usr/bin/env bash
# The browser build: the libraries (scripts/web-deps.sh, cached), then the game with
# emscripten into build-web/ (or the folder given): index.html and its script and style,
# ballcascade.js, ballcascade.wasm and ballcascade.data (the assets and the two fonts).
# Serve the folder over HTTP (a page opened from file:// can't load the .wasm), e.g.
#   python3 -m http.server -d build-web 8000 --bind 127.0.0.1
# and open http://127.0.0.1:8000/ ; options go in the address: /?autoplay&levels=3.
# CMAKE_BUILD_PARALLEL_LEVEL bounds the jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-web}")"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

"$root/scripts/install-deps.sh"
deps="$("$root/scripts/web-deps.sh")"

launcher=()
if command -v ccache >/dev/null; then
  # Paths relative to the clone, so another clone's build hits the same cache entries.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# A unity build: each emcc call is a compiler and a Python start, and most of a file's time
# goes to the same big headers, so batching the files halves the build (CI builds it cold).
emcmake cmake -S "$root" -B "$out/obj" -DCMAKE_BUILD_TYPE=Release -DBC_WERROR=ON \
  -DCMAKE_UNITY_BUILD=ON -DBC_WEB_DEPS="$deps" -DBC_WEB_OUT="$out" "${launcher[@]}" >/dev/null
cmake --build "$out/obj" --target ballcascade
cp "$root"/web/index.html "$root"/web/page.js "$root"/web/page.css "$root"/web/query-args.js "$out/"
echo "build-web: $out (serve it over HTTP: python3 -m http.server -d $out 8000 --bind 127.0.0.1)"
