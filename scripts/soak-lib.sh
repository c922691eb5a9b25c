# The steps of scripts/soak.sh: starting the program on a private X server,
# the random actions, and the checks. Sourced by soak.sh only.

SOAK_PID=""
SOAK_TMP=""
SOAK_MAIN=""
SOAK_ACTIONS=0
SOAK_KEYS=0
SOAK_CLICKS=0
SOAK_DRAGS=0
SOAK_WIDTHS=0
SOAK_SAVES=0
SOAK_PAGES=0
SOAK_REPORTS=0

soak_cleanup() {
    [ -n "$SOAK_PID" ] && kill "$SOAK_PID" 2>/dev/null && wait "$SOAK_PID" 2>/dev/null
    abacino_stop_x
    [ -n "$SOAK_TMP" ] && rm -rf "$SOAK_TMP"
}

soak_abort() {
    echo "FAIL: $*"
    [ -f "$SOAK_TMP/output.log" ] && { echo "Program output:"; tail -n 20 "$SOAK_TMP/output.log"; }
    exit 1
}

soak_end() {
    echo "Soak passed."
    exit 0
}

# Starts Xvfb with openbox and the program from a copy, with the file
# SETTINGS as its settings file when given; sets SOAK_MAIN.
soak_begin() {
    local program=$1 settings=${2:-} tool
    [ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
    for tool in Xvfb openbox xdotool xwininfo import; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (./test installs it)"; exit 1; }
    done
    . "$ROOT/scripts/xserver.sh"
    SOAK_TMP=$(mktemp -d)
    trap soak_cleanup EXIT
    export HOME="$SOAK_TMP/home"
    mkdir -p "$HOME"
    unset XDG_CONFIG_HOME
    abacino_start_x || { echo "SKIP: no X server can be started"; exit 77; }
    # openbox announces itself before it handles the first map requests; a
    # window mapped in that moment stays unmapped for good.
    sleep 1
    cp "$program" "$SOAK_TMP/abacino"
    [ -n "$settings" ] && cp "$settings" "$SOAK_TMP/abacino.ini"
    (cd "$SOAK_TMP" && exec ./abacino) >"$SOAK_TMP/output.log" 2>&1 &
    SOAK_PID=$!
    local i
    for i in $(seq 1 100); do
        SOAK_MAIN=$(xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null | head -n1)
        [ -n "$SOAK_MAIN" ] && break
        soak_alive || break
        sleep 0.1
    done
    [ -n "$SOAK_MAIN" ] || soak_abort "the main window did not appear"
    # The first tick places the calendar; later drags then keep their place.
    sleep 1.5
}

soak_alive() { kill -0 "$SOAK_PID" 2>/dev/null; }

soak_rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$SOAK_PID/status"; }

soak_peak_rss() { awk '/^VmHWM:/ { print $2 }' "/proc/$SOAK_PID/status"; }

# Waits until the program has used no processor time for a moment: every
# event sent to it so far has been handled.
soak_idle() {
    local last="" now quiet=0 i
    for i in $(seq 1 600); do
        now=$(awk '{ print $14 + $15 }' "/proc/$SOAK_PID/stat" 2>/dev/null) || return 0
        if [ "$now" = "$last" ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -ge 3 ] && return 0
        else
            quiet=0
        fi
        last=$now
        sleep 0.05
    done
}

# Prints "left top width height" of a window.
soak_geometry() {
    abacino_window_geometry "$1"
}

soak_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

soak_calendar() { xdotool search --onlyvisible --name '^Calendar$' 2>/dev/null | head -n1; }

# The error reports: shown windows titled "Abacino" other than the main one.
soak_reports() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null); do
        [ "$id" != "$SOAK_MAIN" ] && echo "$id"
    done
}

# Closes every open error report with Return; prints how many it closed.
soak_close_reports() {
    local id n=0 tries
    for tries in 1 2 3 4 5; do
        local open
        open=$(soak_reports)
        [ -z "$open" ] && break
        for id in $open; do
            xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus "$id" 2>/dev/null
            xdotool key --clearmodifiers Return
            n=$((n + 1))
        done
        soak_idle
    done
    [ -z "$(soak_reports)" ] || soak_abort "an error report would not close"
    SOAK_REPORTS=$((SOAK_REPORTS + n))
}

# Waits a moment for an error report; succeeds when one is shown.
soak_report_appears() {
    local i
    for i in $(seq 1 30); do
        [ -n "$(soak_reports)" ] && return 0
        sleep 0.05
    done
    return 1
}

soak_menus() { abacino_popup_windows; }

soak_close_menus() {
    local i
    for i in 1 2 3; do
        [ -z "$(soak_menus)" ] && return 0
        xdotool key Escape
        sleep 0.1
    done
}

