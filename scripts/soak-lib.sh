# The steps of scripts/soak.sh: the random actions, what they count, and the
# checks; scripts/xdrive.sh starts the program and drives it. Sourced by
# soak.sh only.

SOAK_ACTIONS=0
SOAK_KEYS=0
SOAK_CLICKS=0
SOAK_DRAGS=0
SOAK_WIDTHS=0
SOAK_SAVES=0
SOAK_PAGES=0
SOAK_REPORTS=0

soak_abort() {
    echo "FAIL: $*"
    xdrive_tail_output
    exit 1
}

soak_end() {
    echo "Soak passed."
    exit 0
}

# Starts Xvfb with openbox and the program from a copy.
soak_begin() {
    local program=$1 tool
    [ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
    . "$ROOT/scripts/xdrive.sh"
    tool=$(xdrive_missing_tool Xvfb openbox xdotool xwininfo import) &&
        { echo "FAIL: $tool is not installed (./test installs it)"; exit 1; }
    xdrive_begin
    case $? in
    1) echo "SKIP: no X server can be started"; exit 77 ;;
    2) soak_abort "$(xdrive_wm_failure)" ;;
    esac
    [ "$XDRIVE_X_RESTARTS" = 0 ] ||
        echo "Note: openbox could not open the display; the X server was started afresh $XDRIVE_X_RESTARTS time(s)."
    xdrive_copy_app "$program"
    xdrive_launch 10 || soak_abort "the main window did not appear"
    # The first tick places the calendar; later drags then keep their place.
    sleep 1.5
}

# Closes every open error report with Return; prints how many it closed.
soak_close_reports() {
    local id n=0
    for _ in 1 2 3 4 5; do
        local open
        open=$(xdrive_message_boxes)
        [ -z "$open" ] && break
        for id in $open; do
            xdrive_focus "$id"
            xdrive_key --clearmodifiers Return
            n=$((n + 1))
        done
        xdrive_idle
    done
    [ -z "$(xdrive_message_boxes)" ] || soak_abort "an error report would not close"
    SOAK_REPORTS=$((SOAK_REPORTS + n))
}

# Waits a moment for an error report; succeeds when one is shown.
soak_report_appears() { xdrive_wait_for 1.5 xdrive_message_box; }

# Clicks at client point X Y of window ID, and counts the click.
soak_click_in() {
    xdrive_click_in "$@"
    SOAK_CLICKS=$((SOAK_CLICKS + 1))
}

# Gives the main window the keyboard with a click on its clock row.
soak_focus_main() {
    # shellcheck disable=SC2086
    soak_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
    xdrive_idle
}

soak_show_calc_row() {
    local h
    read -r _ _ _ h <<<"$(xdrive_geometry "$XDRIVE_MAIN")"
    if [ "$h" != 24 ]; then
        soak_focus_main
        xdrive_key c
        xdrive_idle
    fi
}

# A product that leaves the double range: its report is closed.
soak_type_overflow() {
    soak_focus_main
    xdrive_key Delete
    local i
    for i in $(seq 1 40); do xdrive_type "99999999*" 0; done
    SOAK_KEYS=$((SOAK_KEYS + 361))
    xdrive_idle
    soak_close_reports
}

soak_random_keys() {
    local keys="0123456789.+-*/=" text="" n=$((RANDOM % 30 + 1)) i
    for i in $(seq 1 "$n"); do text="$text${keys:$((RANDOM % ${#keys})):1}"; done
    soak_focus_main
    xdrive_type "$text" 1
    case $((RANDOM % 6)) in
        0) xdrive_key Return ;;
        1) xdrive_key Delete ;;
        2) xdrive_key BackSpace ;;
        3) xdrive_key Escape ;;
    esac
    SOAK_KEYS=$((SOAK_KEYS + n + 1))
    xdrive_idle
    soak_close_reports
}

