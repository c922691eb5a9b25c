#!/usr/bin/env bash
# Other programs that hold the clipboard and answer a paste as hostile or
# broken ones do, and others that ask the program for its copied number in
# ways that make X requests fail: the program survives each, its clock keeps
# its seconds, the readout stays as the keys left it, and a paste that gets
# no number brings the report it is due. X errors are noted once each kind on
# stderr and nothing else is said there.
. "$(dirname "$0")/lib.sh"
e2e_begin hostile_clipboard
[ -n "${ABACINO_SELECTION_PEER:-}" ] || e2e_abort "ABACINO_SELECTION_PEER is not set; run the test through ctest"

e2e_start_app
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_key c
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "\"c\" shows the calculator row"
keys="12+3"
xdrive_type "$keys"
e2e_check_main "$keys" 9 2 "before any paste"

notNumber="the clipboard's text is not a number"
noAnswer="the clipboard did not answer within 2 seconds"

PEER_PID=""
PEER_LOG=""

# Starts an owner of the clipboard in MODE and waits until it holds it.
start_owner() {
    PEER_LOG="$XDRIVE_TMP/owner-$1.log"
    "$ABACINO_SELECTION_PEER" own "$1" >"$PEER_LOG" 2>&1 &
    PEER_PID=$!
    XDRIVE_HELPER_PIDS="$XDRIVE_HELPER_PIDS $PEER_PID"
    xdrive_wait_for 5 grep -q '^ready' "$PEER_LOG" || e2e_abort "the $1 owner did not take the clipboard: $(cat "$PEER_LOG")"
}

stop_owner() {
    kill "$PEER_PID" 2>/dev/null
    wait "$PEER_PID" 2>/dev/null
    PEER_PID=""
}

# Checks that the report LINE shows within SECONDS, and closes it; with LINE
# empty, that none shows within SECONDS.
check_report() {
    local line=$1 seconds=$2 label=$3 box
    if [ -z "$line" ]; then
        if xdrive_wait_for "$seconds" xdrive_message_box; then
            e2e_fail "$label: a report showed"
            e2e_click_box_ok "$(xdrive_message_box)"
        else
            e2e_ok "$label: no report"
        fi
        return
    fi
    if ! xdrive_wait_for "$seconds" xdrive_message_box; then
        e2e_fail "$label: no report within $seconds s"
        return
    fi
    box=$(xdrive_message_box)
    e2e_check_box_text "$box" "$line" "$label"
    e2e_click_box_ok "$box"
    xdrive_wait_for 3 xdrive_is_hidden "$box" || e2e_fail "$label: OK left the report open"
    # The report had the keyboard; the strip takes it back with a click.
    xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
}

check_alive() {
    if xdrive_alive; then
        e2e_ok "$1: the program runs"
    else
        wait "$XDRIVE_APP_PID"
        e2e_abort "$1: the program ended with status $?; $(xdrive_tail_output)"
    fi
}

# Each case: the owner's mode, the report due (within how many seconds), and
# what it is.
cases=(
    "incr-size|$notNumber|3|INCR with a size"
    "incr-nosize|$notNumber|3|INCR with no size, for a 3-byte number"
    "incr-huge|$notNumber|3|INCR announcing 0xFFFFFFFF bytes"
    "incr-trickle|$notNumber|3|an INCR owner that sends a byte every 6 s"
    "atoms8|$notNumber|3|a reply typed ATOM in format 8, 200 kB long"
    "big|\"111111111111111111111111...\" is not a number|3|1200000 digits in one reply"
    "silent|$noAnswer|5|an owner that never answers"
    "atoms|$notNumber|3|an owner that answers every request with atoms"
)
for row in "${cases[@]}"; do
    IFS='|' read -r mode report seconds what <<<"$row"
    start_owner "$mode"
    xdrive_key ctrl+v
    check_report "$report" "$seconds" "$what"
    check_alive "$what"
    e2e_check_main "$keys" 9 2 "$what: the clock keeps its seconds and the readout is as before"
    requests=$(grep -c '^request' "$PEER_LOG")
    if [ "$requests" -le 2 ]; then
        e2e_ok "$what: the owner was asked $requests time(s)"
    else
        e2e_fail "$what: the owner was asked $requests times: $(grep '^request' "$PEER_LOG" | sort | uniq -c | tr '\n' ' ')"
    fi
    stop_owner
done

# A real program's paste of far too much text, sent in pieces (INCR).
if command -v xclip >/dev/null; then
    head -c 2000000 /dev/zero | tr '\0' 1 | xclip -selection clipboard -in
    xdrive_key ctrl+v
    check_report "$notNumber" 3 "2 MB of digits from xclip"
    check_alive "2 MB of digits from xclip"
    e2e_check_main "$keys" 9 2 "2 MB of digits from xclip: the readout is as before"
else
    e2e_log "NOTE - xclip is not installed; the 2 MB paste from xclip is left out"
fi

