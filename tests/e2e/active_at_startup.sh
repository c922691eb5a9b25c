#!/usr/bin/env bash
# At start-up the strip becomes the active window, as the calendar does when
# shown, though another program's window had the keyboard: keys typed at
# once, with no click, work the calculator.
. "$(dirname "$0")/lib.sh"
e2e_begin active_at_startup

active_is() { [ "$(xdrive_active)" = "$1" ]; }
other_active() { [ -n "$(xdrive_active)" ] && [ "$(xdrive_active)" != "${XDRIVE_MAIN:-none}" ]; }

# Another program's window, active before Abacino starts.
xlogo -geometry 200x200+700+500 >/dev/null 2>&1 &
other=$!
trap 'kill "$other" 2>/dev/null; xdrive_cleanup' EXIT
xdrive_wait_for 5 other_active || e2e_abort "xlogo's window did not become active"
before=$(xdrive_active)

e2e_start_app $'[Calc]\nHeight=24\n'
if xdrive_wait_for 3 active_is "$XDRIVE_MAIN"; then
    e2e_ok "the strip is the active window after start-up, taken from xlogo's $before"
else
    e2e_fail "after start-up the active window is $(xdrive_active), not the strip $XDRIVE_MAIN"
fi
xdrive_type "12*3="
e2e_check_main "12*3=" 9 2 "keys typed right after start-up reach the calculator"

e2e_end
