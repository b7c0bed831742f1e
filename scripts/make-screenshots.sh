#!/usr/bin/env bash
# Renders the screenshots the AppStream metadata names (packaging/screenshots/), by playing the
# first level headless with a fixed seed. Run it again whenever the game's look changes and
# commit the pictures; they are published below the home page's screenshots/ folder.
# The icons need no such step: the build draws them (tools/make_icon.cpp).
# Usage: scripts/make-screenshots.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
"$root/scripts/build.sh" "$build" >/dev/null
out="$root/packaging/screenshots"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# name, seconds into level 1 (seed 3, playing by itself): the pour through the first gate,
# then the count in the bottom view.
for shot in "pour 2.5" "count 12"; do
  read -r name seconds <<<"$shot"
  rm -rf "${data:?}"/*
  "$build/ballcascade" --headless --autoplay --seed 3 --seconds "$seconds" --data-dir "$data" \
    --screenshot "$out/$name.png" >/dev/null
  echo "wrote $out/$name.png"
done
