#!/usr/bin/env bash
# Places partly off the screen, with at least a whole glyph cell on it, are
# kept exactly as the settings file gives them or a drag leaves them, for
# both windows and at every showing of the calendar; "save settings" then
# writes them back unchanged. A window with less than a cell on the screen
# is brought to the nearest place wholly on it. The screen is 1280 x 1024.
. "$(dirname "$0")/lib.sh"
e2e_begin places_off_screen

# Chooses "save settings" at screen point X Y and checks that the settings
# file then holds exactly TEXT. A save writes a new file and renames it into
# place, so the file's inode tells when it has been written.
save_and_check() {
    local x=$1 y=$2 want=$3 label=$4 ini="$XDRIVE_APP_DIR/abacino.ini" inode
    inode=$(stat -c %i "$ini")
    e2e_choose "$x" "$y" "save settings"
    xdrive_wait_for 3 test "$(stat -c %i "$ini")" != "$inode" || e2e_fail "$label: the file was not written"
    if [ "$(cat "$ini")" = "$want" ]; then
        e2e_ok "$label"
    else
        e2e_fail "$label: the file holds '$(cat "$ini")', expected '$want'"
    fi
}

# Left and above the screen, and the calendar beyond its right and bottom.
settings=$'[Calc]\nLeft=-25\nTop=-2\nWidth=9\nHeight=24\nCalDisp=1\nCalLeft=1250\nCalTop=990'
e2e_start_app "$settings"
e2e_check_geometry "$XDRIVE_MAIN" "-25 -2 54 24" "the strip at Left=-25, Top=-2"
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the saved settings did not open the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "1250 990 120 84" "the calendar at CalLeft=1250, CalTop=990"

# Dragged back onto the screen, then off its left edge, closed and shown
# again: it comes back where it was left.
xdrive_drag 1 1260 1000 -1000 -600
e2e_check_geometry "$cal" "250 390 120 84" "the calendar dragged onto the screen"
xdrive_drag 1 300 420 -270 0
e2e_check_geometry "$cal" "-20 390 120 84" "the calendar dragged to the left of the screen"
xdrive_click_in "$cal" 108 78
xdrive_wait_for 3 xdrive_is_hidden "$cal" || e2e_fail "\"close\" did not hide the calendar"
xdotool mousemove 10 5 click 1
xdotool key d
xdrive_wait_for 5 xdrive_calendar || e2e_abort "\"d\" did not show the calendar again"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "-20 390 120 84" "the calendar shown again"
e2e_check_geometry "$XDRIVE_MAIN" "-25 -2 54 24" "the strip stays at -25,-2"

save_and_check 10 5 "${settings/CalLeft=1250?CalTop=990/CalLeft=-20$'\n'CalTop=390}" \
    "\"save settings\" writes the places off the screen unchanged"
xdrive_stop_app

# Beyond the right and bottom edges, and the calendar above the screen.
settings=$'[Calc]\nLeft=1270\nTop=1010\nWidth=9\nHeight=24\nCalDisp=1\nCalLeft=1200\nCalTop=-30'
e2e_start_app "$settings"
e2e_check_geometry "$XDRIVE_MAIN" "1270 1010 54 24" "the strip at Left=1270, Top=1010"
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the saved settings did not open the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "1200 -30 120 84" "the calendar at CalLeft=1200, CalTop=-30"
save_and_check 1275 1020 "$settings" \
    "\"save settings\" writes the places beyond the edges unchanged"
xdrive_stop_app

# Out of reach: 5 x 1 pixels of the strip in view, the calendar far beyond
# the right edge. Both come back to the nearest place wholly on the screen.
settings=$'[Calc]\nLeft=1275\nTop=1023\nWidth=9\nHeight=24\nCalDisp=1\nCalLeft=5000\nCalTop=5000'
e2e_start_app "$settings"
e2e_check_geometry "$XDRIVE_MAIN" "1226 1000 54 24" "the strip at Left=1275, Top=1023 is brought onto the screen"
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the saved settings did not open the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "1160 940 120 84" "the calendar at CalLeft=5000, CalTop=5000 is brought onto the screen"

e2e_end
