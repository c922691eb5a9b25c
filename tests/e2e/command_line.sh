#!/usr/bin/env bash
# The real program's command line on an X server: --settings makes a second
# copy with a layout of its own, read from and saved to that file alone, and
# -display puts the windows on the display it names whatever DISPLAY says.
. "$(dirname "$0")/lib.sh"
e2e_begin command_line

# Starts the copy made by e2e_start_app with ARGS and a DISPLAY that names
# no server, so that only -display can reach the test's own; waits for a
# main window whose id is not in the list SKIP, sets XDRIVE_MAIN and XDRIVE_APP_PID.
start_with() {
    local skip=$1
    shift
    (cd "$XDRIVE_APP_DIR" && DISPLAY=:4242 exec ./abacino "$@") >>"$XDRIVE_APP_DIR/output.log" 2>&1 &
    XDRIVE_APP_PID=$!
    XDRIVE_HELPER_PIDS="$XDRIVE_HELPER_PIDS $XDRIVE_APP_PID"
    XDRIVE_MAIN=""
    local i id
    for i in $(seq 1 100); do
        for id in $(xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null); do
            case " $skip " in *" $id "*) ;; *) XDRIVE_MAIN=$id ;; esac
        done
        [ -n "$XDRIVE_MAIN" ] && return 0
        kill -0 "$XDRIVE_APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    e2e_abort "abacino $* showed no window; its output: $(cat "$XDRIVE_APP_DIR/output.log")"
}

# The first copy, with the usual settings file beside the program.
e2e_start_app "[Calc]
Left=200
Top=200
"
first=$XDRIVE_MAIN
firstPid=$XDRIVE_APP_PID
XDRIVE_HELPER_PIDS="$XDRIVE_HELPER_PIDS $firstPid"
beside="$XDRIVE_APP_DIR/abacino.ini"
besideBefore=$(cat "$beside")

# The second copy, with its own file in another folder.
mkdir -p "$XDRIVE_TMP/second"
second="$XDRIVE_TMP/second/layout.ini"
printf '[Calc]\nLeft=400\nTop=300\nWidth=11\nHeight=24\n' >"$second"
start_with "$first" -display "$DISPLAY" --settings "$second"
e2e_ok "-display $DISPLAY opens that display while DISPLAY names :4242"
e2e_check_geometry "$XDRIVE_MAIN" "400 300 66 24" "the second copy takes its place from --settings"
e2e_check_geometry "$first" "200 200 54 12" "the first copy stays where its own file put it"

xdrive_drag 1 430 306 50 20
e2e_check_geometry "$XDRIVE_MAIN" "450 320 66 24" "the second copy dragged"
e2e_choose 480 326 "save settings"
if xdrive_wait_for 3 grep -qx 'Left=450' "$second"; then
    e2e_ok "\"save settings\" writes the file --settings names"
else
    e2e_fail "the --settings file after saving: $(tr '\n' ' ' <"$second")"
fi
grep -qx 'Top=320' "$second" && e2e_ok "the saved file holds the new top" || e2e_fail "Top is not 320: $(tr '\n' ' ' <"$second")"
[ "$(cat "$beside")" = "$besideBefore" ] && e2e_ok "the file beside the program is untouched" ||
    e2e_fail "the file beside the program changed: $(tr '\n' ' ' <"$beside")"
[ "$(ls "$XDRIVE_TMP/second")" = layout.ini ] && e2e_ok "nothing else was written beside the --settings file" ||
    e2e_fail "the --settings folder holds $(ls "$XDRIVE_TMP/second" | tr '\n' ' ')"

e2e_choose 480 326 "exit"
xdrive_wait_app_exit && [ "$XDRIVE_APP_STATUS" = 0 ] && e2e_ok "\"exit\" ends the second copy with status 0" ||
    e2e_fail "\"exit\" did not end the second copy with status 0 (status $XDRIVE_APP_STATUS)"
XDRIVE_APP_PID=$firstPid
xdrive_is_viewable "$first" && e2e_ok "the first copy runs on" || e2e_fail "the first copy went with the second"

# The next start with the same file comes back where the second copy was saved.
start_with "$first" --display "$DISPLAY" --settings="$second"
e2e_check_geometry "$XDRIVE_MAIN" "450 320 66 24" "a new start with --settings= comes back at the saved place"

e2e_end
