#!/usr/bin/env bash
# The calendar window on screen: the current month with today's frame, and the
# months that "prev" and "next" page to, against abacino-render (the three
# buttons left out of the comparison).
. "$(dirname "$0")/lib.sh"
e2e_begin calendar_pixels

e2e_start_app
# The first tick places the calendar; wait for it so the window stays put.
sleep 1.5
# CalendarButton, the navy one, fills the lower half of cell 0.
e2e_click_in "$E2E_MAIN" 3 9
e2e_wait_for 5 e2e_calendar_id || e2e_abort "the calendar button did not show the calendar"
cal=$(e2e_calendar_id)
e2e_check_geometry "$cal" "250 250 120 84" "calendar at its default place"

middle=$(date +%Y-%m-15)
thisMonth=$(date -d "$middle" +%Y-%m)
lastMonth=$(date -d "$middle -1 month" +%Y-%m)
nextMonth=$(date -d "$middle +1 month" +%Y-%m)

e2e_check_calendar "$cal" "$thisMonth" "current month with today's frame"

# The buttons: prev at x 48, next at 72, close at 96, each 24 x 12 at y 72.
e2e_click_in "$cal" 60 78
e2e_check_calendar "$cal" "$lastMonth" "after prev"
e2e_click_in "$cal" 84 78
e2e_check_calendar "$cal" "$thisMonth" "after prev and next"
e2e_click_in "$cal" 84 78
e2e_check_calendar "$cal" "$nextMonth" "after next"

e2e_click_in "$cal" 108 78
if e2e_wait_for 3 e2e_is_hidden "$cal"; then
    e2e_ok "close hides the calendar"
else
    e2e_fail "close left the calendar shown"
fi

# Shown again, the calendar is back at the current month.
e2e_click_in "$E2E_MAIN" 3 9
e2e_wait_for 5 e2e_calendar_id || e2e_abort "the calendar did not show again"
e2e_check_calendar "$(e2e_calendar_id)" "$thisMonth" "shown again: the current month"

e2e_end
