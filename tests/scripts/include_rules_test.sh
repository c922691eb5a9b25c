#!/usr/bin/env bash
# The include check on small trees made for it: a clean one passes, and each
# kind of breach fails with a line naming the file.
set -euo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Makes a tree from "path:content" pairs, content lines split by "|".
makeTree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    local entry path
    for entry in "$@"; do
        path=${entry%%:*}
        mkdir -p "$work/tree/$(dirname "$path")"
        printf '%s\n' "${entry#*:}" | tr '|' '\n' >"$work/tree/$path"
    done
}

expect() {
    local want=$1 name=$2 pattern=$3
    shift 3
    makeTree "$@"
    local status=0
    "$check" "$work/tree" >"$work/out" 2>&1 || status=$?
    if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
        echo "FAIL $name: the check failed on a clean tree:"; cat "$work/out"; failures=$((failures + 1))
    elif [ "$want" = fail ] && { [ "$status" -eq 0 ] || ! grep -q "$pattern" "$work/out"; }; then
        echo "FAIL $name: expected a breach naming \"$pattern\":"; cat "$work/out"; failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

expect pass "FLTK and gui files used inside gui folders" "" \
    'core/A.h:#pragma once' \
    'gui/W.h:#include <FL/Fl_Window.H>|#include "core/A.h"' \
    'tests/gui/T.cpp:#include <X11/Xlib.h>|#include "gui/W.h"'
expect fail "an FLTK header in the core" "core/A.cpp" \
    'core/A.cpp:#include <FL/Fl.H>'
expect fail "an X11 header in a test outside gui" "tests/core/T.cpp" \
    'tests/core/T.cpp:#include <X11/Xlib.h>'
expect fail "a gui file included outside gui" "tools/R.cpp" \
    'gui/W.h:#pragma once' \
    'tools/R.cpp:#include "gui/W.h"'
expect fail "two files that include each other" "core/A.h: includes core/B.h" \
    'core/A.h:#include "core/B.h"' \
    'core/B.h:#include "A.h"'

[ "$failures" -eq 0 ]
