#!/usr/bin/env bash
# The render tool's command line: picture sizes, the sheet file, overflow
# reports and bad arguments. Usage: render_cli_test.sh RENDER_TOOL
set -uo pipefail
render=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

# Width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }

size_is() { # expected size, then the render arguments
    local expected=$1
    shift
    "$render" "$@" --out "$tmp/p.png" 2>"$tmp/err" && [ "$(png_size "$tmp/p.png")" = "$expected" ]
}

check "main defaults to 9 cells and both rows" size_is 54x24 main --time 1:02:03
check "main at 13 cells, clock row only" size_is 78x12 main --cells 13 --rows 1 --time 1:02:03
check "main enlarged three times" size_is 198x72 main --cells 11 --scale 3 --time 1:02:03
check "main wider than the surface" size_is 180x24 main --cells 30 --time 1:02:03
check "calendar shows 120 x 84" size_is 120x84 calendar --month 2025-03 --today 2025-03-09
for side in 16 24 32 48 64 128 256; do
    check "icon at $side" size_is ${side}x$side icon --size $side
done

svg_icon() {
    "$render" icon --size 128 --out "$tmp/i.svg" && head -n 2 "$tmp/i.svg" | grep -q '<svg .* width="128" height="128"' &&
        tail -n 1 "$tmp/i.svg" | grep -qx '</svg>'
}
check "icon to a .svg file writes the scalable picture" svg_icon

sheet_ok() {
    "$render" sheet --out "$tmp/s.bmp" && [ "$(stat -c %s "$tmp/s.bmp")" = 6070 ] &&
        [ "$(head -c2 "$tmp/s.bmp")" = BM ]
}
check "sheet writes the 6070-byte BMP" sheet_ok

lcd_differs() {
    "$render" sheet --style lcd --out "$tmp/l.bmp" && "$render" sheet --out "$tmp/s.bmp" &&
        [ "$(stat -c %s "$tmp/l.bmp")" = 6070 ] && ! cmp -s "$tmp/l.bmp" "$tmp/s.bmp"
}
check "the lcd sheet is another sheet of the same format" lcd_differs

same_picture() { # two key sequences that must draw the same picture
    "$render" main --time 1:02:03 --keys "$1" --out "$tmp/a.png" &&
        "$render" main --time 1:02:03 --keys "$2" --out "$tmp/b.png" && cmp -s "$tmp/a.png" "$tmp/b.png"
}
check "{Delete} clears the entry" same_picture '5+3{Delete}4=' '9'
check "{Enter} acts as =" same_picture '2+3{Enter}' '5'
check "{Backspace} takes back the last digit" same_picture '12.34{Backspace}' '12.3'
check "{Escape} clears everything" same_picture '5+3{Escape}2=' '2'
check "the comma is the point" same_picture '1,5+1=' '2.5'

overflow_reported() {
    local keys=99999999 i
    for i in $(seq 1 45); do keys="$keys*99999999"; done
    "$render" main --time 1:02:03 --keys "$keys=" --out "$tmp/o.png" 2>"$tmp/err" &&
        grep -q 'floating point overflow' "$tmp/err"
}
check "an overflow is reported on stderr and the tool exits 0" overflow_reported

bad() { # arguments that must give exit status 2 and a one-line message
    "$render" "$@" >/dev/null 2>"$tmp/err"
    [ $? -eq 2 ] && [ "$(wc -l <"$tmp/err")" -eq 1 ]
}
check "no command" bad
check "unknown command" bad draw --out "$tmp/x.png"
check "unknown option" bad main --colour red --out "$tmp/x.png"
check "cells not a number" bad main --cells abc --out "$tmp/x.png"
check "rows out of range" bad main --rows 3 --out "$tmp/x.png"
check "keys outside the key table" bad main --keys 12L --out "$tmp/x.png"
check "a command letter in the keys" bad main --keys 12c --out "$tmp/x.png"
check "an unknown key name" bad main --keys '1{Tab}' --out "$tmp/x.png"
check "time out of range" bad main --time 24:00:00 --out "$tmp/x.png"
check "month 13" bad calendar --month 2025-13 --out "$tmp/x.png"
check "missing --out" bad calendar --month 2025-12
check "a negative hour" bad main --time -99:00:00 --out "$tmp/x.png"
check "negative minutes and seconds" bad main --time 1:-1:-1 --out "$tmp/x.png"
check "a plus sign in the time" bad main --time +1:00:00 --out "$tmp/x.png"
check "the 31st of February" bad calendar --month 2026-02 --today 2026-02-31 --out "$tmp/x.png"
check "the 29th of February in a common year" bad calendar --month 2026-02 --today 2026-02-29 --out "$tmp/x.png"
check "a picture above 4096 x 4096 pixels" bad chart --scale 64 --out "$tmp/x.png"
check "a wide main window enlarged past the limit" bad main --cells 64 --scale 64 --time 1:02:03 --out "$tmp/x.png"
check "the 29th of February in a leap year" size_is 120x84 calendar --month 2024-02 --today 2024-02-29

