#!/usr/bin/env bash
# Checks the project's include rules over every C++ file of the source tree:
# - only files in a gui/ folder may include FLTK (<FL/...>) or X11
#   (<X11/...>) headers or a file in a gui/ folder, so the core stays free
#   of the toolkit;
# - no two files include each other.
# Quoted includes are read from the top of the tree first, then beside the
# file. Prints each breach and exits 1 if there is any.
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

mapfile -t files < <(find . \( -path ./.git -o -path './build*' \) -prune -o \
    -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./##' | sort)

inGui() {
    [[ $1 == gui/* || $1 == */gui/* ]]
}

# The resolved path of a quoted include, or nothing for a file not in the tree.
resolve() {
    local from=$1 name=$2
    if [ -f "$name" ]; then
        echo "$name"
    elif [ -f "$(dirname "$from")/$name" ]; then
        echo "$(dirname "$from")/$name"
    fi
}

breaches=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

for file in "${files[@]}"; do
    while IFS= read -r line; do
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<((FL|X11)/[^\>]*)\> ]]; then
            if ! inGui "$file"; then
                echo "$file: includes <${BASH_REMATCH[1]}> outside a gui/ folder"
                breaches=$((breaches + 1))
            fi
        elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
            target=$(resolve "$file" "${BASH_REMATCH[1]}")
            [ -n "$target" ] || continue
            if inGui "$target" && ! inGui "$file"; then
                echo "$file: includes $target, which is in a gui/ folder"
                breaches=$((breaches + 1))
            fi
            echo "$file $target" >>"$edges"
        fi
    done <"$file"
done

# A pair of files that include each other shows up as an edge and its reverse.
while read -r a b; do
    echo "$a: includes $b, which includes it back"
    breaches=$((breaches + 1))
done < <(awk '{ edge[$1 " " $2] = 1 } END { for (e in edge) { split(e, p, " "); if (p[1] < p[2] && (p[2] " " p[1]) in edge) print p[1], p[2] } }' "$edges" | sort)

if [ "$breaches" -gt 0 ]; then
    echo "$breaches breaches of the include rules"
    exit 1
fi
echo "Include rules hold for ${#files[@]} files."
