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
    local file=$1 x y
    xdrive_alive || fail "the program ended at start-up"
    # The report comes before the main window shows, so the first window
    # titled "Abacino" is the report.
    xdotool windowactivate --sync "$XDRIVE_MAIN" key Return 2>/dev/null || xdrive_key Return
    xdrive_wait_for 5 xdrive_is_hidden "$XDRIVE_MAIN" || fail "the report at start-up would not close"
    sleep 0.5
    XDRIVE_MAIN=$(xdrive_visible "$XDRIVE_MAIN_TITLE" | head -n1) || true
    [ -n "$XDRIVE_MAIN" ] || fail "the main window did not appear after the report"
    sleep 1.5
    read -r x y _ <<<"$(xdrive_geometry "$XDRIVE_MAIN")"
    [ "$x $y" = "200 200" ] || fail "the window is at $x $y, not at the default 200 200"
    # shellcheck disable=SC2046,SC2086
    xdrive_choose $(xdrive_screen_point "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW) "save settings" ||
        fail "the context menu did not open"
    xdrive_wait_for 5 xdrive_message_box || fail "the save was not refused"
    xdrive_key --clearmodifiers Return
    xdrive_wait_for 5 no_message_box || fail "the report of the refused save would not close"
    xdrive_alive || fail "the program ended after the refused save"
    cmp -s "$file" "$XDRIVE_APP_DIR/abacino.ini" || fail "the refused save changed the file"
}

no_message_box() { [ -z "$(xdrive_message_boxes)" ]; }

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

# Ends one start's subshell with MESSAGE and the end of the program's output.
fail() {
    printf '%s\n' "$*" "$(xdrive_tail_output)"
    exit 1
}

failures=0
for file in "$CASES"/*; do
    name=$(basename "$file")
    output=$(
        . "$ROOT/scripts/xdrive.sh"
        tool=$(xdrive_missing_tool Xvfb openbox xdotool xwininfo import) && fail "$tool is not installed (./test installs it)"
        xdrive_begin
        case $? in
        1) echo "SKIP: no X server can be started"; exit 77 ;;
        2) fail "$(xdrive_wm_failure)" ;;
        esac
        xdrive_copy_app "$PROGRAM" "$file"
        xdrive_launch 10 || fail "the main window did not appear"
        if [ -n "${REFUSED[$name]:-}" ]; then
            refused_start "$file"
            echo "ok"
            exit 0
        fi
        # Time for the first tick, and for an error report at start-up to show.
        sleep 1.5
        xdrive_alive || fail "the program ended at start-up"
        [ -z "$(xdrive_message_boxes)" ] || fail "an error report at start-up"
        read -r x y _ <<<"$(xdrive_geometry "$XDRIVE_MAIN")"
        [ "$x $y" = "${PLACE[$name]}" ] || fail "the window is at $x $y, not at ${PLACE[$name]}"
        # shellcheck disable=SC2046,SC2086
        xdrive_choose $(xdrive_screen_point "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW) "save settings" ||
            fail "the context menu did not open"
        xdrive_idle
        xdrive_close_menus
        xdrive_idle
        [ -z "$(xdrive_message_boxes)" ] || fail "the save gave an error report"
        xdrive_alive || fail "the program ended after the save"
        saved="$XDRIVE_APP_DIR/abacino.ini"
        if ! cmp -s <(other_lines "$file") <(other_lines "$saved" "$file"); then
            fail "the save changed other lines: $(diff <(other_lines "$file") <(other_lines "$saved" "$file") | head -c 400)"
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
