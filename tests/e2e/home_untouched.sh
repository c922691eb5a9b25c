#!/usr/bin/env bash
# The program writes nothing of its own accord: starting, ticking, typing,
# showing the calendar and loading a sheet through the file dialog leave the
# home folder and the program's folder as they were, "save settings" writes
# the settings file and nothing else, "exit" writes nothing at all, and nor
# does the box that reports an unreadable settings file at start-up.
. "$(dirname "$0")/lib.sh"
e2e_begin home_untouched

# Lists every file and folder under FOLDER with its size, time and inode,
# leaving out the program's output, which the test collects, and the window
# manager's log, which openbox keeps in the same home.
snapshot() {
    find "$1" -mindepth 1 ! -name output.log ! -path "$HOME/.cache" ! -path "$HOME/.cache/openbox*" \
        -printf '%P %y %s %T@ %i\n' | sort
}

check_unchanged() {
    local before=$1 folder=$2 label=$3 now
    now=$(snapshot "$folder")
    if [ "$now" = "$before" ]; then
        e2e_ok "$label"
    else
        e2e_fail "$label: $(diff <(echo "$before") <(echo "$now") | grep '^[<>]' | tr '\n' ';')"
    fi
}

e2e_start_app $'[Calc]\nLeft=60\nTop=60\nHeight=24\n'
ini="$XDRIVE_APP_DIR/abacino.ini"
sheet="$XDRIVE_APP_DIR/lcd.bmp"
"$ABACINO_RENDER" sheet --style lcd --out "$sheet" || e2e_abort "abacino-render could not write the LCD sheet"
home=$(snapshot "$HOME")
folder=$(snapshot "$XDRIVE_APP_DIR")
[ -z "$home" ] || e2e_fail "the program wrote in the home folder as it started: $home"

sleep 1.5
xdrive_click_in "$XDRIVE_MAIN" 30 6
xdotool type --delay 40 "12+3="
e2e_check_main "12+3=" 9 2 "ticking and typing"
xdotool mousemove 1000 800
xdotool key L
e2e_type_into_file_dialog "$sheet"
e2e_check_colours "$XDRIVE_MAIN" "48x12+6+0" $'#1C2C1C\n#B0C680' 2 "the sheet loaded through the file dialog"
xdrive_click_in "$XDRIVE_MAIN" 30 6
xdotool key d
xdrive_wait_for 5 xdrive_calendar || e2e_fail "\"d\" did not show the calendar"
check_unchanged "$home" "$HOME" "starting, ticking, typing, the calendar and the file dialog write nothing in the home folder"
check_unchanged "$folder" "$XDRIVE_APP_DIR" "nor in the program's folder"

e2e_choose 90 66 "save settings"
xdrive_wait_for 3 test -s "$ini" || e2e_fail "\"save settings\" wrote no settings file"
check_unchanged "$home" "$HOME" "\"save settings\" writes nothing in the home folder"
saved=$(snapshot "$XDRIVE_APP_DIR")
changed=$(diff <(echo "$folder") <(echo "$saved") | grep '^>' | awk '{ print $2 }' | sort -u)
if [ "$changed" = "abacino.ini" ] && ! diff <(echo "$folder") <(echo "$saved") | grep '^<' | grep -vq '^< abacino.ini '; then
    e2e_ok "\"save settings\" writes the settings file and nothing else"
else
    e2e_fail "\"save settings\" changed $(diff <(echo "$folder") <(echo "$saved") | grep '^[<>]' | tr '\n' ';')"
fi

e2e_choose 90 66 "exit"
xdrive_wait_app_exit || e2e_fail "\"exit\" did not end the program"
check_unchanged "$home" "$HOME" "\"exit\" writes nothing in the home folder"
check_unchanged "$saved" "$XDRIVE_APP_DIR" "nor in the program's folder"

# A settings file that cannot be read is reported in a box before the strip
# shows, the first thing FLTK draws: it writes nothing in the home folder
# either.
xdrive_copy_app "$ABACINO_BIN"
mkdir "$XDRIVE_APP_DIR/abacino.ini"
xdrive_launch 10 || e2e_abort "neither a box nor the strip appeared with a settings file that is a folder"
box=$XDRIVE_MAIN
[ "$(xdrive_geometry "$box" | awk '{ print $3 }')" != 54 ] || e2e_fail "the strip showed instead of the box"
sleep 0.5
check_unchanged "$home" "$HOME" "the box at start-up writes nothing in the home folder"
e2e_click_box_ok "$box"
xdrive_wait_for 5 xdrive_main_shown_or_ended
xdrive_stop_app

e2e_end
