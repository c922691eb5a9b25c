# Shared steps of the end-to-end tests: a private X server with openbox, the real
# program started from a copy in a temporary folder, real input through xdotool,
# screen captures compared with abacino-render. Sourced by each test script.
#
# A test calls e2e_begin first and e2e_end last; every check in between says
# "ok" or "FAIL" on its own line, and a failed picture check leaves the actual
# capture, the expected picture and a difference picture in the test's output
# folder, naming them in the message.

set -u

E2E_FAILURES=0
E2E_APP_PID=""
E2E_APP_DIR=""
E2E_MAIN=""
E2E_HELPER_PIDS=""
E2E_RUNS=0
E2E_STEP=0

e2e_log() { printf '%s\n' "$*"; }

e2e_ok() { e2e_log "ok - $*"; }

e2e_fail() {
    E2E_FAILURES=$((E2E_FAILURES + 1))
    e2e_log "FAIL - $*"
}

# Ends the test at once, for a step that later checks cannot do without.
e2e_abort() {
    e2e_fail "$*"
    exit 1
}

e2e_skip() {
    e2e_log "SKIP - $*"
    exit 77
}

e2e_cleanup() {
    local pid
    for pid in $E2E_HELPER_PIDS $E2E_APP_PID; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    abacino_stop_x
    [ -n "${E2E_TMP:-}" ] && rm -rf "$E2E_TMP"
}

# Starts the test NAME: checks the tools, starts a private X server with a
# window manager, and makes a temporary folder. Skips only when no X server
# can be started at all.
e2e_begin() {
    E2E_NAME=$1
    local var
    for var in ABACINO_BIN ABACINO_RENDER ABACINO_TEXT_PROBE ABACINO_SOURCE_DIR; do
        [ -n "${!var:-}" ] || { e2e_log "FAIL - $var is not set; run the test through ctest"; exit 1; }
    done
    E2E_OUT="${E2E_OUTPUT_DIR:-$PWD/e2e-output}/$E2E_NAME"
    rm -rf "$E2E_OUT"
    mkdir -p "$E2E_OUT"

    # shellcheck source=../../scripts/xserver.sh
    . "$ABACINO_SOURCE_DIR/scripts/xserver.sh"
    command -v Xvfb >/dev/null || e2e_skip "no X server can be started: Xvfb is not installed"
    local tool
    for tool in openbox xdotool xwininfo xprop import compare convert; do
        command -v "$tool" >/dev/null || { e2e_log "FAIL - $tool is not installed (./test installs it)"; exit 1; }
    done

    E2E_TMP=$(mktemp -d)
    trap e2e_cleanup EXIT
    # A home of its own keeps the file dialog's recent-files list out of the
    # user's home and makes every run start alike.
    export HOME="$E2E_TMP/home"
    mkdir -p "$HOME"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
    abacino_start_x || e2e_skip "no X server can be started on this machine"
    [ -n "$ABACINO_WM_PID" ] || e2e_abort "openbox did not start"
    # On a busy machine openbox can take longer to take the screen than the
    # X server script waits; a window mapped before it has, stays unmanaged.
    e2e_wait_for 20 e2e_wm_ready || e2e_abort "openbox did not take the screen within 20 seconds"
    e2e_log "# $E2E_NAME on display $DISPLAY"
}

# True once the window manager has announced itself on the root window.
e2e_wm_ready() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
}

e2e_end() {
    if [ "$E2E_FAILURES" -gt 0 ]; then
        e2e_log "# $E2E_FAILURES check(s) failed; captures are in $E2E_OUT"
        exit 1
    fi
    e2e_log "# all checks passed"
    exit 0
}

# Waits up to SECONDS (default 5) for COMMAND to succeed.
e2e_wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    while ! "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
    return 0
}

# ---------------------------------------------------------------------------
# The program

