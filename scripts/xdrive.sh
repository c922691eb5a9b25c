# Drives the real program under X for the end-to-end tests, the soak, the
# fault tests and the benchmarks: a private X server with openbox for one
# script, the program started from a copy in a folder of its own, its windows
# and popup menus found, clicks, drags, menu items chosen by label, keys
# typed, window areas captured, every wait bounded. It reports nothing: each
# function returns a status, and the script that sources it decides what a
# failure means (an end-to-end check, a soak abort, a skip).
#
# Sourced by those scripts; needs bash. Its variables are read there.
# shellcheck disable=SC2034

# shellcheck source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

XDRIVE_TMP=""
XDRIVE_RUNS=0
XDRIVE_APP_DIR=""
XDRIVE_APP_PID=""
XDRIVE_APP_STATUS=""
XDRIVE_MAIN=""
XDRIVE_HELPER_PIDS=""

# The titles of the program's windows. xdotool matches names without regard
# to case, so a match is checked again against the exact title where a
# window of another case can be shown (GTK's file dialog is "abacino").
XDRIVE_MAIN_TITLE=Abacino
XDRIVE_CALENDAR_TITLE=Calendar

# Points in client coordinates, for "xdrive_click_in ID $XDRIVE_...": the
# clock row clear of the two buttons (a click there gives the main window
# the keyboard; a right click opens the context menu), the two buttons that
# share cell 0 (the maroon one above, the navy one below), and the three
# buttons of the calendar window, each 24 x 12 at y 72.
XDRIVE_CLOCK_ROW="30 6"
XDRIVE_CALC_BUTTON="3 3"
XDRIVE_CALENDAR_BUTTON="3 9"
XDRIVE_CALENDAR_PREV="60 78"
XDRIVE_CALENDAR_NEXT="84 78"
XDRIVE_CALENDAR_CLOSE="108 78"