# Opens the context menu on the main window's clock row and chooses the item
# LABEL; for "calc width", SUBLABEL "8", "10" or "12" from its submenu.
soak_menu() {
    local label=$1 sublabel=${2:-} point
    xdrive_close_menus
    # shellcheck disable=SC2086
    point=$(xdrive_screen_point "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW)
    SOAK_CLICKS=$((SOAK_CLICKS + 1))
    # shellcheck disable=SC2086
    xdrive_choose $point "$label" "$sublabel" || return 1
    SOAK_CLICKS=$((SOAK_CLICKS + 1))
    xdrive_idle
    xdrive_close_menus
}

soak_choose_width() {
    soak_menu "calc width" "${XDRIVE_WIDTH_ITEMS[RANDOM % 3]}" && SOAK_WIDTHS=$((SOAK_WIDTHS + 1))
}

# Saves the settings and checks that the file holds the section and each of
# the seven keys once.
soak_save_settings() {
    soak_menu "save settings" || return 0
    soak_close_reports
    local ini="$XDRIVE_APP_DIR/abacino.ini" key
    [ -f "$ini" ] || soak_abort "\"save settings\" wrote no file"
    grep -qx '\[Calc\]' "$ini" || soak_abort "the saved file has no [Calc]: $(cat "$ini")"
    for key in Left Top Width Height CalDisp CalLeft CalTop; do
        [ "$(grep -c "^$key=-\?[0-9]\+$" "$ini")" = 1 ] || soak_abort "the saved file lacks $key once: $(cat "$ini")"
    done
    SOAK_SAVES=$((SOAK_SAVES + 1))
}

soak_toggle_calendar() {
    # shellcheck disable=SC2086
    soak_click_in "$XDRIVE_MAIN" $XDRIVE_CALENDAR_BUTTON
    xdrive_idle
    soak_close_reports
}

# The calendar window's id, shown by its button when it is closed.
soak_open_calendar() {
    if ! xdrive_calendar; then
        soak_toggle_calendar
        xdrive_wait_for 1.5 xdrive_calendar && xdrive_calendar
    fi
    return 0
}

# The point of the calendar's button "prev" or "next".
soak_button() { [ "$1" = prev ] && echo "$XDRIVE_CALENDAR_PREV" || echo "$XDRIVE_CALENDAR_NEXT"; }

# Some hundreds of months back or forward at full speed.
soak_page_calendar_burst() {
    local cal button n
    cal=$(soak_open_calendar)
    [ -n "$cal" ] || return 0
    button=$([ $((RANDOM % 2)) = 0 ] && echo prev || echo next)
    n=$((RANDOM % 1000 + 1))
    # shellcheck disable=SC2046
    xdrive_click_in "$cal" $(soak_button "$button") 1 "$n"
    SOAK_PAGES=$((SOAK_PAGES + n))
    SOAK_CLICKS=$((SOAK_CLICKS + n))
    xdrive_idle
    soak_close_reports
}

# Pages from today's month in DIRECTION (prev or next) at full speed until
# the calendar leaves the years 1 to 9999 and reports it, some months
# further (before the year 1 that wraps round to 65535), then shows the
# calendar afresh, which brings it back to today's month. Bursts of clicks
# at full speed lose some on the way (the figures say how many), so the
# bursts go on until the first report instead of counting months; once a
# report is up, the OK button lies under the pointer, so the clicks left in
# the burst close a report and page one month further by turns.
soak_page_across_range() {
    local direction=$1 cal
    xdrive_calendar >/dev/null && soak_toggle_calendar
    cal=$(soak_open_calendar)
    [ -n "$cal" ] || soak_abort "the calendar did not open"
    local year month months
    year=$(date +%Y)
    month=$((10#$(date +%m)))
    if [ "$direction" = prev ]; then
        months=$((year * 12 + month - 1 - 12 + 1))
    else
        months=$((9999 * 12 + 11 - (year * 12 + month - 1) + 1))
    fi
    local button sent=0 started=$SECONDS
    button=$(soak_button "$direction")
    while [ -z "$(xdrive_message_boxes)" ]; do
        [ "$sent" -lt $((months * 10)) ] || soak_abort "no error report after $sent clicks $direction"
        # shellcheck disable=SC2086
        xdrive_click_in "$cal" $button 1 2000
        sent=$((sent + 2000))
        xdrive_idle
    done
    soak_close_reports
    local i
    for i in $(seq 1 13); do
        # shellcheck disable=SC2086
        xdrive_click_in "$cal" $button
        xdrive_idle
        soak_report_appears || soak_abort "no error report $i months past the range ($direction)"
        soak_close_reports
    done
    SOAK_PAGES=$((SOAK_PAGES + sent + 13))
    SOAK_CLICKS=$((SOAK_CLICKS + sent + 13))
    soak_toggle_calendar
    cal=$(soak_open_calendar)
    [ -n "$cal" ] || soak_abort "the calendar did not open again after paging $direction"
    ! soak_report_appears || soak_abort "the calendar shown afresh gave an error report"
    echo "Paged $direction past the end of the range with $sent clicks for $months months" \
        "in $((SECONDS - started)) s, and 13 months beyond."
}

# Drags WINDOW by a random step that keeps it on the 1280 x 1024 screen.
soak_drag() {
    local id=$1 x y tx ty button
    read -r x y _ <<<"$(xdrive_geometry "$id")"
    [ -n "$x" ] || return 0
    tx=$((RANDOM % 1000 + 20))
    ty=$((RANDOM % 800 + 20))
    button=$([ $((RANDOM % 4)) = 0 ] && echo 3 || echo 1)
    xdrive_drag "$button" $((x + 20)) $((y + 4)) $((tx - x)) $((ty - y)) 4 0.02
    SOAK_DRAGS=$((SOAK_DRAGS + 1))
    xdrive_idle
    # A right release on the main window opens its menu.
    xdrive_close_menus
}

soak_drag_main() { soak_drag "$XDRIVE_MAIN"; }

soak_drag_calendar() {
    local cal
    cal=$(xdrive_calendar) && soak_drag "$cal"
}

soak_random_action() {
    SOAK_ACTIONS=$((SOAK_ACTIONS + 1))
    case $((RANDOM % 12)) in
        0 | 1 | 2) soak_random_keys ;;
        3) soak_click_in "$XDRIVE_MAIN" $((RANDOM % 40 + 6)) $((RANDOM % 24)); xdrive_idle; soak_close_reports ;;
        4) soak_drag_main ;;
        5) soak_drag_calendar ;;
        6) soak_choose_width ;;
        7) soak_save_settings ;;
        8) soak_toggle_calendar ;;
        9 | 10) soak_page_calendar_burst ;;
        11) soak_focus_main; xdrive_key c; SOAK_KEYS=$((SOAK_KEYS + 1)); xdrive_idle ;;
    esac
}

# The calculator row must change when a key is typed: Delete shows 0, then
# "7" shows 7.
soak_check_answers_key() {
    soak_show_calc_row
    soak_focus_main
    local w h before after
    xdrive_key Delete
    xdrive_idle
    read -r _ _ w h <<<"$(xdrive_geometry "$XDRIVE_MAIN")"
    [ "$h" = 24 ] || soak_abort "the calculator row is not shown (height $h)"
    before=$(xdrive_capture "$XDRIVE_MAIN" rgb:- "${w}x12+0+12" | md5sum)
    xdrive_key 7
    xdrive_idle
    sleep 0.2
    after=$(xdrive_capture "$XDRIVE_MAIN" rgb:- "${w}x12+0+12" | md5sum)
    [ "$before" != "$after" ] || soak_abort "the calculator row did not change on the key 7"
    echo "The program answers a key: the calculator row changed on \"7\"."
}
