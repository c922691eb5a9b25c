#!/usr/bin/env bash
# The strip, its calculator row shown, maps only the shared libraries the
# X connection itself needs: not the maths library, Xext, Xrender, RandR,
# Xinerama, nor the font libraries, which the program opens on their first
# call or answers itself, also after ticks and a key. With the calendar
# shown, whose buttons draw text, the font libraries come (with Xrender and
# the maths library, which they need) and still none of Xext, RandR and
# Xinerama. Once the menu and a message box have been drawn, which open
# what they use, the program still works.
. "$(dirname "$0")/lib.sh"
e2e_begin shared_libraries

# The libraries the process has mapped, one base name a line.
mapped() { grep -oE '/[^ ]+\.so[.0-9]*$' "/proc/$XDRIVE_APP_PID/maps" | sed 's|.*/||' | sort -u; }
check_unmapped() { # what, library stems...
    local what=$1 stem found
    shift
    for stem in "$@"; do
        found=$(mapped | grep -E "^$stem\.so" | head -n1)
        [ -z "$found" ] && e2e_ok "$what: $stem not mapped" || e2e_fail "$what: $found is mapped"
    done
}

e2e_start_app $'[Calc]\nLeft=200\nTop=200\nHeight=24\nCalDisp=0\n'
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "the strip with its calculator row"
# Two ticks and a key typed into the readout.
sleep 2.2
xdrive_click_in "$XDRIVE_MAIN" 10 18
xdrive_type "12+3"
sleep 0.5
e2e_log "mapped: $(mapped | tr '\n' ' ')"
check_unmapped "the strip" libm libXext libXrender libXrandr libXinerama libXft libfontconfig libfreetype libXcursor libXfixes
xdrive_stop_app

e2e_start_app $'[Calc]\nLeft=200\nTop=200\nHeight=24\nCalDisp=1\nCalLeft=300\nCalTop=300\n'
xdrive_wait_for 5 xdrive_calendar >/dev/null || e2e_abort "the calendar did not show"
sleep 2.2
e2e_log "mapped with the calendar: $(mapped | tr '\n' ' ')"
check_unmapped "with the calendar" libXext libXrandr libXinerama libXcursor libXfixes

e2e_choose 230 206 "about..."
if xdrive_wait_for 5 xdrive_message_box; then
    box=$(xdrive_message_box)
    e2e_check_box_text "$box" "Abacino Version 0.50" "the About box, drawn with the libraries opened late"
    e2e_click_box_ok "$box"
    xdrive_wait_for 3 xdrive_is_hidden "$box" && e2e_ok "OK closes the About box" || e2e_fail "OK left the About box open"
else
    e2e_fail "\"about...\" opened no box"
fi
e2e_log "mapped after the menu and the box: $(mapped | tr '\n' ' ')"
e2e_choose 230 206 "show calc"
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "after the menu and the box, \"show calc\" still hides the row"
xdrive_alive && e2e_ok "the program still runs" || e2e_fail "the program ended"
xdrive_stop_app
e2e_end