# The rows of the context menu, top to bottom (XDRIVE_MENU_ITEMS), and of
# each submenu by its title (XDRIVE_SUBMENUS, the labels joined by "|"), as
# the program's menu table, desk/MenuTable.h, lists them one item a line:
# {"label", command, flags}, a submenu's items flagged inSubmenu.
xdrive_read_menu_table() {
    local table=$1 line label title=""
    XDRIVE_MENU_ITEMS=()
    declare -gA XDRIVE_SUBMENUS=()
    while IFS= read -r line; do
        [[ $line =~ ^[[:space:]]*\{\"([^\"]*)\",(.*)\},?[[:space:]]*$ ]] || continue
        label=${BASH_REMATCH[1]}
        if [[ ${BASH_REMATCH[2]} == *inSubmenu* ]]; then
            XDRIVE_SUBMENUS[$title]+="${XDRIVE_SUBMENUS[$title]:+|}$label"
        else
            XDRIVE_MENU_ITEMS+=("$label")
            title=$label
        fi
    done <"$table"
    [ ${#XDRIVE_MENU_ITEMS[@]} -gt 0 ]
}
xdrive_read_menu_table "$(dirname "${BASH_SOURCE[0]}")/../desk/MenuTable.h" ||
    echo "xdrive: no menu items in desk/MenuTable.h" >&2
IFS='|' read -r -a XDRIVE_WIDTH_ITEMS <<<"${XDRIVE_SUBMENUS[calc width]}"
IFS='|' read -r -a XDRIVE_ZOOM_ITEMS <<<"${XDRIVE_SUBMENUS[zoom]}"

# ---------------------------------------------------------------------------
# Waiting

# The time now in microseconds. Bash's SECONDS counts whole seconds, which
# would make a wait of 1 second end anywhere from at once to a second later.
xdrive_now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# Waits up to SECONDS (a whole number or one with decimals, such as 1.5) for
# COMMAND to succeed, trying every tenth of a second.
xdrive_wait_for() {
    local whole=${1%.*} fraction
    fraction=$(printf '%-6s' "$([ "$1" = "$whole" ] || echo "${1#*.}")")
    fraction=${fraction// /0}
    shift
    local deadline=$(($(xdrive_now_us) + ${whole:-0} * 1000000 + 10#${fraction:0:6}))
    while ! "$@" >/dev/null 2>&1; do
        [ "$(xdrive_now_us)" -ge "$deadline" ] && return 1
        sleep 0.1
    done
    return 0
}

# Waits until the program has used no processor time for a moment, so that
# every event sent to it so far has been handled; gives up after 30 s, and
# at once when the program has ended.
xdrive_idle() {
    local last="" now quiet=0 i
    for i in $(seq 1 600); do
        now=$(awk '{ print $14 + $15 }' "/proc/$XDRIVE_APP_PID/stat" 2>/dev/null) || return 0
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

# ---------------------------------------------------------------------------
# The X server

# Prints the first of the tools named that is not installed; fails when all
# are there.
xdrive_missing_tool() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool"; return 0; }
    done
    return 1
}

# True once openbox has announced itself on the root window.
xdrive_wm_ready() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
}

# Makes a temporary folder with a home of its own (which keeps the file
# dialog's recent files and FLTK's preferences out of the user's home and
# makes every run start alike), starts a private Xvfb with openbox, and
# removes all of it and ends the program when the script exits. Returns 1
# when no X server starts, 2 when openbox does not take the screen
# (xdrive_wm_failure then says why).
#
# On a machine where many X servers come and go, openbox now and then finds
# the display gone the moment it starts ("Failed to open the display"), a
# fault of the server's start and not of the program, which has not started
# yet; the server is then started afresh, twice at the most, and
# XDRIVE_X_RESTARTS counts how often.
xdrive_begin() {
    XDRIVE_TMP=$(mktemp -d)
    trap xdrive_cleanup EXIT
    export HOME="$XDRIVE_TMP/home"
    mkdir -p "$HOME"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
    XDRIVE_X_RESTARTS=0
    while :; do
        # The server and the window manager must not hold the script's
        # output open, or a caller reading it would wait for them.
        abacino_start_x >/dev/null 2>&1 || return 1
        [ -n "$ABACINO_WM_PID" ] || return 2
        # On a busy machine openbox can take longer to take the screen than
        # the X server script waits; a window mapped before it has stays
        # unmanaged.
        xdrive_wait_for 20 xdrive_wm_ready_or_ended && xdrive_wm_alive && return 0
        # An openbox that runs but has not announced itself is not retried.
        if xdrive_wm_alive || [ "$XDRIVE_X_RESTARTS" -ge 2 ]; then
            return 2
        fi
        abacino_stop_x
        XDRIVE_X_RESTARTS=$((XDRIVE_X_RESTARTS + 1))
    done
}

xdrive_wm_alive() { kill -0 "$ABACINO_WM_PID" 2>/dev/null; }

# True once openbox has announced itself on the root window, and once it has
# ended.
xdrive_wm_ready_or_ended() { xdrive_wm_ready || ! xdrive_wm_alive; }

# Says why openbox has not taken the screen.
xdrive_wm_failure() {
    if [ -z "$ABACINO_WM_PID" ]; then
        echo "openbox did not start"
    elif ! xdrive_wm_alive; then
        echo "openbox ended at start-up on $DISPLAY"
    else
        echo "openbox did not take the screen of $DISPLAY within 20 seconds"
    fi
}

xdrive_cleanup() {
    # Under "set -e" a program already ended would end the clean-up early.
    set +e
    local pid
    for pid in $XDRIVE_HELPER_PIDS $XDRIVE_APP_PID; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    abacino_stop_x
    [ -n "$XDRIVE_TMP" ] && rm -rf "$XDRIVE_TMP"
}

# ---------------------------------------------------------------------------
# The program

# Copies PROGRAM into a new folder, so that its settings file lands there,
# with the file SETTINGS as its settings file when given. Sets XDRIVE_APP_DIR.
xdrive_copy_app() {
    local program=$1 settings=${2:-}
    XDRIVE_RUNS=$((XDRIVE_RUNS + 1))
    XDRIVE_APP_DIR="$XDRIVE_TMP/run$XDRIVE_RUNS"
    mkdir -p "$XDRIVE_APP_DIR"
    cp "$program" "$XDRIVE_APP_DIR/abacino"
    [ -z "$settings" ] || cp "$settings" "$XDRIVE_APP_DIR/abacino.ini"
}

# Starts the copy in XDRIVE_APP_DIR, its output added to output.log there,
# and waits up to SECONDS (default 10) for its main window to show. Sets
# XDRIVE_APP_PID, and XDRIVE_MAIN to the main window's id; fails when no main
# window shows in time or the program ends first.
xdrive_launch() {
    (cd "$XDRIVE_APP_DIR" && exec ./abacino) >>"$XDRIVE_APP_DIR/output.log" 2>&1 &
    XDRIVE_APP_PID=$!
    XDRIVE_MAIN=""
    xdrive_wait_for "${1:-10}" xdrive_main_shown_or_ended
    [ -n "$XDRIVE_MAIN" ]
}

# Sets XDRIVE_MAIN once the main window shows; true then, and once the
# program has ended.
xdrive_main_shown_or_ended() {
    XDRIVE_MAIN=$(xdrive_visible "$XDRIVE_MAIN_TITLE" | head -n1) || true
    [ -n "$XDRIVE_MAIN" ] || xdrive_ended
}

# Prints the last lines of the program's output, for a failure report.
xdrive_tail_output() {
    [ -f "$XDRIVE_APP_DIR/output.log" ] || return 0
    echo "Program output:"
    tail -n 20 "$XDRIVE_APP_DIR/output.log"
}

xdrive_alive() { [ -n "$XDRIVE_APP_PID" ] && kill -0 "$XDRIVE_APP_PID" 2>/dev/null; }

xdrive_ended() { ! xdrive_alive; }

# Waits up to SECONDS (default 5) for the program to end by itself and sets
# XDRIVE_APP_STATUS to its exit status; fails, with the status "running",
# when it is still running then.
xdrive_wait_app_exit() {
    local seconds=${1:-5}
    if ! xdrive_wait_for "$seconds" xdrive_ended; then
        XDRIVE_APP_STATUS=running
        return 1
    fi
    wait "$XDRIVE_APP_PID"
    XDRIVE_APP_STATUS=$?
    XDRIVE_APP_PID=""
    return 0
}

# Ends the program, if it still runs, and waits for it.
xdrive_stop_app() {
    [ -n "$XDRIVE_APP_PID" ] || return 0
    kill "$XDRIVE_APP_PID" 2>/dev/null
    wait "$XDRIVE_APP_PID" 2>/dev/null
    XDRIVE_APP_PID=""
}

# Resident memory of the program now and at its peak, in kB.
xdrive_rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$XDRIVE_APP_PID/status"; }
xdrive_peak_rss() { awk '/^VmHWM:/ { print $2 }' "/proc/$XDRIVE_APP_PID/status"; }

# ---------------------------------------------------------------------------
# Windows

# The ids of the shown windows whose title is TITLE, ignoring case.
xdrive_visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }

# The ids of the windows whose title is TITLE, shown or not.
xdrive_named() { xdotool search --name "^$1\$" 2>/dev/null; }

xdrive_title() { xdotool getwindowname "$1" 2>/dev/null; }

# The window that has the keyboard, as the window manager says.
xdrive_active() { xdotool getactivewindow 2>/dev/null; }

# The id of the calendar window while it is shown; fails while it is not.
xdrive_calendar() {
    local id
    id=$(xdrive_visible "$XDRIVE_CALENDAR_TITLE" | head -n1) || true
    [ -n "$id" ] && echo "$id"
}

# The message boxes: shown windows titled exactly like the main window,
# other than the main window.
xdrive_message_boxes() {
    local id
    for id in $(xdrive_visible "$XDRIVE_MAIN_TITLE" || true); do
        [ "$id" != "$XDRIVE_MAIN" ] && [ "$(xdrive_title "$id")" = "$XDRIVE_MAIN_TITLE" ] && echo "$id"
    done
    return 0
}

# The first message box; fails while none is shown.
xdrive_message_box() {
    local id
    id=$(xdrive_message_boxes | head -n1) || true
    [ -n "$id" ] && echo "$id"
}

# Prints "left top width height" of a window's client area on the screen;
# without an id (xwininfo would wait for a click) it prints "no window".
xdrive_geometry() {
    [ -n "${1:-}" ] || { echo "no window"; return 1; }
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^  Width:/ { w = $NF }
        /^  Height:/ { h = $NF }
        END { print x, y, w, h }'
}

xdrive_geometry_is() { [ "$(xdrive_geometry "$1")" = "$2" ]; }

# Prints the screen point "X Y" of client point CX CY of window ID.
xdrive_screen_point() {
    local x y w h
    read -r x y w h <<<"$(xdrive_geometry "$1")"
    echo "$((x + $2)) $((y + $3))"
}

xdrive_is_viewable() { [ -n "${1:-}" ] && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

xdrive_is_hidden() { ! xdrive_is_viewable "$1"; }

# Gives window ID the keyboard: activated through the window manager, or
# focused directly where it is not managed; each try bounded to 5 seconds.
xdrive_focus() {
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 ||
        timeout 5 xdotool windowfocus --sync "$1" >/dev/null 2>&1
}

# ---------------------------------------------------------------------------
# Popup menus

# Lists the mapped override-redirect windows: the menus FLTK pops up.
xdrive_popups() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null | awk '/^     0x/ { print $1 }'); do
        # openbox keeps a 1 x 1 window of its own off the screen.
        xwininfo -id "$id" 2>/dev/null | awk '
            /Override Redirect State: yes/ { redirect = 1 }
            /Map State: IsViewable/ { viewable = 1 }
            /^  Width:/ { wide = $NF > 1 }
            END { exit !(redirect && viewable && wide) }' && echo "$id"
    done
}

xdrive_menus_closed() { [ -z "$(xdrive_popups)" ]; }

# Waits up to SECONDS (default 5) for a popup that is not in the list BEFORE
# (ids separated by spaces) and prints its id.
xdrive_new_popup() {
    xdrive_wait_for "${2:-5}" xdrive_popup_not_in "$1" && echo "$XDRIVE_POPUP"
}

# Sets XDRIVE_POPUP to a popup shown now that is not in the list BEFORE.
xdrive_popup_not_in() {
    local id
    for id in $(xdrive_popups); do
        case " $1 " in *" $id "*) ;; *)
            XDRIVE_POPUP=$id
            return 0
            ;;
        esac
    done
    return 1
}

# The popups shown now, on one line, for xdrive_new_popup.
xdrive_popups_now() { xdrive_popups | tr '\n' ' '; }

# Closes open menus with Escape, three tries at the most.
xdrive_close_menus() {
    local i
    for i in 1 2 3; do
        xdrive_menus_closed && return 0
        xdotool key Escape
        sleep 0.1
    done
}

# Prints the screen point in the middle of row ROW of menu window ID of COUNT
# rows. FLTK's menu window is its rows of equal height inside a frame of 3
# pixels at the top and bottom.
xdrive_menu_row_point() {
    local id=$1 row=$2 count=$3 x y w h pitch
    read -r x y w h <<<"$(xdrive_geometry "$id")"
    pitch=$(((h - 3) / count))
    echo "$((x + 16)) $((y + 2 + pitch * row + pitch / 2))"
}

# Prints the row of LABEL among the labels that follow it; fails for none.
xdrive_row_of() {
    local label=$1 row=0 item
    shift
    for item in "$@"; do
        [ "$item" = "$label" ] && { echo "$row"; return 0; }
        row=$((row + 1))
    done
    return 1
}

# Opens the context menu with a right click at screen point X Y and sets
# XDRIVE_MENU to its window id; fails when no menu opens within 5 seconds.
xdrive_open_menu() {
    local before
    before=$(xdrive_popups_now)
    xdotool mousemove "$1" "$2" click 3
    XDRIVE_MENU=$(xdrive_new_popup "$before")
}

# Chooses a menu item with the mouse: a right click at screen point X Y,
# then a left click on row ROW of the COUNT rows; with SUBROW and SUBCOUNT,
# the pointer rests on ROW until its submenu opens, and the click goes to
# SUBROW of that. Returns 1 when the menu does not open, 2 when the submenu
# does not; it closes what did open before it fails. It does not wait for
# the menu to close.
xdrive_choose_row() {
    local x=$1 y=$2 row=$3 count=$4 subrow=${5:-} subcount=${6:-} before point
    xdrive_open_menu "$x" "$y" || { xdrive_close_menus; return 1; }
    point=$(xdrive_menu_row_point "$XDRIVE_MENU" "$row" "$count")
    before=$(xdrive_popups_now)
    # shellcheck disable=SC2086
    xdotool mousemove $point
    sleep 0.1
    if [ -n "$subrow" ]; then
        local submenu
        submenu=$(xdrive_new_popup "$before") || { xdrive_close_menus; return 2; }
        point=$(xdrive_menu_row_point "$submenu" "$subrow" "$subcount")
        # shellcheck disable=SC2086
        xdotool mousemove $point
        sleep 0.1
    fi
    xdotool click 1
}

# Chooses the context menu's item LABEL, as a person would, with a right
# click at screen point X Y; for a submenu's title, such as "calc width",
# SUBLABEL is the item in it, such as "8", "10" or "12", for "zoom" "1x" to
# "4x". Returns as xdrive_choose_row, and 3 for a label the menu lacks.
xdrive_choose() {
    local x=$1 y=$2 label=$3 sublabel=${4:-} row subrow
    row=$(xdrive_row_of "$label" "${XDRIVE_MENU_ITEMS[@]}") || return 3
    if [ -z "$sublabel" ]; then
        xdrive_choose_row "$x" "$y" "$row" ${#XDRIVE_MENU_ITEMS[@]}
    else
        local subitems=()
        [ -n "${XDRIVE_SUBMENUS[$label]:-}" ] || return 3
        IFS='|' read -r -a subitems <<<"${XDRIVE_SUBMENUS[$label]}"
        subrow=$(xdrive_row_of "$sublabel" "${subitems[@]}") || return 3
        xdrive_choose_row "$x" "$y" "$row" ${#XDRIVE_MENU_ITEMS[@]} "$subrow" ${#subitems[@]}
    fi
}

# ---------------------------------------------------------------------------
# Mouse and keys

xdrive_move_pointer() { xdotool mousemove "$1" "$2"; }

# Clicks mouse BUTTON (default 1, the left) at client point CX CY of window
# ID, as many times as REPEAT says (default once), 2 ms apart: with no pause
# Xvfb drops most of a burst's clicks (20 clicks paged 15 months), and far
# more under load; 2 ms apart every click counts.
xdrive_click_in() {
    local id=$1 cx=$2 cy=$3 button=${4:-1} repeat=${5:-1} x y
    read -r x y <<<"$(xdrive_screen_point "$id" "$cx" "$cy")"
    xdotool mousemove "$x" "$y" click --repeat "$repeat" --delay 2 "$button"
}

# Drags with mouse BUTTON from screen point X Y by DX DY in STEPS moves
# (default 5), pausing PAUSE seconds (default 0.1) after each so that the
# program can follow, and releases.
xdrive_drag() {
    local button=$1 x=$2 y=$3 dx=$4 dy=$5 steps=${6:-5} pause=${7:-0.1} step
    xdotool mousemove "$x" "$y"
    sleep "$pause"
    xdotool mousedown "$button"
    for step in $(seq 1 "$steps"); do
        sleep "$pause"
        xdotool mousemove $((x + dx * step / steps)) $((y + dy * step / steps))
    done
    # GNU sleep adds up its arguments: twice the pause.
    sleep "$pause" "$pause"
    xdotool mouseup "$button"
    sleep "$pause" "$pause"
}

# Types TEXT into the window that has the keyboard, DELAY milliseconds
# (default 40) between the keys.
xdrive_type() { xdotool type --delay "${2:-40}" -- "$1"; }

# Presses the keys named (X key names such as Return, Delete, c), after
# xdotool's options such as --clearmodifiers.
xdrive_key() { xdotool key "$@"; }

# ---------------------------------------------------------------------------
# Pictures

# Saves window ID's client area, or the part "WxH+X+Y" of it, into FILE
# ("rgb:-" writes the raw pixels to standard output).
xdrive_capture() {
    local id=$1 file=$2 region=${3:-} x y w h
    read -r x y w h <<<"$(xdrive_geometry "$id")"
    if [ -n "$region" ]; then
        local rw rh rx ry
        IFS='x+' read -r rw rh rx ry <<<"$region"
        import -window root -crop "${rw}x${rh}+$((x + rx))+$((y + ry))" +repage "$file"
    else
        import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file"
    fi
}

# Saves the whole screen into FILE.
xdrive_capture_screen() { import -window root "$1"; }
