#!/usr/bin/env bash
# Regenerates the generated assets with the tools in tools/ and fails when any differs from
# the committed file, listing each one (or when a committed file in a generated folder is no
# longer produced). The tools run on a copy of tools/ and assets/ in a temporary folder, all
# at once, so the working tree is never touched.
#
#   scripts/check-assets.sh          exit 0: every generated asset is what the tools write
#   scripts/check-assets.sh --diff   also print the differences of text files
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
show_diff=0
[[ "${1:-}" == "--diff" ]] && show_diff=1

work="$(mktemp -d "${TMPDIR:-/tmp}/check-assets.XXXXXX")"
trap 'rm -rf "$work"' EXIT

cp -r "$repo/tools" "$repo/assets" "$work/"
# Folders the tools write whole: emptied first, so a file they no longer make shows up.
# (assets/Prefabs/UI holds hand-written screens too; its generated files are simply rewritten.)
rm -rf "$work/assets/Prefabs/Level" "$work/assets/Sprites" "$work/assets/Sounds"
mkdir -p "$work/assets/Prefabs/Level" "$work/assets/Sprites" "$work/assets/Sounds"

tools=(make_levels make_result_screens make_sounds make_sprites)
declare -A pids
for tool in "${tools[@]}"; do
    python3 "$work/tools/$tool.py" >"$work/$tool.log" 2>&1 &
    pids[$tool]=$!
done
failed=0
for tool in "${tools[@]}"; do
    if ! wait "${pids[$tool]}"; then
        echo "check-assets: tools/$tool.py failed:" >&2
        cat "$work/$tool.log" >&2
        failed=1
    fi
done
((failed == 0)) || exit 1

# Every path below assets/ that differs, is missing from one side or is new.
changes="$(git diff --no-index --name-status "$repo/assets" "$work/assets" || true)"
if [[ -z "$changes" ]]; then
    echo "check-assets: every generated asset matches the tools"
    exit 0
fi
echo "check-assets: these assets differ from what the tools write (run the tools and commit):"
while IFS=$'\t' read -r status a b; do
    path="${b:-$a}"
    path="${path#"$repo"/}"
    path="${path#"$work"/}"
    case "$status" in
        A) echo "  $path (written by the tools, not committed)" ;;
        D) echo "  $path (committed, no tool writes it)" ;;
        *) echo "  $path" ;;
    esac
done <<<"$changes"
if ((show_diff)); then
    git --no-pager diff --no-index "$repo/assets" "$work/assets" || true
fi
exit 1
