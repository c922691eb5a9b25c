#!/usr/bin/env bash
# The strip at zoom 2 from the settings file: twice the size, every pixel
# the picture abacino-render draws with --scale 2, dragged with the grabbed
# point kept under the pointer, the calendar twice the size too, and the
# zoom submenu taking it back to 1x and saving that; then, with no Zoom in
# the file, the zoom the X server's Xft.dpi resource asks for, unsaved.
. "$(dirname "$0")/lib.sh"
e2e_begin zoom

# Checks the strip at zoom 2 against abacino-render main --scale 2 for the
# second before and the second after the capture, buttons and all.
check_zoomed_main() {
    local label=$1 dir="$XDRIVE_TMP/check" found="" t before after deadline=$((SECONDS + 4))
    mkdir -p "$dir"
    while :; do
        before=$(date +%-H:%M:%S)
        xdrive_capture "$XDRIVE_MAIN" "$dir/actual.png"
        after=$(date +%-H:%M:%S)
        for t in "$before" "$after"; do
            "$ABACINO_RENDER" main --cells 9 --rows 1 --time "$t" --scale 2 --out "$dir/expected.png" ||
                e2e_abort "abacino-render failed"
            found=$(e2e_difference "$dir/actual.png" "$dir/expected.png" "$dir/diff.png")
            if [ "$found" = 0 ]; then
                e2e_ok "$label: matches abacino-render main --cells 9 --rows 1 --time $t --scale 2"
                return 0
            fi
        done
        [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.2
    done
    e2e_keep_failure "$label" "$dir/actual.png" "$dir/expected.png" "$dir/diff.png" "$found"
}

e2e_start_app $'[Calc]\nZoom=2\n'
ini="$XDRIVE_APP_DIR/abacino.ini"
e2e_check_geometry "$XDRIVE_MAIN" "200 200 108 24" "Zoom=2 doubles the strip"
check_zoomed_main "the strip at zoom 2"

# Grabbed 60 across and 12 down, the window keeps that point under the
# pointer wherever the drag ends.
xdrive_drag 1 260 212 57 33
e2e_check_geometry "$XDRIVE_MAIN" "257 233 108 24" "a drag at zoom 2 by 57,33"
xdrive_drag 1 317 245 -101 -20
e2e_check_geometry "$XDRIVE_MAIN" "156 213 108 24" "a second drag at zoom 2 by -101,-20"
check_zoomed_main "the strip after the drags"

# The calendar button is the lower half of cell 0, 12 x 12 at y 12.
sleep 1
xdrive_click_in "$XDRIVE_MAIN" 5 18
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the calendar button at zoom 2 did not show the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "250 250 240 168" "the calendar at zoom 2"
# Its close button, 48 x 24 at 192, 144.
xdrive_click_in "$cal" 210 156
xdrive_wait_for 3 xdrive_is_hidden "$cal" && e2e_ok "the close button at zoom 2 closes the calendar" ||
    e2e_fail "a click on the close button at zoom 2 left the calendar shown"

e2e_choose 170 219 "zoom" "1x"
e2e_check_geometry "$XDRIVE_MAIN" "156 213 54 12" "\"1x\" from the zoom submenu"
e2e_choose 170 219 "save settings"
expected=$'[Calc]\nZoom=1\nLeft=156\nTop=213\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=250\nCalTop=250'
if xdrive_wait_for 3 grep -q Left "$ini" && [ "$(cat "$ini")" = "$expected" ]; then
    e2e_ok "\"save settings\" keeps the Zoom line with the zoom chosen"
else
    e2e_fail "\"save settings\" wrote '$(cat "$ini" 2>/dev/null)', expected '$expected'"
fi
xdrive_stop_app

# The resource database as xrdb leaves it on the screen's root window; the
# program reads it once, when it opens the display.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.antialias:\t1\nXft.dpi:\t200\n'
e2e_start_app
ini="$XDRIVE_APP_DIR/abacino.ini"
e2e_check_geometry "$XDRIVE_MAIN" "200 200 108 24" "Xft.dpi 200 without a Zoom key gives zoom 2"
# Let the first tick place the calendar at its default place.
sleep 1.5
e2e_choose 230 212 "save settings"
expected=$'[Calc]\nLeft=200\nTop=200\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=250\nCalTop=250'
if xdrive_wait_for 3 test -s "$ini" && [ "$(cat "$ini")" = "$expected" ]; then
    e2e_ok "the zoom Xft.dpi gave is not saved"
else
    e2e_fail "\"save settings\" wrote '$(cat "$ini" 2>/dev/null)', expected '$expected'"
fi

e2e_end
