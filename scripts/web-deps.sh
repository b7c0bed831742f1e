#!/usr/bin/env bash
# Builds the libraries of the browser build with emscripten, from Debian's source packages,
# into a cache folder outside the clone that later runs (and CI) reuse:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/ballcascade/web-deps/<key>
# The key hashes this script, the compiler's version and the source versions apt offers, so
# any change to them builds afresh. Prints the folder (the prefix: include/, lib/) on stdout;
# everything else goes to stderr.
#
# SDL2, freetype, SDL2_ttf, SDL2_image (PNG through its built-in decoder and writer),
# SDL2_mixer (WAV, OGG through its built-in decoder), Chipmunk, OpenSSL's libcrypto and fmt
# are compiled (fmt as the desktop links it: a library, which also compiles far faster than
# its header-only form); nlohmann-json and CLI11 are header-only and copied from the
# desktop's -dev packages, so both builds use the same versions.
#
# Sources come through apt's own configured archives: the deb entries of the machine's
# sources are read at run time and turned into deb-src entries in a private apt
# configuration, so nothing of the system's apt state changes and no host is named here.
# Single-threaded libraries: the browser build runs without -pthread.
set -euo pipefail

cache="${XDG_CACHE_HOME:-$HOME/.cache}/ballcascade/web-deps"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
log() { echo "web-deps: $*" >&2; }

sources=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer chipmunk openssl fmtlib)
headers=(nlohmann-json3-dev libcli11-dev)

command -v emcc >/dev/null || { log "emcc not found: run scripts/install-deps.sh"; exit 1; }
mkdir -p "$cache"

# The private apt configuration: deb-src twins of the configured deb entries.
apt_dir="$cache/apt"
mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d}
rm -f "$apt_dir"/sources.list.d/*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -nE 's/^deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "root";
EOF
export APT_CONFIG="$apt_dir/apt.conf"
apt-get update -qq >&2 || log "the source lists can't be refreshed; using the ones from before"

# Newest first: every version apt lists for a source package.
versions() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -rV | uniq; }

key_input="$(
  sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1
  emcc --version | head -1
  for s in "${sources[@]}"; do echo "$s $(versions "$s" | tr '\n' ' ')"; done
  for h in "${headers[@]}"; do dpkg-query -W -f='${Package} ${Version}\n' "$h"; done
)"
key="$(echo "$key_input" | sha256sum | cut -c1-16)"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  log "cached: $prefix"
  echo "$prefix"
  exit 0
fi

log "building into $prefix"
work="$cache/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
cd "$work/src"

# Fetches and unpacks one source package (with Debian's patches), trying its versions newest
# first: an archive's index can list a version whose files are gone. Prints the folder.
unpack() {
  local pkg="$1" v
  for v in $(versions "$pkg"); do
    if apt-get source -qq --download-only "$pkg=$v" >&2 2>"$work/apt-$pkg.err"; then
      local dsc
      dsc="$(ls "${pkg}_${v#*:}.dsc")"
      dpkg-source -x --no-check "$dsc" >&2
      local upstream="${v#*:}"
      echo "$pkg-${upstream%-*}"
      return 0
    fi
    log "$pkg $v can't be fetched ($(tail -1 "$work/apt-$pkg.err")); trying an older one"
  done
  log "no version of $pkg can be fetched"
  return 1
}

export CFLAGS="-O2" CXXFLAGS="-O2"
cmake_lib() {
  emcmake cmake -S "$1" -B "$1/_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${@:2}" >&2
  cmake --build "$1/_build" -j"$jobs" >&2
  cmake --install "$1/_build" >&2
}
# Compiles C files of a library into lib/<name>.a, $jobs at a time:
#   c_lib NAME DIR [FLAG...] -- FILE...   (FILEs relative to DIR)
# No shell reads the paths or flags: xargs hands each to emcc as an argument of its own. An
# object keeps its source's path under DIR/_obj, so two sources of one name can't collide.
c_lib() {
  local name="$1" dir="$2"
  shift 2
  local flags=()
  while [ "$1" != -- ]; do
    flags+=("$1")
    shift
  done
  shift
  local objs=() c
  for c in "$@"; do
    objs+=("$dir/_obj/$c.o")
    mkdir -p "$(dirname "$dir/_obj/$c")"
  done
  printf '%s\0' "$@" | xargs -0 -P"$jobs" -I{} \
    emcc -O2 "${flags[@]}" -I"$prefix/include" -I"$prefix/include/SDL2" \
    -c "$dir/{}" -o "$dir/_obj/{}.o"
  emar rcs "$prefix/lib/$name.a" "${objs[@]}"
}

sdl="$(unpack libsdl2)"
cmake_lib "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF

ft="$(unpack freetype)"
cmake_lib "$ft" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

ttf="$(unpack libsdl2-ttf)"
(cd "$ttf" && c_lib libSDL2_ttf . "-I$prefix/include/freetype2" -- SDL_ttf.c)
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

img="$(unpack libsdl2-image)"
(
  cd "$img"
  sources=()
  for c in IMG*.c; do
    [ "$c" = IMG_WIC.c ] || sources+=("$c")  # Windows only
  done
  c_lib libSDL2_image . -DLOAD_PNG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -- "${sources[@]}"
)
cp "$img/SDL_image.h" "$prefix/include/SDL2/"

mix="$(unpack libsdl2-mixer)"
(cd "$mix" && c_lib libSDL2_mixer . \
  -Iinclude -Isrc -Isrc/codecs -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -- \
  src/*.c src/codecs/load_aiff.c src/codecs/load_voc.c src/codecs/mp3utils.c \
  src/codecs/music_wav.c src/codecs/music_ogg_stb.c)
cp "$mix/include/SDL_mixer.h" "$prefix/include/SDL2/"

cp_dir="$(unpack chipmunk)"
cmake_lib "$cp_dir" -DBUILD_DEMOS=OFF -DINSTALL_DEMOS=OFF -DBUILD_SHARED=OFF \
  -DBUILD_STATIC=ON -DINSTALL_STATIC=ON

ssl="$(unpack openssl)"
(
  cd "$ssl"
  # Only libcrypto's ciphers, digests and encoders are used: no sockets, threads, engines or
  # assembly; the generic 32-bit target is wasm32's shape.
  CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared \
    no-dso no-engine no-tests no-sock no-ui-console no-afalgeng no-async no-comp \
    no-ct no-ocsp no-srp no-ts no-cms no-legacy --prefix="$prefix" >&2
  make -j"$jobs" build_generated >&2
  make -j"$jobs" libcrypto.a >&2
  cp libcrypto.a "$prefix/lib/"
  cp -r include/openssl "$prefix/include/"
)

# The game throws and catches through fmt (a bad format is an exception, not an abort).
fmt="$(unpack fmtlib)"
CXXFLAGS="-O2 -fexceptions" cmake_lib "$fmt" -DBUILD_SHARED_LIBS=OFF -DFMT_DOC=OFF \
  -DFMT_TEST=OFF -DFMT_INSTALL=ON

# Header-only, as the desktop build has them.
for h in nlohmann CLI; do
  cp -r "/usr/include/$h" "$prefix/include/"
done

echo "$key_input" >"$prefix/.complete"
rm -rf "$work"
log "done: $prefix"
echo "$prefix"
