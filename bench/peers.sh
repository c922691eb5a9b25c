#!/usr/bin/env bash
# Abacino beside its peers, in one run on one private X server (Xvfb with
# openbox): each program alone, several runs, medians of
#   - time from start to its first mapped window, and the processor time
#     the program spent until then,
#   - resident and proportional memory 5 s after start,
#   - CPU per idle minute and wakeups (voluntary context switches of all
#     threads) per second over an idle interval,
#   - the X server's CPU over the same interval, the share of the drawing
#     that the program hands to the server,
#   - CPU per 1000 keys typed into its window with xdotool,
# for Abacino, xclock -digital -update 1, xcalc, a minimal FLTK strip
# (bench/gui/MinimalStrip.cpp) and the floor, a raw Xlib strip that puts one
# image a second (bench/FloorStrip.c); then every program's figures as
# ratios to the floor's, and Abacino's targets.
#
#   bench/peers.sh [-r RUNS] [-i IDLE_SECONDS] [-k KEYS] [-x]
#                  [-o NAME,NAME...] [-c NAME=PROGRAM]...
#
# -r runs of each program (default 3); -i the idle interval (default 60 s,
# shorter intervals are scaled to a minute); -k keys typed (default 1000);
# -x adds the strip drawing pixels only (no font) and Abacino with a
# settings file that shows the calculator row; -o measures only the named
# programs (abacino, xclock, xcalc, fltk-strip, floor); -c adds another
# build of Abacino under a name of its own, e.g. -c before=/tmp/abacino,
# copied into a folder of its own like the one measured.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
. "$ABACINO_ROOT/scripts/xdrive.sh"

runs=3
idle=60
keys=1000
extra=0
only=""
others=()
settle=5
while getopts "r:i:k:xo:c:h" option; do
    case $option in
    r) runs=$OPTARG ;;
    i) idle=$OPTARG ;;
    k) keys=$OPTARG ;;
    x) extra=1 ;;
    o) only=",$OPTARG," ;;
    c) others+=("$OPTARG") ;;
    *) sed -n '2,26s/^# \{0,1\}//p' "$0"; exit 2 ;;
    esac
done

abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox xdotool x11-utils x11-apps libx11-dev bc
abacino_bench_build abacino abacino-mapwait
mapwait=$ABACINO_BUILD_DIR/abacino-mapwait

