#!/usr/bin/env bash
# The clock of the real program when the wall clock is set and the zone
# changes while it runs. The program runs under libfaketime, its clock the
# real one plus an offset read from a file that abacino-e2e-clocksteps
# rewrites, in a mount namespace of its own where a zone file is mounted over
# /etc/localtime: the machine's own clock and zone are never touched. The
# clock row is read every millisecond; after each step the right second
# must be on the screen at once (a second later for a step the program runs
# through, which libfaketime tells no timer of), and every second after it
# once, just after it begins. strace counts the wakeups and the pictures
# sent (PutImage requests) in windows of whole seconds: exactly one of each a
# second, ticks on time or late.
#
# The margins are wide enough for a loaded machine; bench/clock-steps.sh
# runs the same steps without strace and with the margins the program is
# meant to keep (CLOCK_STEPS_MARGIN_MS, CLOCK_STEPS_TRACE=0), and prints the
# figures.
#
# With CLOCK_STEPS_TIMEOUTS=1 (clock_steps_timeouts.sh) the program is made
# to run where no timerfd can be made, as under an old kernel or a seccomp
# filter: a preloaded library fails timerfd_create, and FLTK's timeouts are
# the timer. They are told of no step and no stop, so the right second may
# come up to two seconds later (a wait spanning a step back is served twice,
# and a stopped wait resumes with the time it had left); every second is
# still drawn once and never before it begins, and a tick made late may wake
# the program early once more, which then draws nothing.
. "$(dirname "$0")/lib.sh"
: "${CLOCK_STEPS_TIMEOUTS:=0}"
if [ "$CLOCK_STEPS_TIMEOUTS" = 1 ]; then e2e_begin clock_steps_timeouts; else e2e_begin clock_steps; fi

: "${CLOCK_STEPS_MARGIN_MS:=250}"
: "${CLOCK_STEPS_TRACE:=1}"
faketime_lib=""
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [ -f "$candidate" ] && faketime_lib=$candidate && break
done
[ -n "$faketime_lib" ] || e2e_abort "libfaketime is not installed (./test installs it)"
command -v strace >/dev/null || e2e_abort "strace is not installed (./test installs it)"
[ -n "${ABACINO_CLOCK_STEPS:-}" ] || e2e_abort "ABACINO_CLOCK_STEPS is not set; run the test through ctest"
preload=$faketime_lib
slack=()
if [ "$CLOCK_STEPS_TIMEOUTS" = 1 ]; then
    [ -f "${ABACINO_NO_TIMERFD:-}" ] || e2e_abort "ABACINO_NO_TIMERFD does not name the library; run the test through ctest"
    preload="$faketime_lib $ABACINO_NO_TIMERFD"
    slack=(slack:2000)
fi
unshare -m --propagation private true 2>/dev/null || e2e_skip "no mount namespace can be made here (unshare -m needs root)"

xdrive_copy_app "$ABACINO_BIN"
printf '[Calc]\nLeft=300\nTop=200\n' >"$XDRIVE_APP_DIR/abacino.ini"
clock_file="$XDRIVE_TMP/faketime.rc"
echo "+0" >"$clock_file"
trace="$E2E_OUT/strace.log"
fake_env=(LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1 NO_FAKE_STAT=1)

