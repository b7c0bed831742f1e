#!/usr/bin/env bash
# The one list of Debian packages the game, its tests and its tools need.
# README, .ci/run and developers all call this script; it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  clang libclang-rt-14-dev      # the second compiler: scripts/build-matrix.sh, and scripts/ci-fuzz.sh (libFuzzer)
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  fonts-quicksand               # the screens' rounded display font
  libfontconfig-dev fontconfig  # fonts found by family wherever the system keeps them
  fonts-noto-cjk                # the Japanese and Chinese texts
  libchipmunk-dev
  nlohmann-json3-dev
  libssl-dev openssl            # openssl: the tests encipher saves with the command
  libfmt-dev
  libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3                       # tools (level generator, balance report and its test), the CI scripts' checks
  shellcheck                    # scripts/test.sh: scripts/*.sh and .ci/run stay lint-clean
  help2man                      # the build: the manual page from --help
  gettext                       # the build: msgfmt compiles po/; xgettext, msgmerge refresh them
  desktop-file-utils appstream  # the tests: desktop entry and AppStream metadata validate
  appstream-util                # the tests: the metadata also passes appstream-glib's strict check
  dpkg-dev lintian              # scripts/ci-install.sh: cpack's dpkg-shlibdeps, the .deb check
  devscripts                    # scripts/ci-install.sh: hardening-check on the packaged program
  xvfb xdotool                  # scripts/ci-smoke.sh and ci-install.sh: the real window
  x11-utils                     # scripts/ci-install.sh: xprop reads the window's icon
)

# The browser build (scripts/web-deps.sh, build-web.sh, ci-web.sh). Debian's emscripten runs on
# whichever Node the machine has, which finds Debian's JavaScript modules (acorn for emcc, ws
# for the DevTools client) only with NODE_PATH=/usr/share/nodejs: the web scripts set it.
web_packages=(
  emscripten                    # the compiler; its frozen library cache holds libc, libc++ and GL
  dpkg-dev                      # scripts/web-deps.sh: dpkg-source unpacks the libraries' sources
  chromium                      # scripts/ci-web.sh: the page played headless
  node-ws                       # scripts/ci-web.sh: the DevTools protocol's WebSocket
  python3-fonttools             # scripts/build-web.sh: the page's fonts cut to the glyphs the texts use
  brotli                        # scripts/build-web.sh: the .br files served beside each file
  sox libsox-fmt-base           # scripts/build-web.sh: the page's sounds as Ogg Vorbis
)
packages+=("${web_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