# Clicks at client point X Y of window ID.
soak_click_in() {
    local x y w h
    read -r x y w h <<<"$(soak_geometry "$1")"
    xdotool mousemove $((x + $2)) $((y + $3)) click "${4:-1}"
    SOAK_CLICKS=$((SOAK_CLICKS + 1))
}

# Gives the main window the keyboard with a click on its clock row.
soak_focus_main() {
    soak_click_in "$SOAK_MAIN" 30 6
    soak_idle
}

soak_show_calc_row() {
    local x y w h
    read -r x y w h <<<"$(soak_geometry "$SOAK_MAIN")"
    if [ "$h" != 24 ]; then
        soak_focus_main
        xdotool key c
        soak_idle
    fi
}

# A product that leaves the double range: its report is closed.
soak_type_overflow() {
    soak_focus_main
    xdotool key Delete
    local i
    for i in $(seq 1 40); do xdotool type --delay 0 "99999999*"; done
    SOAK_KEYS=$((SOAK_KEYS + 361))
    soak_idle
    soak_close_reports
}

soak_random_keys() {
    local keys="0123456789.+-*/=" text="" n=$((RANDOM % 30 + 1)) i
    for i in $(seq 1 "$n"); do text="$text${keys:$((RANDOM % ${#keys})):1}"; done
    soak_focus_main
    xdotool type --delay 1 -- "$text"
    case $((RANDOM % 6)) in
        0) xdotool key Return ;;
        1) xdotool key Delete ;;
        2) xdotool key BackSpace ;;
        3) xdotool key Escape ;;
    esac
    SOAK_KEYS=$((SOAK_KEYS + n + 1))
    soak_idle
    soak_close_reports
}

# Opens the context menu on the main window and chooses row ROW of its six
# (0 show calc, 1 show calendar, 2 calc width, 3 save settings); for row 2,
# SUB 0 to 2 picks "8", "10" or "12" from the submenu.
soak_menu() {
    local row=$1 sub=${2:-} x y w h before menu i
    soak_close_menus
    read -r x y w h <<<"$(soak_geometry "$SOAK_MAIN")"
    xdotool mousemove $((x + 30)) $((y + 6)) click 3
    SOAK_CLICKS=$((SOAK_CLICKS + 1))
    for i in $(seq 1 30); do
        menu=$(soak_menus | head -n1)
        [ -n "$menu" ] && break
        sleep 0.05
    done
    [ -n "$menu" ] || { soak_close_menus; return 1; }
    local point
    point=$(soak_menu_row "$menu" "$row" 6)
    # shellcheck disable=SC2086
    xdotool mousemove $point
    sleep 0.1
    if [ -n "$sub" ]; then
        local submenu=""
        for i in $(seq 1 30); do
            submenu=$(soak_menus | grep -v "^$menu$" | head -n1)
            [ -n "$submenu" ] && break
            sleep 0.05
        done
        [ -n "$submenu" ] || { soak_close_menus; return 1; }
        point=$(soak_menu_row "$submenu" "$sub" 3)
        # shellcheck disable=SC2086
        xdotool mousemove $point
        sleep 0.1
    fi
    xdotool click 1
    SOAK_CLICKS=$((SOAK_CLICKS + 1))
    soak_idle
    soak_close_menus
}

# The middle of row ROW of a menu of COUNT rows: equal rows inside a frame of
# 3 pixels at the top and the bottom.
soak_menu_row() {
    local x y w h pitch
    read -r x y w h <<<"$(soak_geometry "$1")"
    pitch=$(((h - 3) / $3))
    echo "$((x + 16)) $((y + 2 + pitch * $2 + pitch / 2))"
}

soak_choose_width() {
    soak_menu 2 $((RANDOM % 3)) && SOAK_WIDTHS=$((SOAK_WIDTHS + 1))
}

# Saves the settings and checks that the file holds the section and each of
# the seven keys once.
soak_save_settings() {
    soak_menu 3 || return 0
    soak_close_reports
    local ini="$SOAK_TMP/abacino.ini" key
    [ -f "$ini" ] || soak_abort "\"save settings\" wrote no file"
    grep -qx '\[Calc\]' "$ini" || soak_abort "the saved file has no [Calc]: $(cat "$ini")"
    for key in Left Top Width Height CalDisp CalLeft CalTop; do
        [ "$(grep -c "^$key=-\?[0-9]\+$" "$ini")" = 1 ] || soak_abort "the saved file lacks $key once: $(cat "$ini")"
    done
    SOAK_SAVES=$((SOAK_SAVES + 1))
}

soak_toggle_calendar() {
    soak_click_in "$SOAK_MAIN" 3 9
    soak_idle
    soak_close_reports
}

