#!/usr/bin/env bash
# CI: the game as a player installs it and as Debian would package it. Builds the packaged
# program: a Release build, warnings as errors, in the Debian games layout (<build>-release/;
# this is CI's Release leg, so every warning of an optimised build fails here). Installs it
# into a temporary prefix and plays a level from there (run from another folder, so the assets
# must come from the install); builds the .deb and checks it: its control data, its program
# stripped and passing hardening-check, lintian with no error; installs it with apt-get and
# plays the installed program as an unprivileged user with its own XDG folders, listing the
# files the run wrote; runs the desktop entry's Exec line under Xvfb (the window must carry
# its icon); removes the package and checks nothing is left. Needs root or sudo for apt-get.
# Usage: scripts/ci-install.sh [build-dir (default: build/; the package is built in
# <build-dir>-release)]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}-release"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DBC_WERROR=ON -DBC_GAMES_LAYOUT=ON \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DBC_BUILD_TESTS=OFF -DBC_BUILD_BENCH=OFF >/dev/null
work="$(mktemp -d)"
# shellcheck source=scripts/xvfb-session.sh
source "$root/scripts/xvfb-session.sh"
trap 'xvfb_stop; rm -rf "$work"' EXIT
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
app_id="$(sed -n 's/^BC_APP_ID:STRING=//p' "$build/CMakeCache.txt")"

step() { echo "== ci-install: $*"; }
fail() { echo "ci-install: FAILED: $*"; exit 1; }

# Plays level 1 by itself from an empty folder: "$@" is the program.
play_level() {
  local dir
  dir="$(mktemp -d -p "$work")"
  (cd "$dir" && env -u BALLCASCADE_ASSETS "$@" --headless --autoplay --seed 3 --seconds 60 \
     --data-dir "$dir/data" >"$dir/out.txt" 2>&1) || { cat "$dir/out.txt"; fail "$* exited $?"; }
  grep -q "level 1 (views U1 / L1): .* collected" "$dir/out.txt" ||
    { cat "$dir/out.txt"; fail "$* did not play level 1"; }
  grep -A1 "level 1" "$dir/out.txt" | head -n 1
}

step "cmake --install into a temporary prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/ballcascade share/games/ballcascade/Scenes/Main.json \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/512x512/apps/$app_id.png" \
         share/man/man6/ballcascade.6.gz share/doc/ballcascade/copyright; do
  [ -f "$prefix/$f" ] || fail "the install lacks $f"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
zcat "$prefix/share/man/man6/ballcascade.6.gz" >"$work/ballcascade.6"
grep -q -F -- '\-\-headless' "$work/ballcascade.6" || fail "the manual page lacks the options"
play_level "$prefix/games/ballcascade"

step "cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb="$(ls "$work"/deb/ballcascade_*.deb)"
dpkg-deb --info "$deb"
dpkg-deb --field "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "the package does not depend on SDL2"
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
program="$unpacked/usr/games/ballcascade"
[ -x "$program" ] || fail "the package has no /usr/games/ballcascade"
file "$program" | grep -q ", stripped" || fail "the packaged program is not stripped"
echo "the program: $(stat -c %s "$build/ballcascade") bytes built, $(stat -c %s "$program") packaged (stripped)"

step "hardening-check"
# Control-flow protection is built in (-fcf-protection) but can't show: Debian 12's C start-up
# files carry no CET note, so the linker drops the program's (as for every bookworm package).
hardening-check --nocfprotection "$program" || fail "the packaged program is not hardened"

step "lintian (errors fail; warnings and notes are reported)"
lintian --tag-display-limit 0 --display-info "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v "running with root privileges" "$work/lintian.txt" || echo "(no tags)"
! grep -q "^E: " "$work/lintian.txt" || fail "lintian reports errors"

step "apt-get install ./$(basename "$deb")"
if dpkg-query -W ballcascade >/dev/null 2>&1; then "${sudo_cmd[@]}" apt-get purge -y -q ballcascade >/dev/null; fi
# apt-get wants a path it can read as its own sandbox user.
chmod 755 "$work" "$work/deb"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
# A player's PATH has /usr/games (Debian's /etc/profile); root's and CI's may not.
case ":$PATH:" in *:/usr/games:*) ;; *) export PATH="$PATH:/usr/games" ;; esac
installed="$(command -v ballcascade)" || fail "ballcascade is not on PATH"
echo "installed as $installed: $(ballcascade --version | head -n 1)"
play_level ballcascade

step "the installed game as an unprivileged user: the files a run writes"
player="$work/player"
mkdir -p "$player"
runner=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$player"
  runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
(cd "$player" && "${runner[@]}" env -i PATH=/usr/games:/usr/bin:/bin HOME="$player/home" LANG=C.UTF-8 \
   ballcascade --headless --autoplay --seed 3 --seconds 60 >"$player/out.txt" 2>"$player/err.txt") ||
  { cat "$player/out.txt" "$player/err.txt"; fail "the unprivileged run failed"; }
[ ! -s "$player/err.txt" ] || { cat "$player/err.txt"; fail "a normal run wrote to the terminal's stderr"; }
! grep -q "Chipmunk" "$player/out.txt" || fail "Chipmunk's banner reached stdout"
(cd "$player/home" && find . -type f | sort)
# (The log appears only when the run has something to log.)
for f in .local/share/ballcascade/Userinfo.txt .config/ballcascade/settings.json \
         .local/state/ballcascade/analytics/events.jsonl; do
  [ -f "$player/home/$f" ] || fail "the run did not write ~/$f"
done

step "the menu entry's Exec line under Xvfb"
entry="/usr/share/applications/$app_id.desktop"
exec_line="$(sed -n 's/^Exec=//p' "$entry" | head -n 1)"
xvfb_start "$work"
# Its own data folder, so the run touches no real player's save.
# A desktop session's PATH on Debian (the Exec line names the program, found in /usr/games).
XDG_DATA_HOME="$work/menu-data" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
  sh -c "exec $exec_line" >"$work/menu.txt" 2>&1 &
menu_pid=$!
window="$(xvfb_wait_window "Ball Cascade" 15)" || { cat "$work/menu.txt"; fail "'$exec_line' opened no window"; }
# The icon is set just after the window appears: a loaded machine may show the window first.
# xprop's whole answer is read first: under pipefail, a reader that stops at the first line
# would kill xprop with SIGPIPE now and then, and the check would fail on a window that has one.
has_icon() {
  local answer
  answer="$(xprop -id "$window" _NET_WM_ICON 2>/dev/null)" || return 1
  [[ "$answer" == "_NET_WM_ICON(CARDINAL) ="* ]]
}
for _ in $(seq 1 50); do has_icon && break; sleep 0.2; done
has_icon || fail "the window has no icon"
kill -0 "$menu_pid" 2>/dev/null || fail "'$exec_line' did not keep running"
kill -TERM "$menu_pid"
wait "$menu_pid" || true
xvfb_stop
echo "'$exec_line' opened the game's window"

step "apt-get purge ballcascade"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q ballcascade >/dev/null
for left in /usr/games/ballcascade /usr/share/games/ballcascade "$entry" /usr/share/doc/ballcascade; do
  [ ! -e "$left" ] || fail "$left is still there after the package was removed"
done
echo "ci-install: passed"
