#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the program as "exit" does: status 0,
# nothing saved, no temporary file left, also with a save just chosen.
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

e2e_end