# Starts the program from a fresh copy in a new folder, so that its settings
# file lands there. With an argument, that text is the settings file.
# Sets E2E_APP_DIR, E2E_APP_PID and E2E_MAIN (the main window's id).
e2e_start_app() {
    E2E_RUNS=$((E2E_RUNS + 1))
    E2E_APP_DIR="$E2E_TMP/run$E2E_RUNS"
    mkdir -p "$E2E_APP_DIR"
    cp "$ABACINO_BIN" "$E2E_APP_DIR/abacino"
    [ $# -gt 0 ] && printf '%s' "$1" >"$E2E_APP_DIR/abacino.ini"
    e2e_launch_copy
}

# Starts the program again from the copy of the last e2e_start_app.
#
# On a heavily loaded machine the main window now and then stays unmapped,
# created but never managed by openbox (seen in about one start in ten with
# nine tests side by side; not seen with a plain borderless FLTK window). Such
# a start is reported as a NOTE and made once more, so that the rest of the
# test still runs; the NOTE lines in a log show how often it happened.
e2e_launch_copy() {
    if ! e2e_launch_once 6 && [ -n "$E2E_APP_PID" ] && [ -n "$(xdotool search --name '^Abacino$' 2>/dev/null)" ]; then
        e2e_log "NOTE - the main window was created but not mapped within 6 s; starting the program once more"
        xwininfo -root -tree >"$E2E_OUT/unmapped-start-$E2E_RUNS.txt" 2>&1
        e2e_stop_app
        e2e_launch_once 10
    fi
    [ -n "$E2E_MAIN" ] || e2e_report_no_window
}

# Starts the program and waits up to SECONDS for its main window to show.
e2e_launch_once() {
    local seconds=$1
    (cd "$E2E_APP_DIR" && exec ./abacino) >>"$E2E_APP_DIR/output.log" 2>&1 &
    E2E_APP_PID=$!
    E2E_MAIN=""
    local i id
    for i in $(seq 1 $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null | head -n1)
        [ -n "$id" ] && { E2E_MAIN=$id; break; }
        kill -0 "$E2E_APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$E2E_MAIN" ]
}

e2e_report_no_window() {
    if [ -z "$E2E_MAIN" ]; then
        local how="it is still running"
        if ! kill -0 "$E2E_APP_PID" 2>/dev/null; then
            wait "$E2E_APP_PID"
            how="it ended with status $?"
            E2E_APP_PID=""
        fi
        {
            xwininfo -root -tree
            for id in $(xdotool search --name '^Abacino$' 2>/dev/null); do xwininfo -id "$id"; xprop -id "$id"; done
            xprop -root
        } >"$E2E_OUT/windows-at-start.txt" 2>&1
        e2e_abort "the main window did not appear ($how); program output: $(cat "$E2E_APP_DIR/output.log"); the window tree is in $E2E_OUT/windows-at-start.txt"
    fi
}

# Waits for the program to end by itself and sets E2E_APP_STATUS.
e2e_wait_app_exit() {
    local i
    for i in $(seq 1 50); do
        kill -0 "$E2E_APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$E2E_APP_PID" 2>/dev/null; then
        E2E_APP_STATUS=running
        return 1
    fi
    wait "$E2E_APP_PID"
    E2E_APP_STATUS=$?
    E2E_APP_PID=""
    return 0
}

e2e_stop_app() {
    [ -n "$E2E_APP_PID" ] || return 0
    kill "$E2E_APP_PID" 2>/dev/null
    wait "$E2E_APP_PID" 2>/dev/null
    E2E_APP_PID=""
}

# The id of the calendar window while it is shown, else nothing.
e2e_calendar_id() {
    local id
    id=$(xdotool search --onlyvisible --name '^Calendar$' 2>/dev/null | head -n1)
    [ -n "$id" ] && echo "$id"
}

# ---------------------------------------------------------------------------
# Windows

# Prints "left top width height" of a window's client area on the screen.
e2e_geometry() {
    # Without an id, xwininfo would wait for a click.
    [ -n "$1" ] || { echo "no window"; return 1; }
    abacino_window_geometry "$1"
}

e2e_geometry_is() { [ "$(e2e_geometry "$1")" = "$2" ]; }

# Checks that window ID reaches the geometry "left top width height" within a
# few seconds.
e2e_check_geometry() {
    local id=$1 want=$2 label=$3
    if e2e_wait_for 3 e2e_geometry_is "$id" "$want"; then
        e2e_ok "$label: $want"
    else
        e2e_fail "$label: expected left top width height $want, found $(e2e_geometry "$id")"
    fi
}

e2e_is_viewable() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

e2e_is_hidden() { ! e2e_is_viewable "$1"; }

