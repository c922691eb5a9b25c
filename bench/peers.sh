#!/usr/bin/env bash
# Abacino beside its peers, in one run on one private X server (Xvfb with
# openbox), medians of
#   - time from start to its first mapped window, and the processor time
#     the program spent until then, over several starts,
#   - resident and proportional memory 5 s after start,
#   - CPU per idle minute and wakeups (voluntary context switches of all
#     threads) per second, and the X server's CPU over the same seconds,
#     the share of the drawing that the program hands to the server,
#   - CPU per 1000 keys typed into its window with xdotool,
# for Abacino, xclock -digital -update 1, xcalc, a minimal FLTK strip
# (bench/gui/MinimalStrip.cpp) and the floor, a raw Xlib strip that puts one
# image a second (bench/FloorStrip.c); then every program's figures as
# ratios to the floor's, and Abacino's targets.
#
# Memory and keys are measured with each program alone, one after another,
# in every run. Start-up is measured in rounds of one start of each program.
# The idle seconds are measured with all the programs running at once and
# all but one of them stopped (SIGSTOP): each takes a turn of whole seconds
# in a rotation that changes its order each round, so every program's idle
# second is measured within a minute of every other's, under the same
# conditions. A machine's idle second moves by half between minutes, and its
# start-up by a fifth; the ratio of two programs measured side by side
# moves far less, so the ratios are the medians of each round's.
#
#   bench/peers.sh [-r RUNS] [-i IDLE_SECONDS] [-t TURN_SECONDS] [-s STARTS]
#                  [-k KEYS] [-x] [-o NAME,NAME...] [-c NAME=PROGRAM]...
#
# -r runs of each program (default 3); -i the idle seconds measured of each
# program in each run (default 60), in turns of -t seconds (default 10); -s
# starts of each program in each run (default 5); -k keys typed (default
# 1000); -x adds the strip drawing pixels only (no font)
# and Abacino with a settings file that shows the calculator row; -o
# measures only the named programs (abacino, xclock, xcalc, fltk-strip,
# floor); -c adds another build of Abacino under a name of its own, e.g.
# -c before=/tmp/abacino, copied into a folder of its own like the one
# measured.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
. "$ABACINO_ROOT/scripts/xdrive.sh"

runs=3
idle=60
turn=10
starts=5
keys=1000
extra=0
only=""
others=()
settle=5
while getopts "r:i:t:s:k:xo:c:h" option; do
    case $option in
    r) runs=$OPTARG ;;
    i) idle=$OPTARG ;;
    t) turn=$OPTARG ;;
    s) starts=$OPTARG ;;
    k) keys=$OPTARG ;;
    x) extra=1 ;;
    o) only=",$OPTARG," ;;
    c) others+=("$OPTARG") ;;
    *) sed -n '2,37s/^# \{0,1\}//p' "$0"; exit 2 ;;
    esac
done

abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox xdotool x11-utils x11-apps libx11-dev bc
abacino_bench_build abacino abacino-mapwait
mapwait=$ABACINO_BUILD_DIR/abacino-mapwait

