#!/usr/bin/env bash
# The clock steps of clock_steps.sh, with the program on FLTK's timeouts:
# the timer it falls back to where no timerfd can be made.
CLOCK_STEPS_TIMEOUTS=1 exec bash "$(dirname "$0")/clock_steps.sh"