e2e_popup_windows() { abacino_popup_windows; }

# Waits up to TENTHS tenths of a second (default 50) for a popup window that
# is not in the list BEFORE and prints its id.
e2e_new_popup() {
    local before=$1 tenths=${2:-50} i id
    for i in $(seq 1 "$tenths"); do
        for id in $(e2e_popup_windows); do
            case " $before " in *" $id "*) ;; *)
                echo "$id"
                return 0
                ;;
            esac
        done
        sleep 0.1
    done
    return 1
}

# Opens the context menu with a right click at screen point X Y and sets
# E2E_MENU to its window id.
e2e_open_menu() {
    local before
    before=$(e2e_popup_windows | tr '\n' ' ')
    xdotool mousemove "$1" "$2" click 3
    E2E_MENU=$(e2e_new_popup "$before") || e2e_abort "no menu opened on the right click at $1,$2"
}

# Prints the screen point in the middle of row ROW of a menu window of COUNT
# rows. FLTK's menu window is its rows of equal height inside a frame of
# 3 pixels at the top and bottom.
e2e_menu_row_point() {
    local id=$1 row=$2 count=$3
    local x y w h pitch
    read -r x y w h <<<"$(e2e_geometry "$id")"
    pitch=$(((h - 3) / count))
    echo "$((x + 16)) $((y + 2 + pitch * row + pitch / 2))"
}

# The rows of the context menu, top to bottom.
E2E_ITEM_SHOW_CALC=0
E2E_ITEM_SHOW_CALENDAR=1
E2E_ITEM_WIDTH=2
E2E_ITEM_SAVE=3
E2E_ITEM_ABOUT=4
E2E_ITEM_EXIT=5

# Chooses a menu item with the mouse: right click at X Y, then click row ITEM.
# For "calc width", SUBITEM 0, 1, 2 are "8", "10" and "12".
e2e_choose() {
    local x=$1 y=$2 item=$3 sub=${4:-}
    e2e_open_menu "$x" "$y"
    local point
    point=$(e2e_menu_row_point "$E2E_MENU" "$item" 6)
    if [ -z "$sub" ]; then
        # shellcheck disable=SC2086
        xdotool mousemove $point
        sleep 0.1
        xdotool click 1
    else
        local before
        before=$(e2e_popup_windows | tr '\n' ' ')
        # shellcheck disable=SC2086
        xdotool mousemove $point
        local submenu
        submenu=$(e2e_new_popup "$before") || e2e_abort "the \"calc width\" submenu did not open"
        point=$(e2e_menu_row_point "$submenu" "$sub" 3)
        # shellcheck disable=SC2086
        xdotool mousemove $point
        sleep 0.1
        xdotool click 1
    fi
    e2e_wait_for 3 e2e_menus_closed || e2e_fail "the menu stayed open after choosing row $item"
}

e2e_menus_closed() { [ -z "$(e2e_popup_windows)" ]; }

# Clicks the left button at a point of window ID given in its client
# coordinates.
e2e_click_in() {
    local id=$1 cx=$2 cy=$3 x y w h
    read -r x y w h <<<"$(e2e_geometry "$id")"
    xdotool mousemove $((x + cx)) $((y + cy)) click 1
}

# Drags with mouse BUTTON from screen point X Y by DX DY, in steps that give
# the program time to follow, and releases.
e2e_drag() {
    local button=$1 x=$2 y=$3 dx=$4 dy=$5 step
    xdotool mousemove "$x" "$y"
    sleep 0.1
    xdotool mousedown "$button"
    for step in 1 2 3 4 5; do
        sleep 0.1
        xdotool mousemove $((x + dx * step / 5)) $((y + dy * step / 5))
    done
    sleep 0.2
    xdotool mouseup "$button"
    sleep 0.2
}

# ---------------------------------------------------------------------------
# Pictures