# A write that fails half way (here a file size limit, as a full disk
# would) leaves the old output whole and no temporary file beside it.
old_output_kept() {
    "$render" chart --out "$tmp/keep/chart.png" 2>/dev/null || return 1
    cp "$tmp/keep/chart.png" "$tmp/before.png"
    (ulimit -f 4; "$render" chart --scale 3 --out "$tmp/keep/chart.png" 2>"$tmp/err")
    local status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q 'Cannot write' "$tmp/err" &&
        cmp -s "$tmp/before.png" "$tmp/keep/chart.png" && [ "$(ls -A "$tmp/keep")" = chart.png ]
}
mkdir -p "$tmp/keep"
check "a failed write keeps the old output and leaves nothing partial" old_output_kept

sheet_kept() {
    printf 'old' >"$tmp/keep/s.bmp"
    (ulimit -f 1; "$render" sheet --out "$tmp/keep/s.bmp" 2>"$tmp/err")
    [ $? -eq 1 ] && [ "$(cat "$tmp/keep/s.bmp")" = old ] && [ "$(ls -A "$tmp/keep" | sort | tr '\n' ' ')" = "chart.png s.bmp " ]
}
check "a failed sheet write keeps the old file" sheet_kept

# An --out that names no regular file (a folder, a named pipe, a device:
# as root, /dev/null itself) is refused with status 2 and one line, and left
# as it was; the device is a copy made here. A link is followed and the
# file it names replaced, the link kept.
mkdir "$tmp/outs" "$tmp/outs/folder"
mkfifo "$tmp/outs/pipe"
mknod "$tmp/outs/null" c 1 3 2>/dev/null || echo "     (no device node can be made here: the device case is not checked)"
ln -s pipe "$tmp/outs/to-pipe"
out_refused() { # a path under outs, and what stat -c %F must still say
    [ -e "$tmp/outs/$1" ] || return 0
    "$render" sheet --out "$tmp/outs/$1" >/dev/null 2>"$tmp/err"
    [ $? -eq 2 ] && [ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q 'not a regular file' "$tmp/err" &&
        [ "$(stat -L -c %F "$tmp/outs/$1")" = "$2" ] && [ -z "$(ls -A "$tmp/outs/folder")" ] &&
        ! ls -A "$tmp/outs" | grep -q '^\.'
}
check "--out naming a folder is refused" out_refused folder directory
check "--out naming a named pipe is refused" out_refused pipe fifo
check "--out naming a device is refused" out_refused null "character special file"
check "--out naming a link to a pipe is refused" out_refused to-pipe fifo
link_followed() {
    printf 'old' >"$tmp/outs/real.bmp" && ln -s real.bmp "$tmp/outs/link.bmp" &&
        "$render" sheet --out "$tmp/outs/link.bmp" && [ -L "$tmp/outs/link.bmp" ] &&
        [ "$(stat -c %s "$tmp/outs/real.bmp")" = 6070 ]
}
check "--out naming a link replaces the file it names and keeps the link" link_followed

# Under a memory limit the tool says so and fails; it does not abort.
no_abort() {
    # A sanitizer build reserves far more address space than the limit.
    if ! (ulimit -v 40000; "$render" --help >/dev/null 2>&1) 2>/dev/null; then
        echo "     (the tool cannot start under a 40 MB limit at all: a sanitizer build; not checked)"
        return 0
    fi
    (ulimit -v 40000; "$render" main --cells 64 --scale 42 --time 1:02:03 --out "$tmp/m.png" 2>"$tmp/err")
    [ $? -eq 1 ] && [ "$(cat "$tmp/err")" = "abacino-render: out of memory" ] && [ ! -e "$tmp/m.png" ]
}
check "a memory limit gives a message, not an abort" no_abort
check "option without a value" bad main --out
check "option given twice" bad main --cells 9 --cells 11 --out "$tmp/x.png"
check "icon size 20" bad icon --size 20 --out "$tmp/x.png"
check "icon size 512" bad icon --size 512 --out "$tmp/x.png"

year_out_of_range() {
    "$render" calendar --month 10000-01 --out "$tmp/y.png" 2>"$tmp/err"
    [ $? -eq 1 ] && grep -q 10000 "$tmp/err"
}
check "a year the calendar cannot draw fails, naming the year" year_out_of_range

full_output() { # --help or --version, with stdout a copy of /dev/full made here
    [ -c "$tmp/outs/full" ] || mknod "$tmp/outs/full" c 1 7 2>/dev/null || return 0
    "$render" "$1" >"$tmp/outs/full" 2>"$tmp/err"
    [ $? -eq 1 ] && [ "$(cat "$tmp/err")" = "abacino-render: write error: No space left on device" ]
}
check "--help to a full output fails with one line" full_output --help
check "--version to a full output fails with one line" full_output --version

version_printed() { "$render" --version >"$tmp/out" && grep -qx 'abacino-render [0-9][0-9.]*' "$tmp/out"; }
check "--version prints the name and the version" version_printed

[ "$failures" -eq 0 ]