work=$(mktemp -d)
mapwait_pid=""
program_pid=""
cleanup() {
    # A killed program's status is not a failure of this script.
    set +e
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$mapwait_pid" ] && wait "$mapwait_pid" 2>/dev/null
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

# One run of one program: prints
#   name map_ms rss_kib pss_kib stat_ms_min sched_ms_min wakeups_s xserver_ms_min key_ms_1000 threads map_cpu_ms
measure() {
    local name=$1 title=$2
    shift 2
    local out=$work/map.txt started pid map_ms map_cpu
    : >"$out"
    started=$(now)
    "$mapwait" --timeout 10 -- "$@" >"$out" 2>/dev/null &
    mapwait_pid=$!
    for _ in $(seq 1 1000); do
        [ -s "$out" ] && break
        sleep 0.01
    done
    read -r pid map_ms map_cpu <"$out"
    program_pid=$pid

    sleep "$(echo "$started + $settle - $(now)" | bc -l | sed 's/^-.*/0/')"
    local rss pss
    rss=$(awk '/^Rss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")

    local t0 k0 n0 v0 x0 t1 k1 n1 v1 x1
    t0=$(now); k0=$(cpu_ticks "$pid"); n0=$(cpu_ns "$pid"); v0=$(switches "$pid"); x0=$(cpu_ns "$ABACINO_XVFB_PID")
    sleep "$idle"
    t1=$(now); k1=$(cpu_ticks "$pid"); n1=$(cpu_ns "$pid"); v1=$(switches "$pid"); x1=$(cpu_ns "$ABACINO_XVFB_PID")
    local count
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
        key_ms=$(echo "scale=3; ($after - $before) / 1000 / $keys" | bc -l)
    fi

    kill "$pid" 2>/dev/null || true
    wait "$mapwait_pid" 2>/dev/null || true
    program_pid=""
    mapwait_pid=""
    awk -v name="$name" -v map="$map_ms" -v rss="$rss" -v pss="$pss" -v secs="$(echo "$t1 - $t0" | bc -l)" \
        -v ticks="$((k1 - k0))" -v ns="$((n1 - n0))" -v sw="$((v1 - v0))" -v xns="$((x1 - x0))" \
        -v hz="$(getconf CLK_TCK)" -v key="$key_ms" -v threads="$count" -v mapcpu="$map_cpu" 'BEGIN {
        if (key != "-") key = sprintf("%.2f", key)
        printf "%s %s %d %d %.2f %.2f %.3f %.2f %s %d %s\n", name, map, rss, pss,
            ticks * 1000 / hz * 60 / secs, ns / 1e6 * 60 / secs, sw / secs, xns / 1e6 * 60 / secs, key, threads, mapcpu }'
    sleep 0.5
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
    "$mapwait" --timeout 10 -- $command >"$work/map.txt" 2>/dev/null &
    mapwait_pid=$!
    for _ in $(seq 1 1000); do
        [ -s "$work/map.txt" ] && break
        sleep 0.01
    done
    read -r program_pid _ <"$work/map.txt"
    kill "$program_pid" 2>/dev/null || true
    wait "$mapwait_pid" 2>/dev/null || true
    program_pid=""
    mapwait_pid=""
done

results=$work/results.txt
: >"$results"
for run in $(seq 1 "$runs"); do
    for entry in "${programs[@]}"; do
        IFS='|' read -r name title command <<<"$entry"
        # shellcheck disable=SC2086
        measure "$name" "$title" $command | tee -a "$results" | sed "s/^/  run $run: /"
    done
done

# The median of column $2 for program $1.
med() { awk -v n="$1" -v c="$2" '$1 == n && $c != "-" { print $c }' "$results" | abacino_median; }

echo
echo "Medians"
printf '%-14s %8s %8s %8s %8s %12s %12s %9s %11s %12s %7s\n' program "map ms" "map CPU" "RSS MiB" "PSS MiB" \
    "CPU ms/min" "CPU ms/min" wakeups/s "X ms/min" "CPU ms/1000" threads
printf '%-14s %8s %8s %8s %8s %12s %12s %9s %11s %12s %7s\n' "" "" "ms" "" "" "(stat)" "(schedstat)" "" "(server)" "keys" ""
for entry in "${programs[@]}"; do
    name=${entry%%|*}
    key=$(med "$name" 9)
    [ "$key" = - ] || key=$(printf '%.2f' "$key")
    printf '%-14s %8.1f %8.2f %8.2f %8.2f %12.1f %12.2f %9.3f %11.2f %12s %7d\n' "$name" "$(med "$name" 2)" \
        "$(med "$name" 11)" \
        "$(echo "$(med "$name" 3) / 1024" | bc -l)" "$(echo "$(med "$name" 4) / 1024" | bc -l)" \
        "$(med "$name" 5)" "$(med "$name" 6)" "$(med "$name" 7)" "$(med "$name" 8)" "$key" \
        "$(med "$name" 10)"
done

ratio() { echo "$1 / $2" | bc -l; }
if has floor; then
    echo
    echo "Ratios to the floor (the raw Xlib strip)"
    printf '%-14s %8s %8s %8s %8s %12s %11s\n' program "map" "map CPU" "RSS" "PSS" "CPU/min" "X ms/min"
    for entry in "${programs[@]}"; do
        name=${entry%%|*}
        printf '%-14s %8.2f %8.2f %8.2f %8.2f %12.2f %11.2f\n' "$name" \
            "$(ratio "$(med "$name" 2)" "$(med floor 2)")" "$(ratio "$(med "$name" 11)" "$(med floor 11)")" \
            "$(ratio "$(med "$name" 3)" "$(med floor 3)")" \
            "$(ratio "$(med "$name" 4)" "$(med floor 4)")" "$(ratio "$(med "$name" 6)" "$(med floor 6)")" \
            "$(ratio "$(med "$name" 8)" "$(med floor 8)")"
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
target "wakeups per second" "$(med abacino 7)" 1.05
if has xclock; then
    target "CPU per idle minute / xclock's" "$(ratio "$(med abacino 6)" "$(med xclock 6)")" 1.0
    target "time to map / xclock's" "$(ratio "$(med abacino 2)" "$(med xclock 2)")" 0.6
    target "resident memory / xclock's" "$(ratio "$(med abacino 3)" "$(med xclock 3)")" 1.0
    target "proportional memory / xclock's" "$(ratio "$(med abacino 4)" "$(med xclock 4)")" 1.0
fi
if has xcalc; then
    target "CPU per typed key / xcalc's" "$(ratio "$(med abacino 9)" "$(med xcalc 9)")" 1.0
fi
if has floor; then
    target "CPU per idle minute / the floor's" "$(ratio "$(med abacino 6)" "$(med floor 6)")" 1.15
    target "time to map / the floor's" "$(ratio "$(med abacino 2)" "$(med floor 2)")" 1.5
    printf '  %-44s %8.3f  (the same, counted in processor time)\n' "processor time to map / the floor's" \
        "$(ratio "$(med abacino 11)" "$(med floor 11)")"
    target "proportional memory / the floor's" "$(ratio "$(med abacino 4)" "$(med floor 4)")" 2.0
    target "resident memory / the floor's" "$(ratio "$(med abacino 3)" "$(med floor 3)")" 1.6
fi