# Saves the screen area of window ID's client area into FILE.
e2e_capture() {
    local x y w h
    read -r x y w h <<<"$(e2e_geometry "$1")"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

# Number of pixels that differ between two pictures of the same size, or
# "size" when the sizes differ.
e2e_difference() {
    local a=$1 b=$2 diff=$3 sa sb
    sa=$(identify -format '%wx%h' "$a")
    sb=$(identify -format '%wx%h' "$b")
    [ "$sa" = "$sb" ] || { echo "size $sa against $sb"; return; }
    compare -metric AE "$a" "$b" "$diff" 2>&1 >/dev/null | awk '{ print $1 }'
}

# Paints the rectangles "x0,y0,x1,y1" (inclusive) magenta, so that a
# comparison leaves them out.
e2e_mask() {
    local file=$1
    shift
    local rect x0 y0 x1 y1 draws=()
    for rect in "$@"; do
        IFS=, read -r x0 y0 x1 y1 <<<"$rect"
        draws+=(-draw "rectangle $x0,$y0 $x1,$y1")
    done
    [ ${#draws[@]} -eq 0 ] && return 0
    convert "$file" -fill magenta -stroke none "${draws[@]}" "$file"
}

# Keeps a failed comparison's pictures in the output folder and says where.
e2e_keep_failure() {
    local label=$1 actual=$2 expected=$3 diff=$4 found=$5
    E2E_STEP=$((E2E_STEP + 1))
    local stem
    stem="$E2E_OUT/$(printf '%02d' $E2E_STEP)-$(echo "$label" | tr -c 'A-Za-z0-9\n' '-' | tr -s '-')"
    cp "$actual" "$stem-actual.png"
    cp "$expected" "$stem-expected.png"
    [ -f "$diff" ] && cp "$diff" "$stem-diff.png"
    e2e_fail "$label: $found pixels differ; see $stem-actual.png, $stem-expected.png and $stem-diff.png"
}

# The rectangle of cell 0 of the clock row, which the two buttons cover.
E2E_BUTTON_CELL="0,0,5,11"

# Checks that cell 0 of the clock row in capture FILE shows the two buttons:
# the maroon dot of CalcButton above the navy dot of CalendarButton.
e2e_check_button_cell() {
    local file=$1 label=$2 top bottom
    top=$(convert "$file" -crop 6x6+0+0 +repage txt:- | grep -c '#800000')
    bottom=$(convert "$file" -crop 6x6+0+6 +repage txt:- | grep -c '#000080')
    if [ "$top" -gt 0 ] && [ "$bottom" -gt 0 ]; then
        e2e_ok "$label: cell 0 shows the maroon and the navy button"
    else
        e2e_fail "$label: cell 0 should show a maroon dot over a navy dot ($top maroon, $bottom navy pixels)"
    fi
}

# Checks the main window against abacino-render for KEYS typed since start-up
# at CELLS cells and ROWS rows. The clock may tick between reading the time
# and taking the capture, so the renders for the second before and the second
# after the capture are both accepted; cell 0 of the clock row is checked to
# show the buttons instead. The picture may take a moment to reach the
# screen, so the check tries again for a few seconds before failing.
e2e_check_main() {
    local keys=$1 cells=$2 rows=$3 label=$4
    local dir="$E2E_TMP/check"
    mkdir -p "$dir"
    local actual="$dir/actual.png" diff="$dir/diff.png" found="" t before after deadline=$((SECONDS + 4))
    local keyArgs=()
    [ -n "$keys" ] && keyArgs=(--keys "$keys")
    while :; do
        before=$(date +%-H:%M:%S)
        e2e_capture "$E2E_MAIN" "$actual"
        after=$(date +%-H:%M:%S)
        cp "$actual" "$dir/unmasked.png"
        e2e_mask "$actual" "$E2E_BUTTON_CELL"
        for t in "$before" "$after"; do
            "$ABACINO_RENDER" main "${keyArgs[@]}" --cells "$cells" --rows "$rows" --time "$t" \
                --out "$dir/expected.png" 2>/dev/null || e2e_abort "abacino-render failed for keys $keys"
            e2e_mask "$dir/expected.png" "$E2E_BUTTON_CELL"
            found=$(e2e_difference "$actual" "$dir/expected.png" "$diff")
            if [ "$found" = 0 ]; then
                e2e_ok "$label: matches abacino-render main --keys '$keys' --cells $cells --rows $rows --time $t"
                e2e_check_button_cell "$dir/unmasked.png" "$label"
                return 0
            fi
        done
        [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.2
    done
    e2e_keep_failure "$label" "$actual" "$dir/expected.png" "$diff" "$found"
    return 1
}

# Checks the calendar window against abacino-render for MONTH (YYYY-MM) with
# today's frame, leaving out the three buttons at x 48-119, y 72-83.
e2e_check_calendar() {
    local id=$1 month=$2 label=$3
    local dir="$E2E_TMP/check"
    mkdir -p "$dir"
    local actual="$dir/cal-actual.png" expected="$dir/cal-expected.png" diff="$dir/cal-diff.png"
    local found="" deadline=$((SECONDS + 4))
    "$ABACINO_RENDER" calendar --month "$month" --today "$(date +%F)" --out "$expected" ||
        e2e_abort "abacino-render failed for month $month"
    e2e_mask "$expected" "48,72,119,83"
    while :; do
        e2e_capture "$id" "$actual"
        e2e_mask "$actual" "48,72,119,83"
        found=$(e2e_difference "$actual" "$expected" "$diff")
        if [ "$found" = 0 ]; then
            e2e_ok "$label: matches abacino-render calendar --month $month"
            return 0
        fi
        [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.2
    done
    e2e_keep_failure "$label" "$actual" "$expected" "$diff" "$found"
    return 1
}

# Prints the distinct colours of a region "WxH+X+Y" of a picture, one a line.
e2e_colours() {
    convert "$1" -crop "$2" +repage txt:- | awk 'NR > 1 { print $3 }' | sort -u
}

# Checks that a message box shows LINE as its first line, by drawing LINE
# with the box's font on the same server and looking for that picture in the
# top of the box.
e2e_check_box_text() {
    local box=$1 line=$2 label=$3
    local dir="$E2E_TMP/text"
    mkdir -p "$dir"
    "$ABACINO_TEXT_PROBE" "$line" &
    local probePid=$!
    E2E_HELPER_PIDS="$E2E_HELPER_PIDS $probePid"
    local probe=""
    e2e_wait_for 5 xdotool search --onlyvisible --name '^abacino-e2e-text$' &&
        probe=$(xdotool search --onlyvisible --name '^abacino-e2e-text$' | head -n1)
    if [ -z "$probe" ]; then
        kill "$probePid" 2>/dev/null
        e2e_fail "$label: the text probe window did not appear"
        return 1
    fi
    sleep 0.3
    e2e_capture "$probe" "$dir/probe.png"
    kill "$probePid" 2>/dev/null
    wait "$probePid" 2>/dev/null
    convert "$dir/probe.png" -trim +repage "$dir/line.png"
    local x y w h
    read -r x y w h <<<"$(e2e_geometry "$box")"
    # The first line lies in the upper part of the box.
    e2e_capture "$box" "$dir/box.png"
    convert "$dir/box.png" -crop "${w}x$((h / 2))+0+0" +repage "$dir/box-top.png"
    local result
    result=$(compare -metric AE -subimage-search "$dir/box-top.png" "$dir/line.png" null: 2>&1 | head -n1)
    if [ "${result%% *}" = 0 ]; then
        e2e_ok "$label: the box's first line reads \"$line\""
    else
        E2E_STEP=$((E2E_STEP + 1))
        local stem
        stem="$E2E_OUT/$(printf '%02d' $E2E_STEP)-box-text"
        cp "$dir/box.png" "$stem-actual.png"
        cp "$dir/line.png" "$stem-expected-line.png"
        e2e_fail "$label: the box does not show \"$line\" (best match: $result); see $stem-actual.png and $stem-expected-line.png"
    fi
}

# Finds the one visible window titled "Abacino" other than the main window,
# a message box, and prints its id.
e2e_message_box() {
    local id
    # xdotool matches names without regard to case, and GTK's file dialog is
    # called "abacino".
    for id in $(xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null); do
        [ "$id" != "$E2E_MAIN" ] && [ "$(xdotool getwindowname "$id")" = "Abacino" ] && { echo "$id"; return 0; }
    done
    return 1
}

# Clicks the OK button of message box ID: it lies centred at the bottom.
e2e_click_box_ok() {
    local x y w h
    read -r x y w h <<<"$(e2e_geometry "$1")"
    xdotool mousemove $((x + w / 2)) $((y + h - 24)) click 1
}

# Makes the program's file dialog FLTK's own even where GTK is installed,
# through FLTK's user preference in the test's private home. GTK's dialog
# completes a typed location in the background, which makes what a typed
# path turns into depend on timing; FLTK's takes a typed name as typed.
e2e_use_fltk_file_dialog() {
    mkdir -p "$HOME/.fltk/fltk.org"
    printf '; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n[.]\n\n[./options]\nFNFCUsesGTK:0\n' \
        >"$HOME/.fltk/fltk.org/fltk.prefs"
}

# Waits for the file dialog that "L" opens, types PATH into it and presses
# Enter. The dialog is GTK's where GTK is installed, else FLTK's own; each
# gets the path the way a person would type it there: GTK's through its
# location field (Ctrl+L), FLTK's by the file's name in its filename field,
# which starts in the program's folder, so PATH must lie there.
e2e_type_into_file_dialog() {
    local path=$1 dialog="" i active
    for i in $(seq 1 50); do
        active=$(xdotool getactivewindow 2>/dev/null)
        if [ -n "$active" ] && [ "$active" != "$E2E_MAIN" ] && e2e_is_viewable "$active"; then
            dialog=$active
            break
        fi
        sleep 0.1
    done
    [ -n "$dialog" ] || e2e_abort "\"L\" opened no file dialog"
    sleep 0.5
    if [ "$(xdotool getwindowname "$dialog")" = "Choose File" ]; then
        [ "$(dirname "$path")" = "$E2E_APP_DIR" ] || e2e_abort "FLTK's file dialog is given names in the program's folder only"
        xdotool key Home shift+End BackSpace
        xdotool type --delay 40 "$(basename "$path")"
    else
        # GTK completes the location as it is typed, a moment later; typing
        # slowly lets each completion come before the next character, which
        # then replaces it, so the field ends up holding just the path.
        xdotool key ctrl+l
        sleep 0.3
        # The first "/" makes it read the root folder, which takes longest.
        xdotool key ctrl+a BackSpace
        sleep 0.5
        xdotool type "${path:0:1}"
        sleep 1
        local i
        for ((i = 1; i < ${#path}; i++)); do
            xdotool type "${path:i:1}"
            sleep 0.15
        done
    fi
    sleep 0.3
    xdotool key Return
    # A dialog still open is a path it did not take: keep its picture.
    if e2e_wait_for 3 e2e_is_hidden "$dialog"; then
        return 0
    fi
    E2E_STEP=$((E2E_STEP + 1))
    local shot
    shot="$E2E_OUT/$(printf '%02d' $E2E_STEP)-file-dialog.png"
    import -window root "$shot"
    e2e_abort "the file dialog did not take the path $path; the screen is in $shot"
}

# The id of the file dialog while it is shown: the active window, when that
# is neither the main window nor the calendar.
e2e_file_dialog_shown() {
    local active
    active=$(xdotool getactivewindow 2>/dev/null) || return 1
    [ -n "$active" ] && [ "$active" != "$E2E_MAIN" ] && [ "$(xdotool getwindowname "$active")" != "Calendar" ]
}

# Checks, trying again for up to SECONDS, that the region "WxH+X+Y" of window
# ID shows exactly the colours listed (one a line, sorted).
e2e_check_colours() {
    local id=$1 region=$2 want=$3 seconds=$4 label=$5
    local file="$E2E_TMP/colours.png" found="" deadline=$((SECONDS + seconds))
    while :; do
        e2e_capture "$id" "$file"
        found=$(e2e_colours "$file" "$region")
        [ "$found" = "$want" ] && { e2e_ok "$label"; return 0; }
        [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    E2E_STEP=$((E2E_STEP + 1))
    local stem
    stem="$E2E_OUT/$(printf '%02d' $E2E_STEP)-colours"
    cp "$file" "$stem-actual.png"
    e2e_fail "$label: region $region shows colours $(tr '\n' ' ' <<<"$found"), expected $(tr '\n' ' ' <<<"$want"); see $stem-actual.png"
    return 1
}

# Checks that the X selection SELECTION (clipboard or primary) holds TEXT, as
# another program reads it with xclip.
e2e_selection_is() {
    local selection=$1 want=$2 label=$3 found
    found=$(timeout 5 xclip -selection "$selection" -out 2>&1)
    if [ "$found" = "$want" ]; then
        e2e_ok "$label: \"$want\""
    else
        e2e_fail "$label: expected \"$want\", found \"$found\""
    fi
}
