#!/usr/bin/env bash
# The render tool read the wall clock as the program reads it: without
# --time and --today it draws the time and the day the clock is at, also
# before 1970 and after 2262. The clock is libfaketime's, started at the
# instant given for each run. Usage: render_clock_test.sh RENDER_TOOL
set -uo pipefail
render=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
faketime_lib=""
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [ -f "$candidate" ] && faketime_lib=$candidate && break
done
if [ -z "$faketime_lib" ]; then
    echo "SKIP libfaketime is not installed (./test installs it)"
    exit 77
fi

# The tool with the clock started at START (YYYY-MM-DD hh:mm:ss, UTC) when
# it begins; a few milliseconds pass before it reads the clock. A tool built
# with AddressSanitizer is told that the library loaded before its runtime
# is meant.
at() {
    local start=$1
    shift
    env TZ=UTC LD_PRELOAD="$faketime_lib" FAKETIME="@$start" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$render" "$@" 2>"$tmp/err"
}

same_pictures() { cmp -s "$1" "$2"; }

# START, and the time and the day the tool must draw then.
for row in "1969-12-31 23:59:58|23:59:58|1969-12-31" "1900-06-15 08:30:20|8:30:20|1900-06-15" \
    "2262-04-12 00:00:00|0:00:00|2262-04-12" "2300-01-01 12:34:56|12:34:56|2300-01-01" \
    "9999-12-31 23:59:58|23:59:58|9999-12-31"; do
    IFS='|' read -r start time day <<<"$row"
    at "$start" main --rows 1 --out "$tmp/clock.png" && "$render" main --rows 1 --time "$time" --out "$tmp/want.png" &&
        same_pictures "$tmp/clock.png" "$tmp/want.png"
    status=$?
    at "$start" calendar --month "${day%-*}" --out "$tmp/cal.png" &&
        "$render" calendar --month "${day%-*}" --today "$day" --out "$tmp/want-cal.png" &&
        same_pictures "$tmp/cal.png" "$tmp/want-cal.png"
    calendar=$?
    if [ "$status" = 0 ] && [ "$calendar" = 0 ]; then
        echo "ok   the clock at $start draws $time on $day"
    else
        echo "FAIL the clock at $start does not draw $time on $day (clock $status, calendar $calendar): $(cat "$tmp/err")"
        failures=$((failures + 1))
    fi
done

[ "$failures" = 0 ] && echo "all passed" || echo "$failures failed"
[ "$failures" = 0 ]
