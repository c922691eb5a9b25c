#!/usr/bin/env bash
# One desktop of the matrix, run by scripts/desktops.sh inside namespaces of
# its own (mounts, network, process ids), so that its X servers, sockets and
# programs are private and all of them end with it:
#   session.sh NAME RESULTS_FILE LOG_DIR
# A private Xvfb holds the desktop: an X11 window manager on it, or a Wayland
# compositor in a window of it (its X11 backend) with XWayland inside. The
# program runs on the desktop's X display; the simulated input goes to the
# Xvfb, through the compositor as a person's would. Each check writes one line
# "CHECK ok|no|- DETAIL" to RESULTS_FILE.
set -uo pipefail
NAME=$1 RESULTS=$2 LOGS=$3
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${ABACINO_BIN:?}" "${ABACINO_RENDER:?}"
mkdir -p "$LOGS"
: >"$RESULTS"

# /tmp of our own, so that the X sockets and lock files are private.
if [ -n "${ABACINO_DESKTOPS_PRIVATE_TMP:-}" ]; then
    mount --make-private /tmp || { echo "start no cannot make /tmp private" >>"$RESULTS"; exit 1; }
fi
mount -t tmpfs tmpfs /tmp || { echo "start no cannot mount a private /tmp" >>"$RESULTS"; exit 1; }
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
# The X servers' compiled keymaps go to /var/lib/xkb under the display's
# number, the same in every desktop: each gets a folder of its own, or the
# servers starting at once write over each other's (and one ends, "Failed to
# activate virtual core keyboard").
if [ -d /var/lib/xkb ]; then
    mount -t tmpfs tmpfs /var/lib/xkb || { echo "start no cannot mount a private /var/lib/xkb" >>"$RESULTS"; exit 1; }
fi
# A /proc of our own process ids, so that the idle check reads the program's
# own counters, not those of the machine's process of the same number.
mount -t proc proc /proc || { echo "start no cannot mount a /proc of the namespace" >>"$RESULTS"; exit 1; }
export XDG_RUNTIME_DIR=/tmp/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME=/tmp/home XDG_CONFIG_HOME=/tmp/home/.config
mkdir -p "$XDG_CONFIG_HOME"

# The Xvfb is a little larger than a nested compositor's window, so the
# pointer can leave that window and enter it, as the compositors expect.
# It does not reset when its last client leaves: the desktop connects just
# after the probe below has left, and Debian 13's Xvfb refuses a connection
# made during a reset now and then ("cannot open display").
Xvfb :9 -screen 0 1300x1040x24 -nolisten tcp -noreset >"$LOGS/xvfb.log" 2>&1 &
XVFB_PID=$!
# Its socket comes before it answers; on a loaded machine, many seconds before.
for _ in $(seq 1 300); do DISPLAY=:9 xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
if ! DISPLAY=:9 xprop -root >/dev/null 2>&1; then
    kill -0 "$XVFB_PID" 2>/dev/null && state="runs" || state="has ended"
    echo "start no the Xvfb did not answer within 30 s; it $state: $(tail -n 2 "$LOGS/xvfb.log" | tr '\n' ' ')" >>"$RESULTS"
    exit 1
fi
OUTER=:9

. "$HERE/checks.sh"
desktop_start "$NAME" || { echo "start no $NAME did not start: $(tail -n 3 "$LOGS/desktop.log" | tr '\n' ' ')" >>"$RESULTS"; exit 1; }
run_checks
