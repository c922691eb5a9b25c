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
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CALENDAR_BUTTON
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the calendar button did not show the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "250 250 120 84" "calendar at its default place"

middle=$(date +%Y-%m-15)
thisMonth=$(date -d "$middle" +%Y-%m)
lastMonth=$(date -d "$middle -1 month" +%Y-%m)
nextMonth=$(date -d "$middle +1 month" +%Y-%m)

e2e_check_calendar "$cal" "$thisMonth" "current month with today's frame"

# The buttons: prev at x 48, next at 72, close at 96, each 24 x 12 at y 72.
xdrive_click_in "$cal" $XDRIVE_CALENDAR_PREV
e2e_check_calendar "$cal" "$lastMonth" "after prev"
xdrive_click_in "$cal" $XDRIVE_CALENDAR_NEXT
e2e_check_calendar "$cal" "$thisMonth" "after prev and next"
xdrive_click_in "$cal" $XDRIVE_CALENDAR_NEXT
e2e_check_calendar "$cal" "$nextMonth" "after next"

xdrive_click_in "$cal" $XDRIVE_CALENDAR_CLOSE
if xdrive_wait_for 3 xdrive_is_hidden "$cal"; then
    e2e_ok "close hides the calendar"
else
    e2e_fail "close left the calendar shown"
fi

# Shown again, the calendar is back at the current month.
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CALENDAR_BUTTON
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the calendar did not show again"
e2e_check_calendar "$(xdrive_calendar)" "$thisMonth" "shown again: the current month"

e2e_end
