# Shared steps of the end-to-end tests: what they report, how they start the
# program, and how they compare what the screen shows with abacino-render.
# The X server, the windows, the clicks, the menus and the keys come from
# scripts/xdrive.sh. Sourced by each test script.
#
# A test calls e2e_begin first and e2e_end last; every check in between says
# "ok" or "FAIL" on its own line, and a failed picture check leaves the actual
# capture, the expected picture and a difference picture in the test's output
# folder, naming them in the message.

set -u

E2E_FAILURES=0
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

    # shellcheck source=../../scripts/xdrive.sh
    . "$ABACINO_SOURCE_DIR/scripts/xdrive.sh"
    command -v Xvfb >/dev/null || e2e_skip "no X server can be started: Xvfb is not installed"
    local tool
    tool=$(xdrive_missing_tool openbox xdotool xwininfo xprop import compare convert) &&
        { e2e_log "FAIL - $tool is not installed (./test installs it)"; exit 1; }

    xdrive_begin
    case $? in
    1) e2e_skip "no X server can be started on this machine" ;;
    2) e2e_abort "$(xdrive_wm_failure)" ;;
    esac
    [ "$XDRIVE_X_RESTARTS" = 0 ] ||
        e2e_log "NOTE - openbox could not open the display; the X server was started afresh $XDRIVE_X_RESTARTS time(s)"
    e2e_log "# $E2E_NAME on display $DISPLAY"
}

e2e_end() {
    if [ "$E2E_FAILURES" -gt 0 ]; then
        e2e_log "# $E2E_FAILURES check(s) failed; captures are in $E2E_OUT"
        exit 1
    fi
    e2e_log "# all checks passed"
    exit 0
}

# ---------------------------------------------------------------------------
# The program

# Starts the program from a fresh copy in a new folder, so that its settings
# file lands there. With an argument, that text is the settings file.
# Sets XDRIVE_APP_DIR, XDRIVE_APP_PID and XDRIVE_MAIN (the main window's id).
e2e_start_app() {
    xdrive_copy_app "$ABACINO_BIN"
    [ $# -gt 0 ] && printf '%s' "$1" >"$XDRIVE_APP_DIR/abacino.ini"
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
    if ! xdrive_launch 6 && xdrive_alive && [ -n "$(xdrive_named "$XDRIVE_MAIN_TITLE")" ]; then
        e2e_log "NOTE - the main window was created but not mapped within 6 s; starting the program once more"
        xwininfo -root -tree >"$E2E_OUT/unmapped-start-$XDRIVE_RUNS.txt" 2>&1
        xdrive_stop_app
        xdrive_launch 10
    fi
    [ -n "$XDRIVE_MAIN" ] || e2e_report_no_window
}

e2e_report_no_window() {
    local how="it is still running"
    if ! xdrive_alive; then
        wait "$XDRIVE_APP_PID"
        how="it ended with status $?"
        XDRIVE_APP_PID=""
    fi
    {
        xwininfo -root -tree
        for id in $(xdrive_named "$XDRIVE_MAIN_TITLE"); do xwininfo -id "$id"; xprop -id "$id"; done
        xprop -root
    } >"$E2E_OUT/windows-at-start.txt" 2>&1
    e2e_abort "the main window did not appear ($how); program output: $(cat "$XDRIVE_APP_DIR/output.log"); the window tree is in $E2E_OUT/windows-at-start.txt"
}

# ---------------------------------------------------------------------------
# Windows and menus

# Checks that window ID reaches the geometry "left top width height" within a
# few seconds.
e2e_check_geometry() {
    local id=$1 want=$2 label=$3
    if xdrive_wait_for 3 xdrive_geometry_is "$id" "$want"; then
        e2e_ok "$label: $want"
    else
        e2e_fail "$label: expected left top width height $want, found $(xdrive_geometry "$id")"
    fi
}

# Chooses the context menu's item LABEL (for "calc width", its SUBLABEL "8",
# "10" or "12") with the mouse, the right click at screen point X Y, and
# checks that the menu closes.
e2e_choose() {
    local x=$1 y=$2 label=$3 sub=${4:-}
    xdrive_choose "$x" "$y" "$label" "$sub"
    case $? in
    1) e2e_abort "no menu opened on the right click at $x,$y" ;;
    2) e2e_abort "the \"$label\" submenu did not open" ;;
    3) e2e_abort "the context menu has no item \"$label\" $sub" ;;
    esac
    xdrive_wait_for 3 xdrive_menus_closed || e2e_fail "the menu stayed open after choosing \"$label\" $sub"
}

# Clicks the OK button of message box ID: it lies centred at the bottom.
e2e_click_box_ok() {
    local w h
    read -r _ _ w h <<<"$(xdrive_geometry "$1")"
    xdrive_click_in "$1" $((w / 2)) $((h - 24))
}

# ---------------------------------------------------------------------------
# Pictures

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

# Sets E2E_STEM to the start of the names of the next failure's files in the
# output folder: the failure's number, then LABEL with every run of other
# characters than letters and digits made one "-".
e2e_new_stem() {
    E2E_STEP=$((E2E_STEP + 1))
    E2E_STEM="$E2E_OUT/$(printf '%02d' $E2E_STEP)-$(echo "$1" | tr -c 'A-Za-z0-9\n' '-' | tr -s '-')"
}

