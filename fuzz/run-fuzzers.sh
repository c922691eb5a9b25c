#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them for a bounded
# time from its seed corpus.
#
#   fuzz/run-fuzzers.sh build 0 [BUILD_DIR]         configure and build them all
#   fuzz/run-fuzzers.sh TARGET SECONDS [BUILD_DIR]  build, then fuzz TARGET
#
# TARGET is settings, sheet, engine or format; BUILD_DIR defaults to
# build-fuzz/ at the top of the repository. The corpus is copied to a
# temporary folder first, so a run never writes into the repository. A crash,
# a sanitizer report, a broken property (the targets abort), a hang of more
# than 5 s or an allocation beyond the limit fails the run; the input that did
# it is kept in BUILD_DIR/artifacts/ and printed. Exit status 77: no clang.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TARGET=${1:?usage: run-fuzzers.sh build|TARGET SECONDS [BUILD_DIR]}
SECONDS_TO_RUN=${2:-20}
BUILD=${3:-$ROOT/build-fuzz}
TARGETS="settings sheet engine format"

CXX_CLANG=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$CXX_CLANG" ]; then
    echo "clang++ is not installed: the fuzzers cannot be built." >&2
    exit 77
fi

build() {
    local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    cmake -S "$ROOT/fuzz" -B "$BUILD" \
        -DCMAKE_CXX_COMPILER="$CXX_CLANG" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        >/dev/null
    local t targets=()
    for t in $TARGETS; do targets+=(--target "fuzz_$t"); done
    cmake --build "$BUILD" -j "$(nproc)" "${targets[@]}"
}

# Each target's own limits. The sheet may legitimately hold a picture of up
# to 16 Mi pixels (64 MB as a Bitmap); anything larger than that in one
# allocation means an announced size was believed.
options_for() {
    case "$1" in
        sheet) echo "-malloc_limit_mb=96 -rss_limit_mb=1024 -max_len=8192" ;;
        engine) echo "-malloc_limit_mb=64 -rss_limit_mb=512 -max_len=256" ;;
        format) echo "-malloc_limit_mb=64 -rss_limit_mb=512 -max_len=16" ;;
        settings) echo "-malloc_limit_mb=64 -rss_limit_mb=512 -max_len=4096" ;;
        *) return 1 ;;
    esac
}

if [ "$TARGET" = build ]; then
    build
    exit 0
fi

OPTIONS=$(options_for "$TARGET") || { echo "Unknown fuzz target: $TARGET" >&2; exit 2; }
# The ctest runs find the targets built by the build test; a run by hand
# builds them first.
[ -x "$BUILD/fuzz_$TARGET" ] && [ -z "${ABACINO_FUZZ_REBUILD:-}" ] || build >/dev/null

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$ROOT/fuzz/corpus/$TARGET" "$WORK/corpus"
mkdir -p "$WORK/artifacts"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:quarantine_size_mb=64"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
# shellcheck disable=SC2086
(cd "$WORK" && "$BUILD/fuzz_$TARGET" $OPTIONS -max_total_time="$SECONDS_TO_RUN" -timeout=5 \
    -print_final_stats=1 -artifact_prefix="$WORK/artifacts/" corpus) >"$WORK/log" 2>&1 || status=$?

# The fuzzer's own summary lines, for the test log.
grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|Done )' "$WORK/log" || true
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$WORK/artifacts")" ]; then
    tail -n 80 "$WORK/log"
    mkdir -p "$BUILD/artifacts"
    for f in "$WORK"/artifacts/*; do
        [ -e "$f" ] || continue
        cp "$f" "$BUILD/artifacts/$TARGET-$(basename "$f")"
        echo "Failing input kept as $BUILD/artifacts/$TARGET-$(basename "$f"):"
        od -A d -t x1z "$f" | head -n 20
    done
    echo "fuzz_$TARGET failed (status $status)."
    exit 1
fi
echo "fuzz_$TARGET: no fault in $SECONDS_TO_RUN s."