# An answer 3 s late, after keys were typed: the keys stand, and the answer
# replaces nothing.
start_owner late
xdrive_key ctrl+v
xdrive_type "5+2"
check_report "" 4 "an answer 3 s late after keys"
xdrive_key Return
keys="${keys}5+2="
check_alive "an answer 3 s late after keys"
e2e_check_main "$keys" 9 2 "an answer 3 s late after keys: the keys' result"
stop_owner

# An ordinary owner still gets its number entered.
start_owner number
xdrive_key ctrl+v
keys="${keys}98765"
e2e_check_main "$keys" 9 2 "an ordinary owner's number is entered"
stop_owner

# FLTK's file dialog: its name field pastes through the program's reader.
e2e_use_fltk_file_dialog
for mode in incr-nosize atoms8 big; do
    start_owner "$mode"
    xdrive_key L
    xdrive_wait_for 5 e2e_file_dialog_shown || e2e_abort "\"L\" opened no file dialog"
    dialog=$(xdrive_active)
    xdrive_key ctrl+v
    sleep 0.5
    check_alive "a paste into the file dialog's name field from the $mode owner"
    xdrive_key Escape
    xdrive_wait_for 3 xdrive_is_hidden "$dialog" || e2e_abort "Escape did not close the file dialog"
    stop_owner
    xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
done
e2e_check_main "$keys" 9 2 "after the file dialog's pastes"

# The program holds the clipboard; requestors that make its answer fail.
xdrive_key ctrl+c
answer=$("$ABACINO_SELECTION_PEER" ask text)
[ "$answer" = "property E2E_ANSWER type UTF8_STRING format 8: 98765" ] && e2e_ok "the copied number is answered" ||
    e2e_fail "the copied number is answered: $answer"
answer=$("$ABACINO_SELECTION_PEER" ask targets)
[ "$answer" = "property E2E_ANSWER type ATOM format 32: TARGETS TIMESTAMP UTF8_STRING STRING TEXT text/plain;charset=utf-8 text/plain" ] &&
    e2e_ok "TARGETS lists the text targets" || e2e_fail "TARGETS lists the text targets: $answer"
answer=$("$ABACINO_SELECTION_PEER" ask none)
[ "$answer" = "property UTF8_STRING type UTF8_STRING format 8: 98765" ] &&
    e2e_ok "a request with the property None is answered in the target's name" ||
    e2e_fail "a request with the property None is answered in the target's name: $answer"
for i in 1 2 3 4 5; do "$ABACINO_SELECTION_PEER" ask gone >/dev/null; done
sleep 0.5
check_alive "five requestors gone before the answer"
e2e_check_main "$keys" 9 2 "requestors gone before the answer: the readout is as before"
e2e_selection_is clipboard "98765" "xclip still reads the copied number"
# Each answer is two requests, the property and the event, which fail each
# time: two kinds of error, each noted once.
notes=$(grep -c 'BadWindow' "$XDRIVE_APP_DIR/output.log")
if [ "$notes" -ge 1 ] && [ "$notes" -le 2 ]; then
    e2e_ok "the failed answers to gone requestors are noted once each kind: $(grep BadWindow "$XDRIVE_APP_DIR/output.log" | tr '\n' ' ')"
else
    e2e_fail "the failed answers to gone requestors are noted $notes times; output: $(cat "$XDRIVE_APP_DIR/output.log")"
fi
others=$(grep -v 'the X server refused a request' "$XDRIVE_APP_DIR/output.log")
[ -z "$others" ] && e2e_ok "nothing else on stderr" || e2e_fail "more on stderr: $others"

# Many requests answered in a row, each with the number.
wrong=0
for i in $(seq 1 200); do
    [ "$("$ABACINO_SELECTION_PEER" ask text)" = "property E2E_ANSWER type UTF8_STRING format 8: 98765" ] ||
        wrong=$((wrong + 1))
done
[ "$wrong" = 0 ] && e2e_ok "200 requests in a row are answered with the number" ||
    e2e_fail "$wrong of 200 requests in a row got no number"

# The X server gone: the program ends at once, with status 1, writing
# nothing but a line on stderr.
files=$(ls -l --time-style=+%s.%N "$XDRIVE_APP_DIR" | grep -v output.log)
kill -KILL "$ABACINO_XVFB_PID"
if xdrive_wait_for 3 xdrive_ended; then
    wait "$XDRIVE_APP_PID"
    status=$?
    XDRIVE_APP_PID=""
    [ "$status" = 1 ] && e2e_ok "the X server gone ends the program with status 1" ||
        e2e_fail "the X server gone ends the program with status $status"
else
    e2e_fail "the program still runs 3 s after the X server went"
fi
[ "$(ls -l --time-style=+%s.%N "$XDRIVE_APP_DIR" | grep -v output.log)" = "$files" ] &&
    e2e_ok "the X server gone: nothing written" || e2e_fail "the X server gone: files written: $(ls -la "$XDRIVE_APP_DIR")"
last=$(tail -n1 "$XDRIVE_APP_DIR/output.log")
[ "$last" = "abacino: the connection to the X server was lost" ] && e2e_ok "the X server gone is said on stderr" ||
    e2e_fail "the X server gone: stderr ends with \"$last\""

e2e_end
