#!/usr/bin/env bash
# Where the program's memory lies: Abacino and the floor (bench/FloorStrip.c)
# started in turn on a private X server and read from /proc/PID/smaps once
# their window has shown and a few seconds have passed: the resident and the
# private kilobytes of the heap, of the anonymous mappings (the zeroed data
# of the executable and of the libraries), of the stack and of the
# executable's own file, and the whole process's RSS, PSS and unique memory
# (its private pages).
#
#   bench/memory-map.sh [-r ROUNDS] [-w SECONDS] [-c NAME=PROGRAM]...
#
# -r rounds (default 3), each program started once a round, the figures the
# medians of the rounds; -w the wait after the window shows (default 4);
# -c adds another build under a name of its own. The private figures depend
# on nothing else that runs on the machine; RSS and PSS count the shared
# libraries' pages, which other processes move.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
. "$ABACINO_ROOT/scripts/xdrive.sh"

rounds=3
wait_seconds=4
others=()
while getopts "r:w:c:h" option; do
    case $option in
    r) rounds=$OPTARG ;;
    w) wait_seconds=$OPTARG ;;
    c) others+=("$OPTARG") ;;
    *) sed -n '2,16s/^# \{0,1\}//p' "$0"; exit 2 ;;
    esac
done

abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox x11-utils xdotool libx11-dev
abacino_bench_build abacino

xdrive_begin || { echo "memory-map: no X server with openbox could be started" >&2; exit 1; }
work=$XDRIVE_TMP/memory
mkdir -p "$work"
cc -std=c11 -O2 "$ABACINO_ROOT/bench/FloorStrip.c" -lX11 -o "$work/floor"
programs=("abacino=$ABACINO_BUILD_DIR/abacino=$XDRIVE_MAIN_TITLE" "floor=$work/floor=floor")
for other in "${others[@]}"; do
    programs+=("$other=$XDRIVE_MAIN_TITLE")
done

# One line of figures for the process: heap, anonymous, stack and executable
# (resident and private each), then RSS, PSS and unique memory, in kB.
figures() {
    local pid=$1 executable=$2
    awk -v executable="$executable" '
        /^[0-9a-f]+-[0-9a-f]+ / {
            kind = $6 == "" ? "anon" : $6 == "[heap]" ? "heap" : $6 == "[stack]" ? "stack" : $6 == executable ? "exe" : "other"
        }
        /^Rss:/ { rss[kind] += $2; total += $2 }
        /^Pss:/ { pss += $2 }
        /^Private_(Clean|Dirty):/ { private[kind] += $2; unique += $2 }
        END {
            printf "%d %d %d %d %d %d %d %d %d %d %d\n", rss["heap"], private["heap"], rss["anon"], private["anon"],
                rss["stack"], private["stack"], rss["exe"], private["exe"], total, pss, unique
        }' "/proc/$pid/smaps"
}

for round in $(seq "$rounds"); do
    for entry in "${programs[@]}"; do
        IFS== read -r name program title <<<"$entry"
        XDRIVE_MAIN_TITLE=$title
        xdrive_copy_app "$program"
        if ! xdrive_launch 10; then
            echo "memory-map: $name showed no window" >&2
            xdrive_stop_app || true
            exit 1
        fi
        sleep "$wait_seconds"
        echo "$name $(figures "$XDRIVE_APP_PID" "$XDRIVE_APP_DIR/abacino")" >>"$work/figures"
        # The floor ends by the signal, with a status that is no failure.
        xdrive_stop_app || true
    done
done

echo "kB, medians of $rounds rounds, ${wait_seconds} s after the window showed"
printf '%-10s %13s %13s %13s %13s %7s %7s %7s\n' program "heap rss/priv" "anon rss/priv" "stack rss/prv" \
    "exe rss/priv" RSS PSS unique
for entry in "${programs[@]}"; do
    name=${entry%%=*}
    line=$(printf '%-10s' "$name")
    for column in $(seq 2 12); do
        value=$(awk -v n="$name" -v c="$column" '$1 == n { print $c }' "$work/figures" | abacino_median)
        case $column in
        2 | 4 | 6 | 8) line+=$(printf ' %6s' "$value") ;;
        3 | 5 | 7 | 9) line+=$(printf '/%-6s' "$value") ;;
        *) line+=$(printf ' %7s' "$value") ;;
        esac
    done
    echo "$line"
done
