#!/usr/bin/env bash
# The file dialog after "L", the desktop's (GTK's where it is installed) and
# FLTK's own: the clock keeps ticking while it is open, and cancelling it
# changes nothing.
. "$(dirname "$0")/lib.sh"
e2e_begin file_dialog_ticks

# The main window sits at the top left, clear of the dialog, which GTK opens
# in the middle of the screen and FLTK at the pointer, bottom right.
settings=$'[Calc]\nLeft=60\nTop=60\nHeight=24\n'

check_dialog() {
    local which=$1
    e2e_start_app "$settings"
    xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
    xdrive_type "12"
    e2e_check_main "12" 9 2 "before the dialog"
    xdrive_move_pointer 1000 800
    xdrive_key L
    xdrive_wait_for 5 e2e_file_dialog_shown || e2e_abort "\"L\" opened no file dialog"
    dialog=$(xdrive_active)
    e2e_log "# the file dialog is \"$(xdrive_title "$dialog")\""
    # Long enough for a stopped clock to show a stale second.
    sleep 1.5
    e2e_check_main "12" 9 2 "the clock keeps ticking while $which file dialog is open"
    xdrive_key Escape
    xdrive_wait_for 3 xdrive_is_hidden "$dialog" || e2e_abort "Escape did not close the file dialog"
    xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
    xdrive_type "3"
    e2e_check_main "123" 9 2 "after cancelling $which dialog, the same sheet and the same number"

    xdrive_stop_app
}

# First the desktop's dialog, then FLTK's own.
check_dialog "the desktop's"
e2e_use_fltk_file_dialog
check_dialog "FLTK's"

e2e_end
