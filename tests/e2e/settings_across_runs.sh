#!/usr/bin/env bash
# Settings across runs: move both windows, widen, show the calculator row and
# the calendar, "save settings", "exit", start again: everything comes back,
# the calendar about a second after start-up; hand-written lines survive.
. "$(dirname "$0")/lib.sh"
e2e_begin settings_across_runs

handLines=$'; notes kept by hand\n[Other]\nColour=green'
e2e_start_app "$handLines"$'\n'
ini="$XDRIVE_APP_DIR/abacino.ini"
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "no [Calc] section: the default place"
# Let the first tick place the calendar at its default place.
sleep 1.5

xdrive_drag 1 230 206 100 50
e2e_check_geometry "$XDRIVE_MAIN" "300 250 54 12" "main window dragged"
e2e_choose 330 256 "calc width" 12
e2e_choose 330 256 "show calc"
e2e_check_geometry "$XDRIVE_MAIN" "300 250 78 24" "widened, with the calculator row"
e2e_choose 330 256 "show calendar"
xdrive_wait_for 5 xdrive_calendar || e2e_abort "\"show calendar\" did not show the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "250 250 120 84" "calendar shown at its default place"
xdrive_drag 1 260 300 400 200
e2e_check_geometry "$cal" "650 450 120 84" "calendar dragged"

e2e_choose 330 256 "save settings"
xdrive_wait_for 3 grep -q '^\[Calc\]' "$ini" || e2e_fail "\"save settings\" wrote no [Calc] section"
e2e_choose 330 256 "exit"
xdrive_wait_app_exit && [ "$XDRIVE_APP_STATUS" = 0 ] && e2e_ok "\"exit\" ends the first run with status 0" ||
    e2e_fail "\"exit\" did not end the first run with status 0 (status $XDRIVE_APP_STATUS)"

# The hand-written lines come first, unchanged; the [Calc] section holds the
# seven keys in their order.
if [ "$(head -n 3 "$ini")" = "$handLines" ]; then
    e2e_ok "the comment and the [Other] section survive the save unchanged"
else
    e2e_fail "the hand-written lines changed: the file begins '$(head -n 3 "$ini")'"
fi
calcLines=$(sed -n '/^\[Calc\]$/,/^\[/p' "$ini" | grep -v '^\[' | grep -v '^$')
wantLines=$'Left=300\nTop=250\nWidth=13\nHeight=24\nCalDisp=1\nCalLeft=650\nCalTop=450'
if [ "$calcLines" = "$wantLines" ]; then
    e2e_ok "the [Calc] section holds the seven keys"
else
    e2e_fail "the [Calc] section holds '$calcLines', expected '$wantLines'"
fi
cp "$ini" "$XDRIVE_TMP/saved.ini"

# Second run from the same copy.
e2e_launch_copy
if [ -z "$(xdrive_calendar)" ]; then
    e2e_ok "the calendar waits for the first tick"
else
    e2e_fail "the calendar was shown before the first tick"
fi
e2e_check_geometry "$XDRIVE_MAIN" "300 250 78 24" "main window back where it was, wide, with both rows"
e2e_check_main "" 13 2 "main window picture in the second run"
if xdrive_wait_for 3 xdrive_calendar; then
    cal=$(xdrive_calendar)
    e2e_ok "the first tick opens the calendar"
    e2e_check_geometry "$cal" "650 450 120 84" "calendar back where it was"
    e2e_check_calendar "$cal" "$(date +%Y-%m)" "calendar picture in the second run"
else
    e2e_fail "the calendar did not open within three seconds of start-up"
fi

e2e_choose 330 256 "exit"
xdrive_wait_app_exit && [ "$XDRIVE_APP_STATUS" = 0 ] && e2e_ok "\"exit\" ends the second run with status 0" ||
    e2e_fail "\"exit\" did not end the second run with status 0 (status $XDRIVE_APP_STATUS)"
cmp -s "$ini" "$XDRIVE_TMP/saved.ini" && e2e_ok "a run without \"save settings\" leaves the file as it was" ||
    e2e_fail "the file changed without \"save settings\": $(diff "$XDRIVE_TMP/saved.ini" "$ini")"

e2e_end