# Keeps a failed comparison's pictures in the output folder and says where.
e2e_keep_failure() {
    local label=$1 actual=$2 expected=$3 diff=$4 found=$5
    e2e_new_stem "$label"
    local stem=$E2E_STEM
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
    local dir="$XDRIVE_TMP/check"
    mkdir -p "$dir"
    local actual="$dir/actual.png" diff="$dir/diff.png" found="" t before after deadline=$((SECONDS + 4))
    local keyArgs=()
    [ -n "$keys" ] && keyArgs=(--keys "$keys")
    while :; do
        before=$(date +%-H:%M:%S)
        xdrive_capture "$XDRIVE_MAIN" "$actual"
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
    local dir="$XDRIVE_TMP/check"
    mkdir -p "$dir"
    local actual="$dir/cal-actual.png" expected="$dir/cal-expected.png" diff="$dir/cal-diff.png"
    local found="" deadline=$((SECONDS + 4))
    "$ABACINO_RENDER" calendar --month "$month" --today "$(date +%F)" --out "$expected" ||
        e2e_abort "abacino-render failed for month $month"
    e2e_mask "$expected" "48,72,119,83"
    while :; do
        xdrive_capture "$id" "$actual"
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
    local dir="$XDRIVE_TMP/text"
    mkdir -p "$dir"
    "$ABACINO_TEXT_PROBE" "$line" &
    local probePid=$!
    XDRIVE_HELPER_PIDS="$XDRIVE_HELPER_PIDS $probePid"
    local probe=""
    xdrive_wait_for 5 xdrive_visible abacino-e2e-text &&
        probe=$(xdrive_visible abacino-e2e-text | head -n1)
    if [ -z "$probe" ]; then
        kill "$probePid" 2>/dev/null
        e2e_fail "$label: the text probe window did not appear"
        return 1
    fi
    sleep 0.3
    xdrive_capture "$probe" "$dir/probe.png"
    kill "$probePid" 2>/dev/null
    wait "$probePid" 2>/dev/null
    convert "$dir/probe.png" -trim +repage "$dir/line.png"
    local x y w h
    read -r x y w h <<<"$(xdrive_geometry "$box")"
    # The first line lies in the upper part of the box.
    xdrive_capture "$box" "$dir/box.png"
    convert "$dir/box.png" -crop "${w}x$((h / 2))+0+0" +repage "$dir/box-top.png"
    local result
    result=$(compare -metric AE -subimage-search "$dir/box-top.png" "$dir/line.png" null: 2>&1 | head -n1)
    if [ "${result%% *}" = 0 ]; then
        e2e_ok "$label: the box's first line reads \"$line\""
    else
        e2e_new_stem box-text
        local stem=$E2E_STEM
        cp "$dir/box.png" "$stem-actual.png"
        cp "$dir/line.png" "$stem-expected-line.png"
        e2e_fail "$label: the box does not show \"$line\" (best match: $result); see $stem-actual.png and $stem-expected-line.png"
    fi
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
        active=$(xdrive_active)
        if [ -n "$active" ] && [ "$active" != "$XDRIVE_MAIN" ] && xdrive_is_viewable "$active"; then
            dialog=$active
            break
        fi
        sleep 0.1
    done
    [ -n "$dialog" ] || e2e_abort "\"L\" opened no file dialog"
    sleep 0.5
    if [ "$(xdrive_title "$dialog")" = "Choose File" ]; then
        [ "$(dirname "$path")" = "$XDRIVE_APP_DIR" ] || e2e_abort "FLTK's file dialog is given names in the program's folder only"
        xdrive_key Home shift+End BackSpace
        xdrive_type "$(basename "$path")"
    else
        # GTK completes the location as it is typed, a moment later; typing
        # slowly lets each completion come before the next character, which
        # then replaces it, so the field ends up holding just the path.
        xdrive_key ctrl+l
        sleep 0.3
        # The first "/" makes it read the root folder, which takes longest.
        xdrive_key ctrl+a BackSpace
        sleep 0.5
        xdrive_type "${path:0:1}" 12
        sleep 1
        local i
        for ((i = 1; i < ${#path}; i++)); do
            xdrive_type "${path:i:1}" 12
            sleep 0.15
        done
    fi
    sleep 0.3
    xdrive_key Return
    # A dialog still open is a path it did not take: keep its picture.
    if xdrive_wait_for 3 xdrive_is_hidden "$dialog"; then
        return 0
    fi
    e2e_new_stem file-dialog
    local shot=$E2E_STEM.png
    xdrive_capture_screen "$shot"
    e2e_abort "the file dialog did not take the path $path; the screen is in $shot"
}

# The id of the file dialog while it is shown: the active window, when that
# is neither the main window nor the calendar.
e2e_file_dialog_shown() {
    local active
    active=$(xdrive_active) || return 1
    [ -n "$active" ] && [ "$active" != "$XDRIVE_MAIN" ] && [ "$(xdrive_title "$active")" != "$XDRIVE_CALENDAR_TITLE" ]
}

# Checks, trying again for up to SECONDS, that the region "WxH+X+Y" of window
# ID shows exactly the colours listed (one a line, sorted).
e2e_check_colours() {
    local id=$1 region=$2 want=$3 seconds=$4 label=$5
    local file="$XDRIVE_TMP/colours.png" found="" deadline=$((SECONDS + seconds))
    while :; do
        xdrive_capture "$id" "$file"
        found=$(e2e_colours "$file" "$region")
        [ "$found" = "$want" ] && { e2e_ok "$label"; return 0; }
        [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    e2e_new_stem colours
    local stem=$E2E_STEM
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
