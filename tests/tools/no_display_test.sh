#!/usr/bin/env bash
# Without an X display the program says so in one line and exits with 1.
# Usage: no_display_test.sh PROGRAM
set -uo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for display in "" ":4242"; do
    if [ -z "$display" ]; then env -u DISPLAY "$1" 2>"$err"; else DISPLAY=$display "$1" 2>"$err"; fi
    status=$?
    if [ $status -ne 1 ] || [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q 'X display' "$err"; then
        echo "DISPLAY='$display': status $status, stderr:"
        cat "$err"
        exit 1
    fi
done
echo "ok: $(cat "$err")"
