#!/usr/bin/env bash
# The two windows as the window manager sees them: no decoration, the main
# window kept above ordinary windows and above the calendar, the calendar not;
# the main window's geometry from start-up, "c", the maroon button and the
# width items; both windows carry the program's icons.
. "$(dirname "$0")/lib.sh"
e2e_begin window_behaviour

hexId() { printf '0x%x' "$1"; }

# No frame: the window manager adds no extents, and the frame it reparents the
# window into is no larger than the window.
check_undecorated() {
    local id=$1 label=$2 extents hints parent
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
    hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')
    parent=$(xwininfo -id "$id" -tree | awk '/Parent window id/ { print $4 }')
    local own frame
    own=$(xdrive_geometry "$id" | awk '{ print $3 "x" $4 }')
    frame=$(xdrive_geometry "$parent" | awk '{ print $3 "x" $4 }')
    # Motif hints: flags, functions, decorations...; flag 2 says the
    # decorations field counts, and 0 there means none.
    local flags decorations
    IFS=', ' read -r flags _ decorations _ <<<"$hints"
    if [ "$extents" = "0, 0, 0, 0" ] && [ $((flags & 2)) -ne 0 ] && [ $((decorations)) -eq 0 ] && [ "$own" = "$frame" ]; then
        e2e_ok "$label has no decoration"
    else
        e2e_fail "$label is decorated: frame extents '$extents', Motif hints '$hints', window $own in a frame of $frame"
    fi
}

has_state_above() { xprop -id "$1" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE'; }

# The icons in _NET_WM_ICON, 32 and 16 pixels square, as xprop lists them.
icons_of() { xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '; }
has_icons() { [ "$(icons_of "$1")" = "Icon (32 x 32) Icon (16 x 16) " ]; }
# Every value of _NET_WM_ICON, sizes and pixels, as numbers.
icon_values() { xprop -id "$1" -notype -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON 2>/dev/null | sed 's/^[^=]*= //'; }
check_icons() {
    local id=$1 label=$2
    if xdrive_wait_for 5 has_icons "$id"; then
        e2e_ok "$label carries the icons of 32 and 16 pixels"
    else
        e2e_fail "$label lacks its icons: $(icons_of "$id")"
    fi
}

e2e_start_app
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "start-up without settings"
check_undecorated "$XDRIVE_MAIN" "the main window"
if has_state_above "$XDRIVE_MAIN"; then
    e2e_ok "the main window has _NET_WM_STATE_ABOVE"
else
    e2e_fail "the main window lacks _NET_WM_STATE_ABOVE: $(xprop -id "$XDRIVE_MAIN" _NET_WM_STATE)"
fi
check_icons "$XDRIVE_MAIN" "the main window"

xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_key c
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "\"c\" shows the calculator row"
xdrive_key c
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "\"c\" again hides it"
# CalcButton, the maroon one, fills the upper half of cell 0.
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CALC_BUTTON
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "the maroon button shows the calculator row"
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CALC_BUTTON
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "the maroon button hides it again"

e2e_choose 230 206 "calc width" 10
e2e_check_geometry "$XDRIVE_MAIN" "200 200 66 12" "width \"10\""
e2e_choose 230 206 "calc width" 12
e2e_check_geometry "$XDRIVE_MAIN" "200 200 78 12" "width \"12\""
xdrive_stop_app

# Second run: both rows, and the calendar opened by the first tick over the
# right part of the main window.
e2e_start_app "[Calc]
Left=200
Top=200
Width=13
Height=24
CalDisp=1
CalLeft=230
CalTop=210
"
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the saved settings did not open the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "230 210 120 84" "calendar at its saved place"
check_undecorated "$cal" "the calendar window"
if has_state_above "$cal"; then
    e2e_fail "the calendar window should be an ordinary window, but has _NET_WM_STATE_ABOVE"
else
    e2e_ok "the calendar window is not kept above"
fi
check_icons "$cal" "the calendar window"

# Clicking the calendar makes it the active window; the main window must
# still be on top where the two overlap.
xdrive_click_in "$cal" 100 40
sleep 0.3
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
mainAt="" calAt="" i=0
for id in $stacking; do
    [ "$id" = "$(hexId "$XDRIVE_MAIN")" ] && mainAt=$i
    [ "$id" = "$(hexId "$cal")" ] && calAt=$i
    i=$((i + 1))
done
if [ -n "$mainAt" ] && [ -n "$calAt" ] && [ "$mainAt" -gt "$calAt" ]; then
    e2e_ok "the main window stacks above the active calendar"
else
    e2e_fail "stacking bottom to top is '$stacking': main $(hexId "$XDRIVE_MAIN") should come after calendar $(hexId "$cal")"
fi
e2e_check_main "" 13 2 "the main window seen whole over the calendar"

# An ordinary window moved over the strip and activated stays below it.
"$ABACINO_TEXT_PROBE" "An ordinary window that lies over the strip" &
XDRIVE_HELPER_PIDS="$XDRIVE_HELPER_PIDS $!"
xdrive_wait_for 5 xdrive_visible abacino-e2e-text || e2e_abort "the ordinary window did not appear"
other=$(xdrive_visible abacino-e2e-text | head -n1)
xdotool windowmove "$other" 190 195
xdrive_focus "$other"
sleep 0.3
e2e_check_main "" 13 2 "the main window seen whole over an active ordinary window"

# FLTK takes a window's icons as it makes the X window, which it makes again
# at each showing after a hide: the calendar shown a second time carries the
# same pictures as the main window.
xdrive_focus "$XDRIVE_MAIN"
xdrive_key d
xdrive_wait_for 3 xdrive_is_hidden "$cal" || e2e_abort "\"d\" did not hide the calendar"
xdrive_key d
xdrive_wait_for 3 xdrive_calendar || e2e_abort "\"d\" did not show the calendar again"
cal=$(xdrive_calendar)
check_icons "$cal" "the calendar shown again"
mainIcons=$(icon_values "$XDRIVE_MAIN")
if [ -n "$mainIcons" ] && [ "$(icon_values "$cal")" = "$mainIcons" ]; then
    e2e_ok "the calendar shown again carries the main window's icons, pixel for pixel"
else
    e2e_fail "the calendar shown again carries other icons than the main window's"
fi

e2e_end
