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
. "$ABACINO_ROOT/scripts/xdrive.sh"

seconds=${1:-60}
verbose=${2:-}

abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox xdotool x11-utils libx11-dev
abacino_bench_build abacino abacino-clockwatch

# A private X server and home, removed again when the script ends.
status=0
xdrive_begin || status=$?
case $status in
1) echo "tick-phase: no X server could be started" >&2; exit 1 ;;
2) echo "tick-phase: $(xdrive_wm_failure)" >&2; exit 1 ;;
esac
xdrive_copy_app "$ABACINO_BUILD_DIR/abacino"
xdrive_launch 10 || { echo "tick-phase: the Abacino window did not appear" >&2; exit 1; }
window=$XDRIVE_MAIN
# The watch starts once start-up is over; the first seconds after it are the
# end-to-end test clock_first_seconds's to check.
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
