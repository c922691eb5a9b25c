#!/usr/bin/env bash
# Soaks the real program: on a private X server with openbox it types random
# keys, clicks, drags both windows, changes the width through the context
# menu, saves the settings, and pages the calendar to before the year 1 and
# past the year 9999, closing every error report with Return. At the end the
# program must still run, answer a key, and have grown its resident memory by
# less than 1 MB since the warm-up.
#
#   scripts/soak.sh [SECONDS] [PROGRAM]
#
# SECONDS defaults to 120; a one-hour soak is "scripts/soak.sh 3600".
# PROGRAM defaults to build/abacino; it runs from a copy in a temporary
# folder, so its settings file lands there. SOAK_SEED repeats a run's random
# choices. Exit status 77: no X server could be started.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DURATION=${1:-120}
PROGRAM=${2:-$ROOT/build/abacino}
SEED=${SOAK_SEED:-$(( $(date +%s) % 32768 ))}
RANDOM=$SEED
GROWTH_LIMIT_KB=1024

. "$ROOT/scripts/soak-lib.sh"

soak_begin "$PROGRAM"
echo "Soak of $DURATION s on display $DISPLAY, seed $SEED."

# Warm-up: one of every kind of action, so that fonts, menus, the report box
# and the calendar have taken what memory they keep before the measure.
soak_show_calc_row
soak_type_overflow
soak_random_keys
soak_choose_width
soak_save_settings
soak_toggle_calendar
soak_page_calendar_burst
soak_toggle_calendar
soak_drag_main
for _ in $(seq 1 20); do soak_random_action; done
xdrive_idle
RSS_WARM=$(xdrive_rss)
echo "Resident memory after the warm-up: $RSS_WARM kB."

# The far ends of the calendar, then random actions until the end; a long
# soak goes to the far ends again every ten minutes.
NEXT_TRIP=0
while [ "$SECONDS" -lt "$DURATION" ]; do
    if [ "$SECONDS" -ge "$NEXT_TRIP" ]; then
        soak_page_across_range prev
        soak_page_across_range next
        NEXT_TRIP=$((SECONDS + 600))
    fi
    soak_random_action
    xdrive_alive || soak_abort "the program ended during the soak"
done

soak_close_reports
xdrive_close_menus
xdrive_idle
xdrive_alive || soak_abort "the program ended during the soak"
soak_check_answers_key
RSS_END=$(xdrive_rss)
GROWTH=$((RSS_END - RSS_WARM))
echo "Figures: $SOAK_ACTIONS actions, $SOAK_KEYS keys, $SOAK_CLICKS clicks, $SOAK_DRAGS drags," \
    "$SOAK_WIDTHS width changes, $SOAK_SAVES saves, $SOAK_PAGES clicks sent to prev and next," \
    "$SOAK_REPORTS error reports closed, in $SECONDS s."
echo "Resident memory: $RSS_WARM kB after the warm-up, $RSS_END kB at the end, growth $GROWTH kB" \
    "(limit $GROWTH_LIMIT_KB kB); peak $(xdrive_peak_rss) kB."
[ "$GROWTH" -lt "$GROWTH_LIMIT_KB" ] || soak_abort "resident memory grew by $GROWTH kB"
soak_end
