#!/usr/bin/env bash
# The clock of the real program when the kernel's wall clock is stepped, as
# NTP or "date -s" step it: the program's timerfd is told of such a step at
# once (TFD_TIMER_CANCEL_ON_SET), which no faked clock can show. The machine's
# own clock is never set: the steps are made in a User-mode Linux guest, a
# Linux kernel run as an ordinary process with a wall clock of its own, whose
# root folder is this machine's (clock_kernel_guest.sh runs there). After
# each step forward or back by an hour, two seconds and half a second, and
# after a stop across a step, the right second must be on the screen within
# CLOCK_KERNEL_MARGIN_MS, and every later second once, no later than that
# after it begins and never before.
#
# The margin is wide enough for a loaded machine, on which the guest's one
# processor is a process among many; the figures are printed, and
# CLOCK_KERNEL_MARGIN_MS=10 holds the program to the margin it is meant to
# keep. The guest needs ptrace (it runs its processes under it) and a
# /dev/shm it may map code from; without them the test skips.
. "$(dirname "$0")/lib.sh"

: "${CLOCK_KERNEL_MARGIN_MS:=100}"
for var in ABACINO_BIN ABACINO_RENDER ABACINO_TEXT_PROBE ABACINO_CLOCK_STEPS ABACINO_SOURCE_DIR; do
    [ -n "${!var:-}" ] || e2e_abort "$var is not set; run the test through ctest"
done
command -v linux.uml >/dev/null || e2e_abort "user-mode-linux is not installed (./test installs it)"
command -v strace >/dev/null || e2e_abort "strace is not installed (./test installs it)"
strace -f -o /dev/null true 2>/dev/null || e2e_skip "processes cannot be traced here (ptrace), which User-mode Linux needs"
[ -d /dev/shm ] && [ -w /dev/shm ] || e2e_skip "no writable /dev/shm for User-mode Linux's memory"
findmnt -n -o OPTIONS --target /dev/shm 2>/dev/null | grep -qw noexec &&
    e2e_skip "/dev/shm is mounted noexec, and User-mode Linux maps its memory from it as code"

E2E_OUT="$(realpath -m "${E2E_OUTPUT_DIR:-$PWD/e2e-output}")/clock_kernel_steps"
rm -rf "$E2E_OUT"
mkdir -p "$E2E_OUT"
# The guest has a /tmp of its own, so nothing it reads or writes may lie in
# the machine's.
for path in "$E2E_OUT" "$ABACINO_BIN" "$ABACINO_CLOCK_STEPS" "$ABACINO_SOURCE_DIR"; do
    case $(realpath -m "$path") in
    /tmp | /tmp/*) e2e_abort "$path lies under /tmp, which the guest does not see" ;;
    esac
done

settings="$E2E_OUT/guest.env"
{
    for var in ABACINO_BIN ABACINO_RENDER ABACINO_TEXT_PROBE ABACINO_CLOCK_STEPS ABACINO_SOURCE_DIR; do
        printf 'export %s=%q\n' "$var" "$(realpath "${!var}")"
    done
    printf 'export GUEST_MARGIN_MS=%q GUEST_OUT=%q GUEST_LOG=%q GUEST_STATUS=%q\n' "$CLOCK_KERNEL_MARGIN_MS" \
        "$E2E_OUT/guest" "$E2E_OUT/guest.log" "$E2E_OUT/guest.status"
} >"$settings"

# The guest's memory is a file in /dev/shm; its control socket goes to a
# folder of its own under HOME.
home="$E2E_OUT/uml-home"
mkdir -p "$home"
started=$SECONDS
HOME=$home TMPDIR=/dev/shm timeout 200 linux.uml mem=256M rootfstype=hostfs rootflags=/ rw quiet \
    init="$(realpath "$ABACINO_SOURCE_DIR/tests/e2e/clock_kernel_guest.sh")" abacino_guest="$settings" \
    con=null con0=null,fd:1 >"$E2E_OUT/console.log" 2>&1 </dev/null
booted=$?
cat "$E2E_OUT/guest.log" 2>/dev/null
e2e_log "# the guest ran for $((SECONDS - started)) s"
if [ ! -s "$E2E_OUT/guest.status" ]; then
    grep -qi 'ptrace' "$E2E_OUT/console.log" &&
        e2e_skip "User-mode Linux cannot trace its processes here: $(grep -i -m1 ptrace "$E2E_OUT/console.log")"
    e2e_abort "the guest ended ($booted) before the steps were done; its console is in $E2E_OUT/console.log: $(tail -n 5 "$E2E_OUT/console.log")"
fi
exit "$(cat "$E2E_OUT/guest.status")"
