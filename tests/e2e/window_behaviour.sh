#!/usr/bin/env bash
# The two windows as the window manager sees them: no decoration, the main
# window kept above ordinary windows and above the calendar, the calendar not;
# the main window's geometry from start-up, "c", the maroon button and the
# width items.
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
    own=$(e2e_geometry "$id" | awk '{ print $3 "x" $4 }')
    frame=$(e2e_geometry "$parent" | awk '{ print $3 "x" $4 }')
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

e2e_start_app
e2e_check_geometry "$E2E_MAIN" "200 200 54 12" "start-up without settings"
check_undecorated "$E2E_MAIN" "the main window"
if has_state_above "$E2E_MAIN"; then
    e2e_ok "the main window has _NET_WM_STATE_ABOVE"
else
    e2e_fail "the main window lacks _NET_WM_STATE_ABOVE: $(xprop -id "$E2E_MAIN" _NET_WM_STATE)"
fi

e2e_click_in "$E2E_MAIN" 30 6
xdotool key c
e2e_check_geometry "$E2E_MAIN" "200 200 54 24" "\"c\" shows the calculator row"
xdotool key c
e2e_check_geometry "$E2E_MAIN" "200 200 54 12" "\"c\" again hides it"
# CalcButton, the maroon one, fills the upper half of cell 0.
e2e_click_in "$E2E_MAIN" 3 3
e2e_check_geometry "$E2E_MAIN" "200 200 54 24" "the maroon button shows the calculator row"
e2e_click_in "$E2E_MAIN" 3 3
e2e_check_geometry "$E2E_MAIN" "200 200 54 12" "the maroon button hides it again"

e2e_choose 230 206 "$E2E_ITEM_WIDTH" 1
e2e_check_geometry "$E2E_MAIN" "200 200 66 12" "width \"10\""
e2e_choose 230 206 "$E2E_ITEM_WIDTH" 2
e2e_check_geometry "$E2E_MAIN" "200 200 78 12" "width \"12\""
e2e_stop_app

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
e2e_wait_for 5 e2e_calendar_id || e2e_abort "the saved settings did not open the calendar"
cal=$(e2e_calendar_id)
e2e_check_geometry "$cal" "230 210 120 84" "calendar at its saved place"
check_undecorated "$cal" "the calendar window"
if has_state_above "$cal"; then
    e2e_fail "the calendar window should be an ordinary window, but has _NET_WM_STATE_ABOVE"
else
    e2e_ok "the calendar window is not kept above"
fi

# Clicking the calendar makes it the active window; the main window must
# still be on top where the two overlap.
e2e_click_in "$cal" 100 40
sleep 0.3
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
mainAt="" calAt="" i=0
for id in $stacking; do
    [ "$id" = "$(hexId "$E2E_MAIN")" ] && mainAt=$i
    [ "$id" = "$(hexId "$cal")" ] && calAt=$i
    i=$((i + 1))
done
if [ -n "$mainAt" ] && [ -n "$calAt" ] && [ "$mainAt" -gt "$calAt" ]; then
    e2e_ok "the main window stacks above the active calendar"
else
    e2e_fail "stacking bottom to top is '$stacking': main $(hexId "$E2E_MAIN") should come after calendar $(hexId "$cal")"
fi
e2e_check_main "" 13 2 "the main window seen whole over the calendar"

# An ordinary window moved over the strip and activated stays below it.
"$ABACINO_TEXT_PROBE" "An ordinary window that lies over the strip" &
E2E_HELPER_PIDS="$E2E_HELPER_PIDS $!"
e2e_wait_for 5 xdotool search --onlyvisible --name '^abacino-e2e-text$' || e2e_abort "the ordinary window did not appear"
other=$(xdotool search --onlyvisible --name '^abacino-e2e-text$' | head -n1)
xdotool windowmove "$other" 190 195
xdotool windowactivate "$other" 2>/dev/null
sleep 0.3
e2e_check_main "" 13 2 "the main window seen whole over an active ordinary window"

e2e_end
