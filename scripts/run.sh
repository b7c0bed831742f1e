#!/usr/bin/env bash
# Builds and starts Ball Cascade. Arguments go to the game (see `scripts/run.sh --help`).
# With no display the game runs headless and plays by itself.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" "$root/build" >&2
exec "$root/build/ballcascade" "$@"
