#!/usr/bin/env bash
# The real program started with hand-edited settings files of every hostile
# kind: each start shows the main window and keeps running, and "save
# settings" keeps every line that is not one of the seven keys byte for byte,
# line endings included.
#
#   tests/faults/hostile_settings_start.sh PROGRAM
set -uo pipefail
export LC_ALL=C
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PROGRAM=${1:?usage: hostile_settings_start.sh PROGRAM}
CASES=$(mktemp -d)
trap 'rm -rf "$CASES"' EXIT

printf '' >"$CASES/empty"
awk 'BEGIN { srand(20240601); for (i = 0; i < 100000; i++) printf "%c", int(rand() * 256) }' >"$CASES/binary-junk"
{ for i in $(seq 1 200000); do printf '[S%d]\r\nLeft=%d\r\n; note\r\n' "$i" "$i"; done
  printf '[Calc]\r\nTop=300'; } >"$CASES/ten-megabytes"
{ printf '[Calc]\nLeft='; head -c 100000 /dev/zero | tr '\0' '1'; printf '\nTop=300\n'; } >"$CASES/long-line"
printf '[Other]\nx=1\n[Calc]\nTop=300' >"$CASES/no-newline-at-the-end"
printf '[Calc]\r\nLeft=300\r\n\r\n[Other]\r\nx=1\r\n' >"$CASES/windows-line-endings"
printf '\xEF\xBB\xBF[Calc]\nLeft=300\n[Other]\nx=1\n' >"$CASES/byte-order-mark"
printf '[Calc]\rLeft=300\r[Other]\rx=1\r' >"$CASES/old-mac-line-endings"
printf '[Calc]\nLeft=300\nLeft=6\n[CALC]\nTop=3\n[Calc]\nWidth=11\n' >"$CASES/duplicates"
printf '[Calc]\nLeft=2147483648\nTop=-2147483649\nWidth=0x\nHeight=$\nCalDisp=0xFFFFFFFF\nCalLeft=  +12\nCalTop=12abc\n' \
    >"$CASES/hostile-values"

# Where each file puts the main window: the values it gives by the reading
# rule, or the defaults.
declare -A PLACE=(
    [empty]="200 200" [long-line]="200 300"
    [no-newline-at-the-end]="200 300" [windows-line-endings]="300 200" [byte-order-mark]="300 200"
    [duplicates]="300 200" [hostile-values]="200 200" [old-mac-line-endings]="300 200"
)

# Files that are no settings file: one with NUL bytes, one above the size
# limit of 1 MiB. Each is reported at start-up, before the main window
# shows; the window takes the defaults, and a save is refused with a report
# and leaves the file byte for byte.
declare -A REFUSED=([binary-junk]=1 [ten-megabytes]=1)

refused_start() {
    local file=$1
    soak_alive || soak_abort "the program ended at start-up"
    [ "$(xdotool getwindowname "$SOAK_MAIN")" = Abacino ] || soak_abort "no report at start-up"
    xdotool windowactivate --sync "$SOAK_MAIN" key Return 2>/dev/null || xdotool key Return
    local i
    for i in $(seq 1 50); do
        soak_viewable "$SOAK_MAIN" || break
        sleep 0.1
    done
    soak_viewable "$SOAK_MAIN" && soak_abort "the report at start-up would not close"
    sleep 0.5
    SOAK_MAIN=$(xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null | head -n1)
    [ -n "$SOAK_MAIN" ] || soak_abort "the main window did not appear after the report"
    sleep 1.5
    read -r x y _ <<<"$(soak_geometry "$SOAK_MAIN")"
    [ "$x $y" = "200 200" ] || soak_abort "the window is at $x $y, not at the default 200 200"
    soak_menu 3 || soak_abort "the context menu did not open"
    soak_report_appears || soak_abort "the save was not refused"
    soak_close_reports
    soak_alive || soak_abort "the program ended after the refused save"
    cmp -s "$file" "$SOAK_TMP/abacino.ini" || soak_abort "the refused save changed the file"
}

# The lines that are not one of the seven keys, the last one ended, so that
# a save that had to end it compares equal. The section header that a save
# adds to a file without one is left out of the saved file's lines.
other_lines() {
    local file=$1 before=${2:-}
    local header='^(\xEF\xBB\xBF)?\[Calc\]\r?$'
    # A file whose lines end in CR alone is compared line by line too.
    if [ "$(wc -l <"$file")" -eq 0 ]; then
        tr '\r' '\n' <"$file"
    else
        cat "$file"
    fi | if [ -n "$before" ] && ! grep -a -q -P '^(\xEF\xBB\xBF)?[ \t]*\[[ \t]*(?i:calc)[ \t]*\]' "$before"; then
        grep -a -v -P "$header"
    else
        cat
    fi | grep -a -v -i -E '^[[:space:]]*(left|top|width|height|caldisp|calleft|caltop)[[:space:]]*(=|$)' | sed -e '$a\'
}

failures=0
for file in "$CASES"/*; do
    name=$(basename "$file")
    output=$(
        . "$ROOT/scripts/soak-lib.sh"
        soak_begin "$PROGRAM" "$file" >/dev/null
        if [ -n "${REFUSED[$name]:-}" ]; then
            refused_start "$file"
            echo "ok"
            exit 0
        fi
        soak_alive || soak_abort "the program ended at start-up"
        [ -z "$(soak_reports)" ] || soak_abort "an error report at start-up"
        read -r x y _ <<<"$(soak_geometry "$SOAK_MAIN")"
        [ "$x $y" = "${PLACE[$name]}" ] || soak_abort "the window is at $x $y, not at ${PLACE[$name]}"
        soak_menu 3 || soak_abort "the context menu did not open"
        soak_idle
        [ -z "$(soak_reports)" ] || soak_abort "the save gave an error report"
        soak_alive || soak_abort "the program ended after the save"
        saved="$SOAK_TMP/abacino.ini"
        if ! cmp -s <(other_lines "$file") <(other_lines "$saved" "$file"); then
            soak_abort "the save changed other lines: $(diff <(other_lines "$file") <(other_lines "$saved" "$file") | head -c 400)"
        fi
        echo "ok"
    )
    case $output in SKIP*) echo "$output"; exit 77 ;; esac
    if [ "$output" = ok ] && [ -n "${REFUSED[$name]:-}" ]; then
        echo "ok - $name: reported and refused, the file kept byte for byte"
    elif [ "$output" = ok ]; then
        echo "ok - $name: starts at ${PLACE[$name]}, saves and keeps the other lines"
    else
        echo "FAIL - $name: $output"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || { echo "$failures hostile settings file(s) failed"; exit 1; }
echo "All hostile settings files passed."
