#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the program as "exit" does: status 0,
# nothing saved, no temporary file left, also with a save just chosen, and
# whatever menu, dialog or box is open: nothing chosen, loaded or shown.
. "$(dirname "$0")/lib.sh"
e2e_begin exit_signals

# A large file, still below the size limit, makes the save take a while.
comments=$(printf ';%.0s a hand-written comment line of some length\n' $(seq 1 15000))
settings=$'[Calc]\nLeft=200\nTop=200\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=250\nCalTop=250\n'"$comments"

check_left_alone() {
    local what=$1
    if xdrive_wait_app_exit; then
        [ "$XDRIVE_APP_STATUS" = 0 ] && e2e_ok "$what ends the program with status 0" ||
            e2e_fail "$what ended the program with status $XDRIVE_APP_STATUS"
    else
        e2e_fail "the program still runs after $what"
        # The signals to end no longer end it.
        kill -KILL "$XDRIVE_APP_PID"
        xdrive_stop_app
    fi
    [ "$(cat "$XDRIVE_APP_DIR/abacino.ini")" = "$settings" ] && e2e_ok "$what leaves the settings file whole" ||
        e2e_fail "$what changed the settings file"
    local left
    left=$(find "$XDRIVE_APP_DIR" -name '.abacino.ini.tmp*')
    [ -z "$left" ] && e2e_ok "$what leaves no temporary file" || e2e_fail "$what left $left"
}

for signal in TERM INT HUP; do
    e2e_start_app "$settings"
    kill -"$signal" "$XDRIVE_APP_PID"
    check_left_alone "SIG$signal"
done

# The save runs to its end before the signal is acted on; what it writes
# is what the file held, so either way the file is the same, whole.
e2e_start_app "$settings"
sleep 1.2
e2e_choose 230 206 "save settings"
kill -TERM "$XDRIVE_APP_PID"
check_left_alone "SIGTERM right after \"save settings\""

# Each signal with each loop of its own open: the context menu, the file
# dialog, the About box and the box reporting a bad settings file at
# start-up. The menu's loop once showed the menu again and went on; the
# dialog's value was loaded; the start-up box ended the program with 143.
e2e_use_fltk_file_dialog

open_menu() { xdrive_open_menu 230 206 || e2e_abort "no menu opened"; }
open_file_dialog() {
    xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
    xdrive_key L
    xdrive_wait_for 5 e2e_file_dialog_shown || e2e_abort "\"L\" opened no file dialog"
}
open_about_box() {
    e2e_choose 230 206 "about..."
    xdrive_wait_for 5 xdrive_message_box >/dev/null || e2e_abort "\"about...\" opened no box"
}

for signal in TERM INT HUP; do
    for loop in menu file_dialog about_box; do
        e2e_start_app "$settings"
        "open_$loop"
        kill -"$signal" "$XDRIVE_APP_PID"
        check_left_alone "SIG$signal with the ${loop//_/ } open"
        [ -z "$(grep -l 'not a valid bitmap' "$XDRIVE_APP_DIR/output.log" 2>/dev/null)" ] ||
            e2e_fail "SIG$signal with the ${loop//_/ } open loaded a sheet"
    done
    # A settings file that is a folder is reported in a box before any
    # window shows.
    xdrive_copy_app "$ABACINO_BIN"
    mkdir "$XDRIVE_APP_DIR/abacino.ini"
    (cd "$XDRIVE_APP_DIR" && exec ./abacino) >>"$XDRIVE_APP_DIR/output.log" 2>&1 &
    XDRIVE_APP_PID=$!
    XDRIVE_MAIN=""
    xdrive_wait_for 10 xdrive_message_box >/dev/null || e2e_abort "a settings folder gave no box at start-up"
    kill -"$signal" "$XDRIVE_APP_PID"
    if xdrive_wait_app_exit; then
        [ "$XDRIVE_APP_STATUS" = 0 ] && e2e_ok "SIG$signal with the start-up box open ends with status 0" ||
            e2e_fail "SIG$signal with the start-up box open ended with status $XDRIVE_APP_STATUS"
    else
        e2e_fail "the program still runs after SIG$signal with the start-up box open"
        kill -KILL "$XDRIVE_APP_PID"
        xdrive_stop_app
    fi
    [ -d "$XDRIVE_APP_DIR/abacino.ini" ] || e2e_fail "SIG$signal with the start-up box open replaced the folder"
    [ -z "$(xdrive_visible "$XDRIVE_MAIN_TITLE")" ] || e2e_fail "a window is shown after SIG$signal at start-up"
done

e2e_end
