#!/usr/bin/env bash
# The README's pictures must be what the program draws today.
# Usage: pictures_test.sh RENDER_TOOL REPOSITORY
set -uo pipefail
render=$1
root=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$root/scripts/make-pictures.sh" "$render" "$tmp" || exit 1
status=0
for made in "$tmp"/*.png; do
    committed="$root/docs/pictures/$(basename "$made")"
    if ! cmp -s "$made" "$committed"; then
        echo "docs/pictures/$(basename "$made") no longer matches the rendering: run scripts/make-pictures.sh"
        status=1
    fi
done
for committed in "$root"/docs/pictures/*.png; do
    [ -e "$tmp/$(basename "$committed")" ] || { echo "$committed is made by nothing"; status=1; }
done
exit $status