# The program in its own mount namespace, Berlin's zone over /etc/localtime
# there, TZ unset so that the C library reads that file; strace is not
# preloaded, so its times are the kernel's.
(cd "$XDRIVE_APP_DIR" &&
    exec unshare -m --propagation private -- sh -c '
        # A system with no /etc/localtime (some minimal ones) gets a copy of
        # /etc in the namespace, where one can be made.
        if [ ! -e /etc/localtime ]; then
            mkdir "$5/etc" && cp -a /etc/. "$5/etc/" && mount --bind "$5/etc" /etc &&
                rm -f /etc/localtime && : >/etc/localtime || exit 3
        fi
        mount --bind /usr/share/zoneinfo/Europe/Berlin /etc/localtime || exit 3
        if [ "$4" = 0 ]; then
            exec env -u TZ LD_PRELOAD="$2" FAKETIME_TIMESTAMP_FILE="$3" FAKETIME_NO_CACHE=1 NO_FAKE_STAT=1 ./abacino
        fi
        exec env -u TZ strace -qq -ttt -e trace=pselect6,select,poll,writev -e signal=none -o "$1" \
            -E LD_PRELOAD="$2" -E FAKETIME_TIMESTAMP_FILE="$3" -E FAKETIME_NO_CACHE=1 -E NO_FAKE_STAT=1 ./abacino' \
        sh "$trace" "$preload" "$clock_file" "$CLOCK_STEPS_TRACE" "$XDRIVE_TMP") >>"$XDRIVE_APP_DIR/output.log" 2>&1 &
XDRIVE_APP_PID=$!
XDRIVE_MAIN=""
xdrive_wait_for 15 xdrive_main_shown_or_ended
[ -n "$XDRIVE_MAIN" ] || e2e_report_no_window

# The program itself: strace's child, or without strace the process
# started, each command of the way having replaced the one before.
app_pid=""
find_app() {
    if [ "$(cat "/proc/$XDRIVE_APP_PID/comm" 2>/dev/null)" = abacino ]; then
        app_pid=$XDRIVE_APP_PID
    else
        app_pid=$(pgrep -x -P "$XDRIVE_APP_PID" abacino)
    fi
    [ -n "$app_pid" ]
}
xdrive_wait_for 5 find_app || e2e_abort "the program's process was not found under strace"
grep -q LD_PRELOAD "/proc/$app_pid/environ" || e2e_abort "the program runs without libfaketime"
# The timer the program runs on: a timerfd, or FLTK's timeouts where none
# can be made.
timerfds=$(find "/proc/$app_pid/fd" -lname 'anon_inode:\[timerfd\]' 2>/dev/null | wc -l)
if [ "$CLOCK_STEPS_TIMEOUTS" = 1 ]; then
    [ "$timerfds" = 0 ] || e2e_abort "the program made a timerfd though timerfd_create failed"
else
    [ "$timerfds" = 1 ] || e2e_abort "the program runs on $timerfds timerfds, not one"
fi

result="$XDRIVE_TMP/steps.txt"
# The steps: seconds on time; the clock set back an hour and two seconds,
# and forward half a second, while the program runs; stopped across a second
# and continued, with the clock set forward and back while it stood; ticks
# made late; the zone changed. They run in the program's mount namespace,
# and with its root folder (-r): entering a mount namespace starts at the
# namespace's own root, which in a chroot is not the program's.
nsenter -t "$app_pid" -m -r -- env "${fake_env[@]}" "$ABACINO_CLOCK_STEPS" "$XDRIVE_MAIN" "$app_pid" "$clock_file" \
    "$CLOCK_STEPS_MARGIN_MS" "${slack[@]}" \
    at:0.5 count:5 \
    at:0.5 offset:-3600 watch:2.5 \
    at:0.3 offset:-3602 watch:2.5 \
    at:0.3 offset:-3601.5 watch:2.5 \
    at:0.2 stop watch:1.1 cont watch:1.5 \
    at:0.2 stop watch:0.5 offset:-3601 watch:0.6 cont watch:1.5 \
    at:0.2 stop watch:0.5 offset:-3604 watch:0.6 cont watch:1.5 \
    at:0.1 stop watch:0.2 offset:-3603.6 cont watch:2 \
    late:5 \
    at:0.3 zone:/usr/share/zoneinfo/Asia/Kathmandu watch:2.5 \
    >"$result" 2>&1
status=$?
cat "$result"
[ "$status" = 2 ] && e2e_abort "abacino-e2e-clocksteps could not run the steps"
[ "$status" = 1 ] && E2E_FAILURES=$((E2E_FAILURES + $(grep -c '^FAIL' "$result")))

kill "$app_pid" 2>/dev/null
xdrive_wait_for 5 xdrive_ended
[ "$CLOCK_STEPS_TRACE" = 0 ] && e2e_end

# Counts, in each window the steps printed, the waits of the event loop that
# ended (with something to do, or at their timeout; not those a signal
# broke) and the PutImage requests (X opcode 72, "H").
while read -r _ label start end; do
    read -r wakeups pictures <<<"$(awk -v a="$start" -v b="$end" '
        $1 >= a && $1 <= b && /^[0-9.]+ p?select6?\(/ && / = [0-9]/ { w++ }
        $1 >= a && $1 <= b && /writev\([0-9]+, \[\{iov_base="H/ { p++ }
        END { print w + 0, p + 0 }' "$trace")"
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%d", b - a + 0.5 }')
    e2e_log "# $label window of $seconds s: $wakeups wakeups, $pictures PutImage requests"
    if [ "$label" = late-stopped ] && [ "$pictures" = "$seconds" ] && [ "$wakeups" -le $((2 * seconds)) ]; then
        # Without a real-time priority the ticks were made late by stopping
        # the program, and each continue may wake it once more.
        e2e_ok "ticks $label: one PutImage a second, and at most one wakeup besides for each continue"
    elif [ "$CLOCK_STEPS_TIMEOUTS" = 1 ] && [ "$pictures" = "$seconds" ] && [ "$wakeups" -le $((2 * seconds)) ]; then
        # FLTK shortens a timeout added in a late callback by its lateness:
        # the early wake after a late tick (made late, or late on a loaded
        # machine) finds the second not begun yet.
        e2e_ok "ticks $label: one PutImage a second, and at most one early wakeup besides after each late tick"
    elif [ "$wakeups" = "$seconds" ] && [ "$pictures" = "$seconds" ]; then
        e2e_ok "ticks $label: one wakeup and one PutImage a second"
    else
        e2e_fail "ticks $label: $wakeups wakeups and $pictures PutImage requests in $seconds s; the log is $trace"
    fi
done < <(grep '^window ' "$result")
[ "$(grep -c '^window ' "$result")" = 2 ] || e2e_fail "the steps printed no windows to count ticks in"

e2e_end