work=$(mktemp -d)
mapwait_pids=()
program_pids=()
cleanup() {
    # A killed program's status is not a failure of this script.
    set +e
    stop_all
    abacino_stop_x
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/abacino" "$work/abacino-calc"
cp "$ABACINO_BUILD_DIR/abacino" "$work/abacino/"
cp "$ABACINO_BUILD_DIR/abacino" "$work/abacino-calc/"
printf '[Calc]\nHeight=24\n' >"$work/abacino-calc/abacino.ini"
# The strip is built the way a minimal FLTK program is, without fltk_images.
g++ -std=c++20 -O2 $(fltk-config --cxxflags) "$ABACINO_ROOT/bench/gui/MinimalStrip.cpp" \
    $(fltk-config --ldflags) -o "$work/strip"
cc -std=c11 -O2 "$ABACINO_ROOT/bench/FloorStrip.c" -lX11 -o "$work/floor"

# The typed text: digits, an operator and "=", none needing Shift, and no
# result that could overflow.
typed=$(printf '123-456=%.0s' $(seq 1 $(((keys + 7) / 8))) | cut -c1-"$keys")

# Sums for a process: CPU ticks (utime + stime), CPU nanoseconds of all
# threads (schedstat), voluntary context switches of all threads.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { printf "%.0f\n", s }'; }
threads() { ls "/proc/$1/task" | wc -l; }
now() { date +%s.%N; }

# Starts a program and waits for its first map; sets started_pid and
# started_map (milliseconds and processor milliseconds until the map).
start() {
    local out=$work/map.txt
    : >"$out"
    "$mapwait" --timeout 10 -- "$@" >"$out" 2>/dev/null &
    mapwait_pids+=("$!")
    for _ in $(seq 1 1000); do
        [ -s "$out" ] && break
        sleep 0.01
    done
    local pid map_ms map_cpu
    read -r pid map_ms map_cpu <"$out"
    program_pids+=("$pid")
    started_pid=$pid
    started_map="$map_ms $map_cpu"
}

# Ends every program started and waits for it.
stop_all() {
    local pid
    for pid in "${program_pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${mapwait_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    program_pids=()
    mapwait_pids=()
}

# Memory and keys of one program alone: prints
#   name rss_kib pss_kib key_ms_1000 threads
measure() {
    local name=$1 title=$2
    shift 2
    local started
    started=$(now)
    start "$@"
    local pid=$started_pid

    sleep "$(echo "$started + $settle - $(now)" | bc -l | sed 's/^-.*/0/')"
    local rss pss count
    rss=$(awk '/^Rss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    count=$(threads "$pid")

    # A program without a title to find takes no keys (the floor).
    local window="" key_ms="-"
    [ -n "$title" ] && window=$(xdrive_visible "$title" | head -n1 || true)
    if [ -n "$window" ]; then
        # A window that takes no focus (xclock) keeps both tries waiting
        # until their time-out.
        xdrive_focus "$window" || true
        sleep 0.3
        local before after
        before=$(cpu_ns "$pid")
        xdrive_type "$typed" 1
        sleep 0.5
        after=$(cpu_ns "$pid")
        key_ms=$(printf '%.2f' "$(echo "scale=3; ($after - $before) / 1000 / $keys" | bc -l)")
    fi
    stop_all
    echo "$name $rss $pss $key_ms $count"
    sleep 0.5
}

# Sleeps until the wall clock is half-way through a second at least $1
# seconds from now. Every program measured ticks just after a second begins,
# so an interval from one half-second to another holds exactly as many ticks
# as it holds seconds.
sleep_to_half_second() {
    local t
    t=$(now)
    sleep "$(echo "x = $t + $1; s = x - (x % 1) + 0.5; if (s < x) s += 1; s - $t" | bc -l | sed 's/^\./0./')"
}

# The idle seconds of every program in the rotation, in one run: all started
# and stopped, then each continued for a turn; its counters are read from
# the first half-second at least 1.5 s after it continues (a stopped clock
# catches up on the second it missed) to the one $turn seconds later. Prints
# a line a turn:
#   name run round seconds cpu_ticks cpu_ns switches xserver_ns
rotate() {
    local run=$1
    shift
    local entries=("$@") pids=() entry name title command
    for entry in "${entries[@]}"; do
        IFS='|' read -r name title command <<<"$entry"
        # shellcheck disable=SC2086
        start $command
        pids+=("$started_pid")
    done
    sleep "$settle"
    local pid
    for pid in "${pids[@]}"; do kill -STOP "$pid"; done
    local count=${#entries[@]} rounds=$(((idle + turn - 1) / turn)) round i k
    for round in $(seq 1 "$rounds"); do
        for k in $(seq 0 $((count - 1))); do
            i=$(((k + round - 1) % count))
            name=${entries[$i]%%|*}
            pid=${pids[$i]}
            kill -CONT "$pid"
            sleep_to_half_second 1.5
            local t0 k0 n0 v0 x0 t1 k1 n1 v1 x1
            t0=$(now); k0=$(cpu_ticks "$pid"); n0=$(cpu_ns "$pid"); v0=$(switches "$pid"); x0=$(cpu_ns "$ABACINO_XVFB_PID")
            sleep_to_half_second "$((turn - 1)).5"
            t1=$(now); k1=$(cpu_ticks "$pid"); n1=$(cpu_ns "$pid"); v1=$(switches "$pid"); x1=$(cpu_ns "$ABACINO_XVFB_PID")
            kill -STOP "$pid"
            echo "$name $run $round $(echo "$t1 - $t0" | bc -l) $((k1 - k0)) $((n1 - n0)) $((v1 - v0)) $((x1 - x0))"
        done
    done
    stop_all
}

abacino_start_x >/dev/null || { echo "peers: no X server could be started" >&2; exit 1; }
echo "One Xvfb ($DISPLAY) with openbox; $runs runs each, idle interval ${idle} s, $keys keys typed."

programs=(
    "abacino|Abacino|$work/abacino/abacino"
    "xclock|xclock|xclock -digital -update 1"
    "xcalc|Calculator|xcalc"
    "fltk-strip|strip|$work/strip"
    "floor||$work/floor"
)
if [ "$extra" = 1 ]; then
    programs+=("strip-pixels|strip|$work/strip --pixels" "abacino-2rows|Abacino|$work/abacino-calc/abacino")
fi
for other in "${others[@]}"; do
    name=${other%%=*}
    mkdir "$work/$name"
    cp "${other#*=}" "$work/$name/abacino"
    programs+=("$name|Abacino|$work/$name/abacino")
done
if [ -n "$only" ]; then
    chosen=()
    for entry in "${programs[@]}"; do
        case $only in *",${entry%%|*},"*) chosen+=("$entry") ;; esac
    done
    for other in "${others[@]}"; do chosen+=("$(printf '%s\n' "${programs[@]}" | grep "^${other%%=*}|")"); done
    programs=("${chosen[@]}")
fi
has() { printf '%s\n' "${programs[@]}" | grep -q "^$1|"; }

# Each program starts once before the runs, uncounted, so the first run
# finds the libraries and files in the page cache as every later one does.
for entry in "${programs[@]}"; do
    IFS='|' read -r name title command <<<"$entry"
    # shellcheck disable=SC2086
    start $command
    stop_all
done

results=$work/results.txt
idles=$work/idle.txt
maps=$work/maps.txt
: >"$results"
: >"$idles"
: >"$maps"
for run in $(seq 1 "$runs"); do
    for entry in "${programs[@]}"; do
        IFS='|' read -r name title command <<<"$entry"
        # shellcheck disable=SC2086
        measure "$name" "$title" $command | tee -a "$results" | sed "s/^/  run $run: /"
    done
    # The starts go round the programs too, in an order that changes.
    for round in $(seq 1 "$starts"); do
        for k in $(seq 0 $((${#programs[@]} - 1))); do
            IFS='|' read -r name title command <<<"${programs[$(((k + round) % ${#programs[@]}))]}"
            # shellcheck disable=SC2086
            start $command
            stop_all
            echo "$name $run $round $started_map" >>"$maps"
            sleep 0.2
        done
    done
    rotate "$run" "${programs[@]}" >>"$idles"
    awk -v run="$run" '$2 == run { s[$1] += $4; n[$1] += $6 }
        END { for (p in s) printf "  run %s: %s idle %.2f ms/min\n", run, p, n[p] / 1e6 * 60 / s[p] }' "$idles"
done

# The median of column $2 for program $1, of the runs' figures ($3 = the
# starts' map times and processor times, columns 4 and 5).
med() { awk -v n="$1" -v c="$2" '$1 == n && $c != "-" { print $c }' "${3:-$results}" | abacino_median; }
map_med() { med "$1" 4 "$maps"; }
map_cpu_med() { med "$1" 5 "$maps"; }
# The median over the rounds of starts of the ratio of program $1's start to
# program $2's in the same round, of the time to map ($3 = 4) or the
# processor time until then ($3 = 5).
map_ratio() {
    awk -v a="$1" -v b="$2" -v c="$3" '$1 == a { x[$2 " " $3] = $c } $1 == b { y[$2 " " $3] = $c }
        END { for (k in x) if (k in y && y[k] > 0) print x[k] / y[k] }' "$maps" | abacino_median
}
# Program $1's idle figure $2 per minute: CPU ns (schedstat, 6) and the X
# server's ns (8) as the median over the turns, CPU ticks (stat, 5; too
# coarse for a turn) and switches (7, per second) over all the turns.
idle_med() {
    awk -v n="$1" -v c="$2" -v hz="$(getconf CLK_TCK)" '$1 == n {
        if (c == 5 || c == 7) { sum += $c; secs += $4 } else print $c / 1e6 * 60 / $4 }
        END { if (c == 5) print sum * 1000 / hz * 60 / secs; else if (c == 7) print sum / secs }' "$idles" |
        abacino_median
}
# The median over the rounds of the ratio of program $1's turn to program
# $2's turn in the same round, of CPU ($3 = 6) or the X server's ($3 = 8).
idle_ratio() {
    awk -v a="$1" -v b="$2" -v c="$3" '$1 == a { x[$2 " " $3] = $c / $4 } $1 == b { y[$2 " " $3] = $c / $4 }
        END { for (k in x) if (k in y && y[k] > 0) print x[k] / y[k] }' "$idles" | abacino_median
}

echo
echo "Medians (idle figures: over the turns)"
printf '%-14s %8s %8s %8s %8s %12s %12s %9s %11s %12s %7s\n' program "map ms" "map CPU" "RSS MiB" "PSS MiB" \
    "CPU ms/min" "CPU ms/min" wakeups/s "X ms/min" "CPU ms/1000" threads
printf '%-14s %8s %8s %8s %8s %12s %12s %9s %11s %12s %7s\n' "" "" "ms" "" "" "(stat)" "(schedstat)" "" "(server)" "keys" ""
for entry in "${programs[@]}"; do
    name=${entry%%|*}
    key=$(med "$name" 4)
    [ "$key" = - ] || key=$(printf '%.2f' "$key")
    printf '%-14s %8.1f %8.2f %8.2f %8.2f %12.1f %12.2f %9.3f %11.2f %12s %7d\n' "$name" "$(map_med "$name")" \
        "$(map_cpu_med "$name")" \
        "$(echo "$(med "$name" 2) / 1024" | bc -l)" "$(echo "$(med "$name" 3) / 1024" | bc -l)" \
        "$(idle_med "$name" 5)" "$(idle_med "$name" 6)" "$(idle_med "$name" 7)" "$(idle_med "$name" 8)" "$key" \
        "$(med "$name" 5)"
done

ratio() { echo "$1 / $2" | bc -l; }
if has floor; then
    echo
    echo "Ratios to the floor (the raw Xlib strip; start-up and idle figures: the median"
    echo "over the rounds of each round's ratio)"
    printf '%-14s %8s %8s %8s %8s %12s %11s\n' program "map" "map CPU" "RSS" "PSS" "CPU/min" "X ms/min"
    for entry in "${programs[@]}"; do
        name=${entry%%|*}
        printf '%-14s %8.2f %8.2f %8.2f %8.2f %12.2f %11.2f\n' "$name" \
            "$(map_ratio "$name" floor 4)" "$(map_ratio "$name" floor 5)" \
            "$(ratio "$(med "$name" 2)" "$(med floor 2)")" \
            "$(ratio "$(med "$name" 3)" "$(med floor 3)")" "$(idle_ratio "$name" floor 6)" \
            "$(idle_ratio "$name" floor 8)"
    done
fi
verdict() { if [ "$(echo "$1 <= $2" | bc -l)" = 1 ]; then echo met; else echo MISSED; fi; }
target() {
    local what=$1 value=$2 limit=$3
    printf '  %-44s %8.3f  (target <= %s)  %s\n' "$what" "$value" "$limit" "$(verdict "$value" "$limit")"
}
has abacino || exit 0
echo
echo "Abacino's targets in this run (CPU from schedstat, which counts nanoseconds;"
echo "the stat column counts 10 ms ticks and is shown for comparison)"
target "wakeups per second" "$(idle_med abacino 7)" 1.05
if has xclock; then
    target "CPU per idle minute / xclock's" "$(idle_ratio abacino xclock 6)" 1.0
    target "time to map / xclock's" "$(map_ratio abacino xclock 4)" 0.6
    target "resident memory / xclock's" "$(ratio "$(med abacino 2)" "$(med xclock 2)")" 1.0
    target "proportional memory / xclock's" "$(ratio "$(med abacino 3)" "$(med xclock 3)")" 1.0
fi
if has xcalc; then
    target "CPU per typed key / xcalc's" "$(ratio "$(med abacino 4)" "$(med xcalc 4)")" 1.0
fi
if has floor; then
    target "CPU per idle minute / the floor's" "$(idle_ratio abacino floor 6)" 1.15
    target "time to map / the floor's" "$(map_ratio abacino floor 4)" 1.5
    printf '  %-44s %8.3f  (the same, counted in processor time)\n' "processor time to map / the floor's" \
        "$(map_ratio abacino floor 5)"
    target "proportional memory / the floor's" "$(ratio "$(med abacino 3)" "$(med floor 3)")" 2.0
    target "resident memory / the floor's" "$(ratio "$(med abacino 2)" "$(med floor 2)")" 1.6
fi
