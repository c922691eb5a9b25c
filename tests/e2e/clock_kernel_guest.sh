#!/bin/bash
# The first process of the User-mode Linux guest that clock_kernel_steps.sh
# boots: the guest's root folder is the machine's own (hostfs), so every
# program and the build are there, but its /proc, /sys, /dev, /run, /tmp and
# /var/tmp are the guest's, and so is its wall clock. It starts an Xvfb there (no
# window manager: the guest's one processor is slow to start one, and the
# clock needs none), the program, and abacino-e2e-clocksteps, which steps the
# guest kernel's clock with clock_settime and reads the clock row; then it
# writes the status and powers the guest off. The settings come from the
# file the kernel's command line names (abacino_guest=FILE, which the kernel
# hands this process as a variable).
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t tmpfs -o mode=1777 tmpfs /tmp
mount -t tmpfs -o mode=755 tmpfs /run
mkdir -p /dev/shm && mount -t tmpfs -o mode=1777 tmpfs /dev/shm
mount -t tmpfs -o mode=1777 tmpfs /var/tmp
# Where X servers write the keyboard maps they compile, named by display
# number: the guest's must not meet this machine's.
[ -d /var/lib/xkb ] && mount -t tmpfs -o mode=755 tmpfs /var/lib/xkb

# shellcheck disable=SC1090
. "${abacino_guest:?}"
status=2
(
    . "$ABACINO_SOURCE_DIR/tests/e2e/lib.sh"
    . "$ABACINO_SOURCE_DIR/scripts/xdrive.sh"
    E2E_OUT=$GUEST_OUT
    mkdir -p "$E2E_OUT"
    XDRIVE_TMP=$(mktemp -d)
    export HOME="$XDRIVE_TMP/home"
    mkdir -p "$HOME"
    Xvfb :1 -screen 0 1280x1024x24 -nolisten tcp >"$E2E_OUT/xvfb.log" 2>&1 &
    export DISPLAY=:1
    xdrive_wait_for 60 xdpyinfo >/dev/null 2>&1 || e2e_abort "the guest's Xvfb did not start: $(cat "$E2E_OUT/xvfb.log")"
    e2e_log "# the guest's kernel: $(uname -r), clock source $(cat /sys/devices/system/clocksource/clocksource0/current_clocksource)"
    xdrive_copy_app "$ABACINO_BIN"
    printf '[Calc]\nLeft=300\nTop=200\n' >"$XDRIVE_APP_DIR/abacino.ini"
    xdrive_launch 60 || e2e_report_no_window
    [ "$(find "/proc/$XDRIVE_APP_PID/fd" -lname 'anon_inode:\[timerfd\]' | wc -l)" = 1 ] ||
        e2e_abort "the program does not run on one timerfd"
    # The kernel's clock stepped forward and back by an hour, two seconds and
    # half a second while the program runs, across a second's start and
    # within one; and while it stands stopped.
    "$ABACINO_CLOCK_STEPS" "$XDRIVE_MAIN" "$XDRIVE_APP_PID" /dev/null "$GUEST_MARGIN_MS" \
        at:0.5 count:4 \
        at:0.5 set:3600 watch:2.3 \
        at:0.5 set:-3600 watch:2.3 \
        at:0.3 set:2 watch:2.3 \
        at:0.3 set:-2 watch:2.3 \
        at:0.7 set:0.5 watch:2.3 \
        at:0.3 set:0.5 watch:2.3 \
        at:0.2 set:-0.5 watch:2.3 \
        at:0.7 set:-0.5 watch:2.3 \
        at:0.2 stop watch:1.1 cont watch:1.5 \
        at:0.2 stop watch:0.5 set:3600 watch:0.6 cont watch:1.5 \
        at:0.2 stop watch:0.5 set:-3600 watch:0.6 cont watch:1.5 \
        >"$XDRIVE_TMP/steps.txt" 2>&1
    steps=$?
    cat "$XDRIVE_TMP/steps.txt"
    [ "$steps" = 2 ] && e2e_abort "abacino-e2e-clocksteps could not run the steps"
    [ "$steps" = 1 ] && E2E_FAILURES=$((E2E_FAILURES + $(grep -c '^FAIL' "$XDRIVE_TMP/steps.txt")))
    e2e_end
) >"$GUEST_LOG" 2>&1
status=$?
echo "$status" >"$GUEST_STATUS"
sync
poweroff -f
