#!/usr/bin/env bash
# The clock of the real program when its wall clock is set, stopped and
# continued, made late and given a new zone: the steps of the end-to-end
# test tests/e2e/clock_steps.sh, run without strace and held to the margin
# the program is meant to keep (default 10 ms), printing each figure: how
# long after each step the right second was on the screen, and how long after
# its start each later second was. With -t the run is traced as the test
# traces it, and the wakeups and PutImage requests of whole seconds are
# counted too. With -k it runs the steps of clock_kernel_steps.sh instead:
# a User-mode Linux guest's kernel clock stepped under the program, which
# its timer is told of at once.
#
#   bench/clock-steps.sh [-m MARGIN-MS] [-t] [-k] [-b PROGRAM]
#
# -b measures another build of abacino instead of this one's.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

margin=10
trace=0
kernel=0
program=""
while getopts "m:tkb:h" option; do
    case $option in
    m) margin=$OPTARG ;;
    t) trace=1 ;;
    k) kernel=1 ;;
    b) program=$OPTARG ;;
    *) sed -n '2,16s/^# \{0,1\}//p' "$0"; exit 2 ;;
    esac
done

# shellcheck disable=SC2086
abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox xdotool x11-utils imagemagick libx11-dev libfaketime strace \
    user-mode-linux
abacino_bench_build abacino abacino-render abacino-e2e-text abacino-e2e-clocksteps abacino-e2e-notimerfd
build=$ABACINO_BUILD_DIR
if [ "$kernel" = 1 ]; then
    # The guest has a /tmp of its own, so its output folder is in the build.
    ABACINO_BIN=${program:-$build/abacino} ABACINO_RENDER=$build/abacino-render \
        ABACINO_TEXT_PROBE=$build/tests/e2e/abacino-e2e-text ABACINO_CLOCK_STEPS=$build/tests/e2e/abacino-e2e-clocksteps \
        ABACINO_SOURCE_DIR=$ABACINO_ROOT E2E_OUTPUT_DIR=$build/bench-output CLOCK_KERNEL_MARGIN_MS=$margin \
        bash "$ABACINO_ROOT/tests/e2e/clock_kernel_steps.sh" | grep -E '^(# |FAIL)' || true
    exit 0
fi
ABACINO_BIN=${program:-$build/abacino} ABACINO_RENDER=$build/abacino-render \
    ABACINO_TEXT_PROBE=$build/tests/e2e/abacino-e2e-text ABACINO_CLOCK_STEPS=$build/tests/e2e/abacino-e2e-clocksteps \
    ABACINO_SOURCE_DIR=$ABACINO_ROOT E2E_OUTPUT_DIR=$(mktemp -d) \
    CLOCK_STEPS_MARGIN_MS=$margin CLOCK_STEPS_TRACE=$trace \
    bash "$ABACINO_ROOT/tests/e2e/clock_steps.sh" | grep -E '^(# |FAIL)' || true
