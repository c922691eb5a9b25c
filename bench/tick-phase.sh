#!/usr/bin/env bash
# Measures when the clock row of the real program changes: started from a
# copy in a temporary folder (so no settings file of yours is read) on a
# private X server with a window manager, watched for SECONDS (default 60).
# Prints the median and worst phase of each change after its wall-clock
# second, and the seconds skipped and shown twice.
#
#   bench/tick-phase.sh [SECONDS] [--verbose]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
. "$ABACINO_ROOT/scripts/xserver.sh"

seconds=${1:-60}
verbose=${2:-}

abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox xdotool x11-utils libx11-dev
abacino_bench_build abacino abacino-clockwatch

work=$(mktemp -d)
program_pid=""
cleanup() {
    # A killed program's status is not a failure of this script.
    set +e
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    abacino_stop_x
    rm -rf "$work"
}
trap cleanup EXIT
cp "$ABACINO_BUILD_DIR/abacino" "$work/"

# The server and window manager must not hold this script's output open.
abacino_start_x >/dev/null || { echo "tick-phase: no X server could be started" >&2; exit 1; }
"$work/abacino" &
program_pid=$!

window=""
for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "tick-phase: the Abacino window did not appear" >&2; exit 1; }
# The first tick comes at least half a second after start-up, so the second
# in which the program started may never be shown; the watch starts after it.
sleep 2

echo "Watching the clock row of Abacino (window $window on $DISPLAY) for $seconds s ..."
result=$("$ABACINO_BUILD_DIR/abacino-clockwatch" "$window" "$seconds" $verbose)
[ -n "$verbose" ] && echo "$result" | grep -v '^seconds='
summary=$(echo "$result" | grep '^seconds=')
value() { echo "$summary" | tr ' ' '\n' | sed -n "s/^$1=//p"; }

echo "seconds watched:     $(value seconds)"
echo "visible changes:     $(value changes)"
echo "phase median:        $(value median_ms) ms after the second (target <= 10)"
echo "phase worst:         $(value worst_ms) ms (target <= 30)"
echo "phase earliest:      $(value earliest_ms) ms"
echo "seconds skipped:     $(value skipped)"
echo "seconds shown twice: $(value repeated)"
echo "wrong at the end of a second: $(value wrong_at_end_of_second); unrecognised pictures: $(value unrecognised)"
