#!/usr/bin/env bash
# Builds the core and shell tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own and runs them.
# Any sanitizer report stops the test that made it, so the run fails.
#
#   scripts/sanitize.sh [BUILD_DIR] [ctest arguments...]
#
# BUILD_DIR defaults to build-asan/ beside this folder. The window tests need
# DISPLAY; without it they skip themselves as in the ordinary run.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build-asan}
[ $# -gt 0 ] && shift

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$ROOT" -B "$BUILD" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$SANITIZE" \
    -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE" \
    -DCMAKE_SHARED_LINKER_FLAGS="$SANITIZE" \
    -DABACINO_BUILD_TESTS=ON \
    -DABACINO_BUILD_BENCHMARKS=OFF >/dev/null

# The test discovery runs every test program once at build time, so the
# sanitizer settings hold from here on.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Xlib and fontconfig keep caches until the process ends; those libraries
# alone are exempt from the leak check, never the program's own code.
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"

cmake --build "$BUILD" -j "$(nproc)"

cd "$BUILD"
# The end-to-end, package, fuzzing and soak tests run the program in ways of
# their own and are left to the ordinary run.
. "$ROOT/scripts/ctest-all.sh"
abacino_ctest --output-on-failure -j "$(nproc)" -LE 'e2e|packaging|fuzz|soak' "$@"