# The calendar window's id, shown by its button when it is closed.
soak_open_calendar() {
    local cal i
    cal=$(soak_calendar)
    if [ -z "$cal" ]; then
        soak_toggle_calendar
        for i in $(seq 1 30); do
            cal=$(soak_calendar)
            [ -n "$cal" ] && break
            sleep 0.05
        done
    fi
    echo "$cal"
}

# The buttons "prev" and "next" lie at x 60 and 84, y 78 of the calendar.
soak_button_x() { [ "$1" = prev ] && echo 60 || echo 84; }

# Some hundreds of months back or forward at full speed.
soak_page_calendar_burst() {
    local cal button n
    cal=$(soak_open_calendar)
    [ -n "$cal" ] || return 0
    button=$([ $((RANDOM % 2)) = 0 ] && echo prev || echo next)
    n=$((RANDOM % 1000 + 1))
    local x y w h
    read -r x y w h <<<"$(soak_geometry "$cal")"
    xdotool mousemove $((x + $(soak_button_x "$button"))) $((y + 78)) click --repeat "$n" --delay 0 1
    SOAK_PAGES=$((SOAK_PAGES + n))
    SOAK_CLICKS=$((SOAK_CLICKS + n))
    soak_idle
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
    cal=$(soak_calendar)
    [ -n "$cal" ] && soak_toggle_calendar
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
    local x y w h
    read -r x y w h <<<"$(soak_geometry "$cal")"
    local px=$((x + $(soak_button_x "$direction"))) py=$((y + 78))
    local sent=0 started=$SECONDS
    while [ -z "$(soak_reports)" ]; do
        [ "$sent" -lt $((months * 10)) ] || soak_abort "no error report after $sent clicks $direction"
        xdotool mousemove "$px" "$py" click --repeat 2000 --delay 0 1
        sent=$((sent + 2000))
        soak_idle
    done
    soak_close_reports
    local i
    for i in $(seq 1 13); do
        xdotool mousemove "$px" "$py" click 1
        soak_idle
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
    local id=$1 x y w h tx ty button step
    read -r x y w h <<<"$(soak_geometry "$id")"
    [ -n "$x" ] || return 0
    tx=$((RANDOM % 1000 + 20))
    ty=$((RANDOM % 800 + 20))
    button=$([ $((RANDOM % 4)) = 0 ] && echo 3 || echo 1)
    xdotool mousemove $((x + 20)) $((y + 4)) mousedown "$button"
    for step in 1 2 3 4; do
        xdotool mousemove $((x + 20 + (tx - x) * step / 4)) $((y + 4 + (ty - y) * step / 4))
        sleep 0.02
    done
    xdotool mouseup "$button"
    SOAK_DRAGS=$((SOAK_DRAGS + 1))
    soak_idle
    # A right release on the main window opens its menu.
    soak_close_menus
}

soak_drag_main() { soak_drag "$SOAK_MAIN"; }

soak_drag_calendar() {
    local cal
    cal=$(soak_calendar)
    [ -n "$cal" ] && soak_drag "$cal"
}

soak_random_action() {
    SOAK_ACTIONS=$((SOAK_ACTIONS + 1))
    case $((RANDOM % 12)) in
        0 | 1 | 2) soak_random_keys ;;
        3) soak_click_in "$SOAK_MAIN" $((RANDOM % 40 + 6)) $((RANDOM % 24)); soak_idle; soak_close_reports ;;
        4) soak_drag_main ;;
        5) soak_drag_calendar ;;
        6) soak_choose_width ;;
        7) soak_save_settings ;;
        8) soak_toggle_calendar ;;
        9 | 10) soak_page_calendar_burst ;;
        11) soak_focus_main; xdotool key c; SOAK_KEYS=$((SOAK_KEYS + 1)); soak_idle ;;
    esac
}

# The calculator row must change when a key is typed: Delete shows 0, then
# "7" shows 7.
soak_check_answers_key() {
    soak_show_calc_row
    soak_focus_main
    local x y w h before after
    xdotool key Delete
    soak_idle
    read -r x y w h <<<"$(soak_geometry "$SOAK_MAIN")"
    [ "$h" = 24 ] || soak_abort "the calculator row is not shown (height $h)"
    before=$(import -window root -crop "${w}x12+${x}+$((y + 12))" +repage rgb:- | md5sum)
    xdotool key 7
    soak_idle
    sleep 0.2
    after=$(import -window root -crop "${w}x12+${x}+$((y + 12))" +repage rgb:- | md5sum)
    [ "$before" != "$after" ] || soak_abort "the calculator row did not change on the key 7"
    echo "The program answers a key: the calculator row changed on \"7\"."
}
