#!/usr/bin/env bash
# The browser build's copy of the assets: the same files, but each WAV sound as Ogg Vorbis
# (the game looks for .wav, then .ogg, and SDL_mixer reads both), a sixth of the download.
#   web/stage-assets.sh ASSETS OUT
set -euo pipefail
src="$1" out="$2"
command -v sox >/dev/null || { echo "stage-assets: sox not found: run scripts/install-deps.sh" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
cp -r "$src"/. "$out"/
while IFS= read -r -d '' wav; do
  # Quality 4: the short clips sound as before, at about 100 kbit/s for the pair of ears.
  sox "$wav" -C 4 "${wav%.wav}.ogg"
  rm "$wav"
done < <(find "$out" -name '*.wav' -print0)
