#!/usr/bin/env bash
# Both windows on every workspace: the hints the window manager is asked for,
# and, after switching workspaces, the strip and the calendar still on screen,
# still taking keys and drags, the strip still above an ordinary window.
. "$(dirname "$0")/lib.sh"
e2e_begin every_workspace

hexId() { printf '0x%x' "$1"; }

# EWMH's desktop number for "every desktop", as xprop prints it.
EVERY_DESKTOP=4294967295

on_every_desktop() { xprop -id "$1" _NET_WM_DESKTOP | grep -q "= $EVERY_DESKTOP\$"; }

check_hints() {
    local id=$1 label=$2
    if xdrive_wait_for 3 on_every_desktop "$id"; then
        e2e_ok "$label is on every desktop (_NET_WM_DESKTOP $EVERY_DESKTOP)"
    else
        e2e_fail "$label: $(xprop -id "$id" _NET_WM_DESKTOP), expected $EVERY_DESKTOP"
    fi
    local type
    type=$(xprop -id "$id" _NET_WM_WINDOW_TYPE)
    if [ "${type##*= }" = _NET_WM_WINDOW_TYPE_NORMAL ]; then
        e2e_ok "$label is an ordinary window (_NET_WM_WINDOW_TYPE_NORMAL)"
    else
        e2e_fail "$label: $type, expected _NET_WM_WINDOW_TYPE_NORMAL alone"
    fi
    # A manager that knows the sticky state shows it in the window's state;
    # openbox keeps "every desktop" in _NET_WM_DESKTOP alone.
    if xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_STICKY; then
        if xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_STICKY; then
            e2e_ok "$label has _NET_WM_STATE_STICKY"
        else
            e2e_fail "$label lacks _NET_WM_STATE_STICKY: $(xprop -id "$id" _NET_WM_STATE)"
        fi
    fi
}

desktop_is() { [ "$(xdotool get_desktop)" = "$1" ]; }

switch_to() {
    xdotool set_desktop "$1"
    if xdrive_wait_for 3 desktop_is "$1"; then
        e2e_ok "switched to desktop $1"
    else
        e2e_abort "desktop $1 did not become current ($(xdotool get_desktop))"
    fi
}

check_viewable() {
    if xdrive_wait_for 3 xdrive_is_viewable "$1"; then
        e2e_ok "$2"
    else
        e2e_fail "$2: the window is not viewable"
    fi
}

# The main window's place in the stacking order, bottom to top, against
# another window's: true when the main window lies above it.
main_above() {
    local stacking mainAt="" otherAt="" i=0 id
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    for id in $stacking; do
        [ "$id" = "$(hexId "$XDRIVE_MAIN")" ] && mainAt=$i
        [ "$id" = "$(hexId "$1")" ] && otherAt=$i
        i=$((i + 1))
    done
    [ -n "$mainAt" ] && [ -n "$otherAt" ] && [ "$mainAt" -gt "$otherAt" ]
}

desktop_count_is_enough() { [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS | sed 's/.*= //')" -ge 3 ]; }
desktop_count_is_enough 2>/dev/null || xdotool set_num_desktops 4
xdrive_wait_for 3 desktop_count_is_enough ||
    e2e_abort "openbox has fewer than 3 desktops: $(xprop -root _NET_NUMBER_OF_DESKTOPS)"

e2e_start_app "[Calc]
Left=200
Top=200
Width=9
Height=24
CalDisp=1
CalLeft=400
CalTop=300
"
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the saved settings did not open the calendar"
cal=$(xdrive_calendar)
check_hints "$XDRIVE_MAIN" "the main window"
check_hints "$cal" "the calendar window"
xprop -id "$XDRIVE_MAIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE &&
    e2e_ok "the main window keeps _NET_WM_STATE_ABOVE" ||
    e2e_fail "the main window lost _NET_WM_STATE_ABOVE: $(xprop -id "$XDRIVE_MAIN" _NET_WM_STATE)"

switch_to 1
check_viewable "$XDRIVE_MAIN" "the main window is shown on desktop 1"
check_viewable "$cal" "the calendar is shown on desktop 1"
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "the main window in its place on desktop 1"
e2e_check_main "" 9 2 "the strip on desktop 1"
e2e_check_calendar "$cal" "$(date +%Y-%m)" "the calendar on desktop 1"

# Keys: a click on the clock row gives the strip the keyboard.
xdrive_click_in "$XDRIVE_MAIN" 30 6
xdotool type --delay 40 "12+30="
e2e_check_main "12+30=" 9 2 "keys typed on desktop 1 reach the calculator"
# The calendar hands its keys to the calculator on this desktop as well.
xdrive_click_in "$cal" 100 40
xdotool type --delay 40 "*2="
e2e_check_main "12+30=*2=" 9 2 "keys typed into the calendar on desktop 1 reach the calculator"

# An ordinary window of this desktop, over the strip and active, stays below it.
"$ABACINO_TEXT_PROBE" "An ordinary window on desktop 1 that lies over the strip" &
XDRIVE_HELPER_PIDS="$XDRIVE_HELPER_PIDS $!"
xdrive_wait_for 5 xdotool search --onlyvisible --name '^abacino-e2e-text$' || e2e_abort "the ordinary window did not appear"
other=$(xdotool search --onlyvisible --name '^abacino-e2e-text$' | head -n1)
xdotool windowmove "$other" 190 195
xdotool windowactivate "$other" 2>/dev/null
sleep 0.3
if xdrive_wait_for 3 main_above "$other"; then
    e2e_ok "the main window stacks above the active ordinary window on desktop 1"
else
    e2e_fail "stacking bottom to top is '$(xprop -root _NET_CLIENT_LIST_STACKING)': main $(hexId "$XDRIVE_MAIN") should come after $(hexId "$other")"
fi
e2e_check_main "12+30=*2=" 9 2 "the strip seen whole over the ordinary window"

# Dragging on desktop 1 moves the one window that every desktop shows.
xdrive_drag 1 230 206 40 30
e2e_check_geometry "$XDRIVE_MAIN" "240 230 54 24" "a drag on desktop 1 moves the strip"

switch_to 2
check_viewable "$XDRIVE_MAIN" "the main window is shown on desktop 2"
e2e_check_geometry "$XDRIVE_MAIN" "240 230 54 24" "the strip on desktop 2 where the drag left it"
if xdrive_is_viewable "$other"; then
    e2e_fail "the ordinary window of desktop 1 is shown on desktop 2 as well"
else
    e2e_ok "the ordinary window stays behind on desktop 1"
fi

# The calendar closed and opened again on desktop 2 is a new mapping of its
# window, which must again go to every desktop.
xdrive_click_in "$XDRIVE_MAIN" 30 6
xdotool key d
xdrive_wait_for 3 xdrive_is_hidden "$cal" && e2e_ok "\"d\" closes the calendar" || e2e_fail "\"d\" left the calendar open"
xdotool key d
xdrive_wait_for 5 xdrive_calendar || e2e_abort "\"d\" did not open the calendar again"
cal=$(xdrive_calendar)
check_hints "$cal" "the calendar opened again on desktop 2"
switch_to 0
check_viewable "$cal" "the calendar opened on desktop 2 is shown on desktop 0"
check_viewable "$XDRIVE_MAIN" "the main window is shown on desktop 0"
e2e_check_main "12+30=*2=" 9 2 "the strip back on desktop 0"

e2e_end
