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
check "icon at 16" size_is 16x16 icon --size 16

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
check "option without a value" bad main --out
check "option given twice" bad main --cells 9 --cells 11 --out "$tmp/x.png"
check "icon size 24" bad icon --size 24 --out "$tmp/x.png"

year_out_of_range() {
    "$render" calendar --month 10000-01 --out "$tmp/y.png" 2>"$tmp/err"
    [ $? -eq 1 ] && grep -q 10000 "$tmp/err"
}
check "a year the calendar cannot draw fails, naming the year" year_out_of_range

[ "$failures" -eq 0 ]
