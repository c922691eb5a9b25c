#!/usr/bin/env bash
# Without an X display the program says so in one line and exits with 1;
# --help and --version need no display and exit with 0, and an unknown
# option gives one line, the usage and 2.
# Usage: no_display_test.sh PROGRAM
set -uo pipefail
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

for display in "" ":4242"; do
    if [ -z "$display" ]; then env -u DISPLAY "$1" 2>"$err"; else DISPLAY=$display "$1" 2>"$err"; fi
    status=$?
    if [ $status -ne 1 ] || [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q 'X display' "$err"; then
        echo "FAIL DISPLAY='$display': status $status, stderr:"
        cat "$err"
        failures=$((failures + 1))
    else
        echo "ok   DISPLAY='$display': $(cat "$err")"
    fi
done

# -display names the display in the message, whatever DISPLAY says.
DISPLAY=:4242 "$1" -display :4343 2>"$err"
status=$?
if [ $status -eq 1 ] && grep -q '":4343"' "$err"; then
    echo "ok   -display :4343 is the display tried"
else
    echo "FAIL -display :4343: status $status, stderr: $(cat "$err")"
    failures=$((failures + 1))
fi

# ARGS... must exit with STATUS, printing a first line that matches PATTERN on
# stdout or stderr (STREAM) and nothing on the other.
check() {
    local status=$1 stream=$2 pattern=$3
    shift 3
    env -u DISPLAY "$1" "${@:2}" >"$out" 2>"$err"
    local got=$? printed=$out quiet=$err
    [ "$stream" = stderr ] && printed=$err quiet=$out
    if [ $got -eq "$status" ] && head -n1 "$printed" | grep -q "$pattern" && [ ! -s "$quiet" ]; then
        echo "ok   ${*:2}: status $got, $(head -n1 "$printed")"
    else
        echo "FAIL ${*:2}: status $got, stdout: $(cat "$out"); stderr: $(cat "$err")"
        failures=$((failures + 1))
    fi
}
check 0 stdout '^usage: abacino ' "$1" --help
check 0 stdout '^abacino [0-9][0-9.]*$' "$1" --version
check 2 stderr "^abacino: unknown option '--colour'$" "$1" --colour
check 2 stderr "^abacino: option '--settings' needs a file name$" "$1" --settings
# The usage follows the one line of a mistake.
env -u DISPLAY "$1" --colour 2>"$err"
sed -n 2p "$err" | grep -q '^usage: abacino ' || { echo "FAIL no usage after the mistake"; failures=$((failures + 1)); }

# Help or version that cannot be written (stdout a copy of /dev/full, made
# here) fails with one line on stderr and status 1.
full=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$full"' EXIT
if mknod "$full/full" c 1 7 2>/dev/null; then
    for request in --help --version; do
        env -u DISPLAY "$1" "$request" >"$full/full" 2>"$err"
        status=$?
        if [ $status -eq 1 ] && [ "$(cat "$err")" = "abacino: write error: No space left on device" ]; then
            echo "ok   $request to a full output: status 1, $(cat "$err")"
        else
            echo "FAIL $request to a full output: status $status, stderr: $(cat "$err")"
            failures=$((failures + 1))
        fi
    done
else
    echo "     (no device node can be made here: the full output is not checked)"
fi

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
