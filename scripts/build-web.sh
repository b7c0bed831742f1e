#!/usr/bin/env bash
# The browser build: the libraries (scripts/web-deps.sh, cached), then the game with
# emscripten into build-web/ (or the folder given): index.html with its script, style, icons,
# manifest and service worker, ballcascade.js, ballcascade.wasm, ballcascade.data (the assets
# and the Latin and Cyrillic fonts, cut to the game's characters) and fonts/ (the Japanese and
# Chinese ones), each file also pre-compressed beside it (.br, .gz). Play it with the folder's
# own server, which sends those:
#   python3 build-web/serve.py --port 8000
# and open http://127.0.0.1:8000/ ; options go in the address: /?autoplay&levels=3.
# The icons come from the desktop build's tree (BC_DESKTOP_BUILD, default build/), built there
# when missing. CMAKE_BUILD_PARALLEL_LEVEL bounds the jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-web}")"
desktop="$(realpath -m "${BC_DESKTOP_BUILD:-$root/build}")"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

"$root/scripts/install-deps.sh"
deps="$("$root/scripts/web-deps.sh")"

# The font cutter needs fontTools, which Debian installs for its own Python.
font_python=python3
python3 -c 'import fontTools' 2>/dev/null || font_python=/usr/bin/python3

launcher=()
if command -v ccache >/dev/null; then
  # Paths relative to the clone, so another clone's build hits the same cache entries.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# A unity build: each emcc call is a compiler and a Python start, and most of a file's time
# goes to the same big headers, so batching the files halves the build (CI builds it cold).
emcmake cmake -S "$root" -B "$out/obj" -DCMAKE_BUILD_TYPE=Release -DBC_WERROR=ON \
  -DCMAKE_UNITY_BUILD=ON -DBC_WEB_DEPS="$deps" -DBC_WEB_OUT="$out" \
  -DBC_FONT_PYTHON="$font_python" "${launcher[@]}" >/dev/null
cmake --build "$out/obj" --target ballcascade

# The icons: drawn by the desktop build's icon tool.
icons="$desktop/packaging/icons"
if ! compgen -G "$icons/512x512/apps/*.png" >/dev/null; then
  echo "build-web: drawing the icons in $desktop"
  [ -f "$desktop/CMakeCache.txt" ] || cmake -S "$root" -B "$desktop" >/dev/null
  cmake --build "$desktop" --target ballcascade_icon
  app_id="$(sed -n 's/^BC_APP_ID:STRING=//p' "$desktop/CMakeCache.txt")"
  "$desktop/ballcascade_icon" "$icons" "$app_id"
fi
mkdir -p "$out/icons"
for size in 64 128 256 512; do
  cp "$icons/${size}x${size}/apps/"*.png "$out/icons/icon-$size.png"
done

for f in index.html page.js page-logic.js page.css query-args.js sw.js manifest.webmanifest serve.py; do
  cp "$root/web/$f" "$out/"
done

# Pre-compressed beside each file, for servers that send them (serve.py does).
compress() {
  local compressed=()
  while IFS= read -r -d '' f; do compressed+=("$f"); done < <(
    find "$@" -maxdepth 1 -type f \( -name '*.js' -o -name '*.wasm' -o -name '*.data' \
      -o -name '*.html' -o -name '*.css' -o -name '*.webmanifest' -o -name '*.otf' \) -print0)
  local jobs="$CMAKE_BUILD_PARALLEL_LEVEL"
  printf '%s\0' "${compressed[@]}" | xargs -0 -P"$jobs" -n1 brotli -f -q 11
  printf '%s\0' "${compressed[@]}" | xargs -0 -P"$jobs" -n1 gzip -9 -n -k -f
}
rm -f "$out/build-info.js"*
compress "$out" "$out/fonts"

# What the service worker keeps, and the build's name (a hash of its files: a new build is a
# new cache). The Japanese and Chinese fonts are kept once loaded, not up front. The splash
# weighs the download's two big files by their compressed sizes.
files=(./ index.html page.js page-logic.js page.css query-args.js page-texts.js manifest.webmanifest
  ballcascade.js ballcascade.wasm ballcascade.data icons/icon-64.png icons/icon-128.png
  icons/icon-256.png icons/icon-512.png)
version="$(cd "$out" && cat "${files[@]:1}" | sha256sum | cut -c1-16)"
catalogues="$(grep -v '^#' "$root/po/LINGUAS" | sed '/^$/d' | sed 's/.*/"&"/' | paste -sd,)"
size() { stat -c %s "$out/$1"; }
{
  echo "// Written by scripts/build-web.sh: this build's name, files, languages and sizes."
  echo "self.bcBuild = {"
  echo "  version: \"$version\","
  echo "  catalogues: [$catalogues],"
  printf '  files: [%s],\n' "$(printf '"%s",' "${files[@]}" | sed 's/,$//')"
  echo "  wasm: { bytes: $(size ballcascade.wasm), weight: $(size ballcascade.wasm.br) },"
  echo "  data: { weight: $(size ballcascade.data.br) },"
  echo "};"
} >"$out/build-info.js"
brotli -f -q 11 "$out/build-info.js"
gzip -9 -n -k -f "$out/build-info.js"
echo "build-web: $out (play it: python3 $out/serve.py --port 8000)"
