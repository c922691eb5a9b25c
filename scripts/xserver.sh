# Starts a private X server (Xvfb) with a window manager (openbox) for the tests,
# and stops both again by process id. Sourced by ./test and by scripts/xdrive.sh,
# which drives the program on it.

ABACINO_XVFB_PID=""
ABACINO_WM_PID=""

# Sets DISPLAY to a new Xvfb on a free display number. Returns 1 when none starts.
abacino_start_x() {
    command -v Xvfb >/dev/null || return 1
    local fdfile
    fdfile=$(mktemp)
    # -displayfd lets the server pick a free display number and tell us which.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    ABACINO_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        [ -s "$fdfile" ] && break
        kill -0 "$ABACINO_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$fdfile" ]; then
        rm -f "$fdfile"
        abacino_stop_x
        return 1
    fi
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    if command -v openbox >/dev/null; then
        openbox --sm-disable >/dev/null 2>&1 &
        ABACINO_WM_PID=$!
        # Wait until the window manager has taken the screen; on a busy
        # machine that can take a while.
        for i in $(seq 1 200); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
        # Openbox announces itself before it has finished starting; a window
        # mapped in that moment can be missed, so give it a little longer.
        sleep 1
    fi
    return 0
}

abacino_stop_x() {
    # A server killed by a signal makes wait fail; that is the expected end.
    if [ -n "$ABACINO_WM_PID" ]; then
        kill "$ABACINO_WM_PID" 2>/dev/null || true
        wait "$ABACINO_WM_PID" 2>/dev/null || true
    fi
    if [ -n "$ABACINO_XVFB_PID" ]; then
        kill "$ABACINO_XVFB_PID" 2>/dev/null || true
        wait "$ABACINO_XVFB_PID" 2>/dev/null || true
    fi
    ABACINO_WM_PID=""
    ABACINO_XVFB_PID=""
}
