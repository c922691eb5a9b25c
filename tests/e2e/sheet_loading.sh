#!/usr/bin/env bash
# "L" and the file dialog on the real program: a text file brings the error
# report, under which the clock keeps ticking, and the program carries on; a
# BMP sheet changes the calculator row at once and the clock row within a
# second, and the calendar at its next opening.
. "$(dirname "$0")/lib.sh"
e2e_begin sheet_loading

# The main window sits at the top left, clear of the dialogs: GTK's file
# dialog opens in the middle of the screen, FLTK's and the message box at the
# pointer, which waits at the bottom right.
settings=$'[Calc]\nLeft=60\nTop=60\nHeight=24\n'

# FLTK's own dialog takes a typed name as typed.
e2e_use_fltk_file_dialog
e2e_start_app "$settings"
notes="$XDRIVE_APP_DIR/notes.txt"
sheet="$XDRIVE_APP_DIR/lcd.bmp"
echo "Not a picture at all." >"$notes"
"$ABACINO_RENDER" sheet --style lcd --out "$sheet" || e2e_abort "abacino-render could not write the LCD sheet"
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_type "12"
e2e_check_main "12" 9 2 "before loading"

# A text file: the error report, titled "Abacino", naming the file.
xdrive_move_pointer 1000 800
xdrive_key L
e2e_type_into_file_dialog "$notes"
if xdrive_wait_for 5 xdrive_message_box; then
    box=$(xdrive_message_box)
    e2e_ok "a text file brings a box titled \"Abacino\""
    e2e_check_box_text "$box" "$notes" "the error report"
    sleep 1.5
    e2e_check_main "12" 9 2 "the clock keeps ticking under the error report"
    e2e_click_box_ok "$box"
    xdrive_wait_for 3 xdrive_is_hidden "$box" && e2e_ok "OK closes the error report" || e2e_fail "OK left the error report open"
else
    e2e_fail "a text file brought no error report"
fi
kill -0 "$XDRIVE_APP_PID" 2>/dev/null || e2e_abort "the program ended after the error report"
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_type "+3="
e2e_check_main "12+3=" 9 2 "after the error report the program ticks and answers keys"

# The LCD sheet: light green grounds and dark ink in place of the built-in
# colours; cell 0 of the clock row stays under the buttons.
xdrive_move_pointer 1000 800
xdrive_key L
e2e_type_into_file_dialog "$sheet"
# The minus bar and the decimal dot are drawn in white whatever the sheet.
calcColours=$'#1C2C1C\n#96B068\n#FFFFFF'
clockColours=$'#1C2C1C\n#B0C680'
e2e_check_colours "$XDRIVE_MAIN" "54x12+0+12" "$calcColours" 1 "the calculator row shows the new sheet at once"
e2e_check_colours "$XDRIVE_MAIN" "48x12+6+0" "$clockColours" 2 "the clock row shows the new sheet within a second"

# The calendar takes the sheet in use when it opens.
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_key d
if xdrive_wait_for 5 xdrive_calendar; then
    cal=$(xdrive_calendar)
    e2e_check_colours "$cal" "42x10+0+1" "$clockColours" 2 "the calendar's header is drawn from the new sheet"
else
    e2e_fail "\"d\" did not show the calendar"
fi

e2e_end
