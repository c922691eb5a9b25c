#!/usr/bin/env bash
# When the screens change under the windows (RandR's notice of a screen
# made smaller with xrandr), a window left with less than a glyph cell on
# the screen comes back to the nearest place wholly on it, and one still
# within reach stays exactly where it was. Xvfb's screen cannot change its
# size, so the program runs on an Xephyr server inside the test's own.
. "$(dirname "$0")/lib.sh"
e2e_begin screen_change
tool=$(xdrive_missing_tool Xephyr xrandr) && { e2e_log "FAIL - $tool is not installed (./test installs it)"; exit 1; }

Xephyr -displayfd 5 -screen 1280x1024 -resizeable -nolisten tcp 5>"$XDRIVE_TMP/nested" \
    >"$E2E_OUT/xephyr.log" 2>&1 &
XDRIVE_HELPER_PIDS="$XDRIVE_HELPER_PIDS $!"
xdrive_wait_for 10 test -s "$XDRIVE_TMP/nested" || e2e_abort "Xephyr did not start: $(cat "$E2E_OUT/xephyr.log")"
nested=":$(head -n1 "$XDRIVE_TMP/nested")"

# "left top" of window ID on the nested server (without an id xwininfo
# would wait for a click).
nested_place() {
    [ -n "$1" ] || { echo "no window"; return; }
    DISPLAY=$nested xwininfo -id "$1" 2>/dev/null |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}
nested_window() {
    local id
    id=$(DISPLAY=$nested xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && echo "$id"
}
place_is() { [ "$(nested_place "$1")" = "$2" ]; }
check_place() { # window, "left top", what
    if xdrive_wait_for 5 place_is "$1" "$2"; then
        e2e_ok "$3: $2"
    else
        e2e_fail "$3: at $(nested_place "$1"), expected $2"
    fi
}

xdrive_copy_app "$ABACINO_BIN"
printf '[Calc]\nLeft=1000\nTop=700\nHeight=24\nCalDisp=1\nCalLeft=300\nCalTop=100\n' >"$XDRIVE_APP_DIR/abacino.ini"
(cd "$XDRIVE_APP_DIR" && exec ./abacino -display "$nested") >>"$XDRIVE_APP_DIR/output.log" 2>&1 &
XDRIVE_APP_PID=$!
xdrive_wait_for 10 nested_window "$XDRIVE_CALENDAR_TITLE" >/dev/null ||
    e2e_abort "the windows did not show on the nested server; output: $(cat "$XDRIVE_APP_DIR/output.log")"
strip=$(nested_window "$XDRIVE_MAIN_TITLE")
calendar=$(nested_window "$XDRIVE_CALENDAR_TITLE")
check_place "$strip" "1000 700" "the strip where the settings put it"
check_place "$calendar" "300 100" "the calendar where the settings put it"

DISPLAY=$nested xrandr -s 800x600 >/dev/null 2>&1 || e2e_abort "xrandr could not make the nested screen 800 x 600"
check_place "$strip" "746 576" "the strip, off the smaller screen, comes back to its corner"
check_place "$calendar" "300 100" "the calendar, still on the screen, stays"

xdrive_stop_app
e2e_end
