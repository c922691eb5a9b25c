#!/usr/bin/env bash
# Abacino beside its peers, in one run on one private X server (Xvfb with
# openbox):
#   - time from start to its first mapped window, and the processor time
#     the program spent until then, over several starts,
#   - resident and proportional memory 5 s after start,
#   - CPU per idle minute and wakeups (voluntary context switches of all
#     threads) per second, and the X server's CPU over the same seconds,
#     the share of the drawing that the program hands to the server,
#   - CPU, wakeups and the X server's CPU per 1000 keys typed into its
#     window, 20 ms apart as a person types and 1 ms apart, and at 20 ms
#     the time from each key to the window's drawing (bench/gui/KeyLatency.cpp,
#     which types the keys at both spacings); a turn where a window that
#     should draw its keys drew too few of them ends the run with an error,
#     since its figures would be those of a program doing nothing,
# for Abacino (with the calculator row hidden, as it starts, and shown, as
# a person types into it: "abacino-row"), xclock -digital -update 1, xcalc,
# a minimal FLTK strip (bench/gui/MinimalStrip.cpp) and the floor, a raw Xlib
# strip that puts one image a second (bench/FloorStrip.c); then one table of
# every program's figures as ratios: to the floor's, and for keys to xcalc's.
#
# Every program's window is moved to a place of its own and checked, before
# each measurement, to be all on the screen with no other window over it
# (bench/Uncovered.c): a window half covered costs the X server less.
# Memory is measured with each program alone. Start-up, the idle seconds and
# the keys are measured in rounds, each program once a round in an order
# drawn at random for each round, so that no program always follows the
# same one. The idle seconds and the keys are measured with all the
# programs running and all but one stopped (SIGSTOP), so that every
# program's figure is taken within a minute of every other's. A machine's
# idle second moves by half between minutes, and its start-up by a fifth;
# the ratio of two programs measured side by side moves far less, so each
# ratio is the median of the rounds' ratios, printed with the interquartile
# range of those ratios and the number of rounds.
#
#   bench/peers.sh [-r RUNS] [-i IDLE_SECONDS] [-t TURN_SECONDS] [-s STARTS]
#                  [-k KEYS] [-K KEY_ROUNDS] [-x] [-o NAME,NAME...]
#                  [-c NAME=PROGRAM]... [-d FOLDER]
#
# -r runs (default 3); -i the idle seconds measured of each program in each
# run (default 60), in turns of -t seconds (default 5); -s rounds of starts
# in each run (default 5); -k keys typed in each turn (default 252, rounded
# up to whole rounds of "123-456=" and Delete) and -K rounds of turns in each run
# (default 3) at each spacing; -x adds the strip drawing pixels only (no
# font); -o measures only the named programs
# (abacino, xclock, xcalc, fltk-strip, floor; abacino brings abacino-row);
# -c adds another build of Abacino under a name of its own, with its row
# hidden and, as NAME-row, shown, e.g. -c before=/tmp/abacino, copied into a
# folder of its own like the one measured; -d keeps each turn's figures
# (results.txt, maps.txt, idle.txt, keys.txt) in FOLDER.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
. "$ABACINO_ROOT/scripts/xdrive.sh"

runs=3
idle=60
turn=5
starts=5
keys=252
key_rounds=3
extra=0
only=""
others=()
keep=""
settle=5
while getopts "r:i:t:s:k:K:xo:c:d:h" option; do
    case $option in
    r) runs=$OPTARG ;;
    i) idle=$OPTARG ;;
    t) turn=$OPTARG ;;
    s) starts=$OPTARG ;;
    k) keys=$OPTARG ;;
    K) key_rounds=$OPTARG ;;
    x) extra=1 ;;
    o) only=",$OPTARG," ;;
    c) others+=("$OPTARG") ;;
    d) keep=$OPTARG ;;
    *) sed -n '2,47s/^# \{0,1\}//p' "$0"; exit 2 ;;
    esac
done

abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox xdotool x11-utils x11-apps libx11-dev bc libxtst6 \
    libxdamage1
abacino_bench_build abacino abacino-mapwait abacino-keylatency
mapwait=$ABACINO_BUILD_DIR/abacino-mapwait
keylatency=$ABACINO_BUILD_DIR/abacino-keylatency

work=$(mktemp -d)
mapwait_pids=()
program_pids=()
cleanup() {
    # A killed program's status is not a failure of this script.
    set +e
    stop_all
    abacino_stop_x
    if [ -n "$keep" ]; then mkdir -p "$keep" && cp "$work"/{results,maps,idle,keys}.txt "$keep"/; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A copy of a build in a folder of its own, with the calculator row shown
# when $3 is "row".
install_copy() {
    mkdir "$work/$1"
    cp "$2" "$work/$1/abacino"
    if [ "${3:-}" = row ]; then printf '[Calc]\nHeight=24\n' >"$work/$1/abacino.ini"; fi
}
install_copy abacino "$ABACINO_BUILD_DIR/abacino"
install_copy abacino-row "$ABACINO_BUILD_DIR/abacino" row
# The strip is built the way a minimal FLTK program is, without fltk_images.
g++ -std=c++20 -O2 $(fltk-config --cxxflags) "$ABACINO_ROOT/bench/gui/MinimalStrip.cpp" \
    $(fltk-config --ldflags) -o "$work/strip"
cc -std=c11 -O2 "$ABACINO_ROOT/bench/FloorStrip.c" -lX11 -o "$work/floor"
cc -std=c11 -O2 "$ABACINO_ROOT/bench/Uncovered.c" -lX11 -o "$work/uncovered"

# The typed text, bench/gui/KeyLatency.cpp's: rounds of "123-456=" and
# Delete, none needing Shift, and no result that could overflow. Each turn
# types whole rounds, so that it ends on a cleared calculator and the next
# turn starts a new number: a calculator left part way through one would go
# on growing it until its display is full and a digit draws nothing. Delete
# clears both calculators: xcalc, never cleared, stops taking digits after
# about thirty sums.
round_keys=9
keys=$(((keys + round_keys - 1) / round_keys * round_keys))

# Sums for a process: CPU ticks (utime + stime), CPU nanoseconds of all
# threads (schedstat), voluntary context switches of all threads.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { printf "%.0f\n", s }'; }
threads() { ls "/proc/$1/task" | wc -l; }
now() { date +%s.%N; }
# The lines of standard input in an order drawn at random.
shuffled() { shuf --random-source=/dev/urandom; }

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
    placed=()
}

# The windows placed so far, by id, so that a second program with the same
# title (Abacino with its row shown) finds its own.
placed=()
# Moves the newest window titled $1 that is not yet placed to slot $2 of a
# grid of 4 x 2 places, each 320 x 500 pixels, far enough apart for xcalc's
# frame, and sets placed_id to its id. Abacino's strip is kept above every
# other window, so every program has a place of its own.
place() {
    local title=$1 slot=$2 id="" candidate
    for _ in $(seq 1 50); do
        for candidate in $(xdrive_visible "$title"); do
            printf '%s\n' "${placed[@]}" | grep -qx "$candidate" || id=$candidate
        done
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "peers: no window titled $title appeared" >&2; exit 1; }
    placed+=("$id")
    xdotool windowmove --sync "$id" $((40 + 320 * (slot % 4))) $((60 + 500 * (slot / 4))) >/dev/null 2>&1 || true
    sleep 0.2
    placed_id=$id
}

# Fails loudly unless window $1 ($2 its program's name) is all on the
# screen with no other window over it.
check_uncovered() {
    local why
    why=$("$work/uncovered" "$1") || { echo "peers: $2's window is not uncovered: $why" >&2; exit 1; }
}

# Memory of one program alone: prints
#   name run rss_kib pss_kib threads uss_kib
# The proportional figure divides each shared page by the processes mapping
# it, so it falls as other programs on the machine map the same libraries
# (the floor shares nearly all of its memory, a statically linked program
# little); the unique figure (the private pages, what ending the program
# gives back) depends on nothing else that runs.
measure() {
    local name=$1 title=$2 run=$3
    shift 3
    local started
    started=$(now)
    start "$@"
    local pid=$started_pid
    place "$title" 0
    check_uncovered "$placed_id" "$name"
    sleep "$(echo "$started + $settle - $(now)" | bc -l | sed 's/^-.*/0/')"
    local rss pss uss count
    rss=$(awk '/^Rss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    uss=$(awk '/^Private_(Clean|Dirty):/ { s += $2 } END { print s }' "/proc/$pid/smaps_rollup")
    count=$(threads "$pid")
    stop_all
    echo "$name $run $rss $pss $count $uss"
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

# Starts the programs given (entries name|title|command), each at a place of
# its own, and stops them all; sets group_pids and group_windows.
start_group() {
    local entry name title command slot=0
    group_pids=()
    group_windows=()
    for entry in "$@"; do
        IFS='|' read -r name title command <<<"$entry"
        # shellcheck disable=SC2086
        start $command
        group_pids+=("$started_pid")
        place "$title" "$slot"
        group_windows+=("$placed_id")
        slot=$((slot + 1))
    done
    sleep "$settle"
    local pid
    for pid in "${group_pids[@]}"; do kill -STOP "$pid"; done
}

# The idle seconds of every program in the rotation, in one run: all started
# at places of their own and stopped, then each continued for a turn, in an
# order drawn at random each round; its counters are read from the first
# half-second at least 1.5 s after it continues (a stopped clock catches up
# on the second it missed) to the one $turn seconds later. Prints a line a
# turn:
#   name run round seconds cpu_ticks cpu_ns switches xserver_ns
rotate() {
    local run=$1
    shift
    local entries=("$@")
    start_group "${entries[@]}"
    local rounds=$(((idle + turn - 1) / turn)) round i name pid
    for round in $(seq 1 "$rounds"); do
        for i in $(seq 0 $((${#entries[@]} - 1)) | shuffled); do
            name=${entries[$i]%%|*}
            pid=${group_pids[$i]}
            kill -CONT "$pid"
            check_uncovered "${group_windows[$i]}" "$name"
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

# The row of a program's window that a key draws into, for the latency:
# Abacino's calculator row, below its ticking clock; none where the row is
# hidden and a key draws nothing; anywhere for the others.
drawn_below() {
    case $1 in
    *-row) echo 12 ;;
    abacino) echo - ;;
    *) if printf '%s\n' "${others[@]}" | grep -q "^$1="; then echo -; else echo 0; fi ;;
    esac
}

# The value of NAME=VALUE named $1 in the line $2.
field() { printf '%s\n' "$2" | tr ' ' '\n' | sed -n "s/^$1=//p"; }

# Fails loudly unless program $1's window drew at least half of the keys
# typed $2 ms apart and drew after the last, as abacino-keylatency's report
# $3 says.
check_drawn() {
    local name=$1 delay=$2 report=$3 typed drawn last
    typed=$(field keys "$report")
    drawn=$(field drawn "$report")
    last=$(field last_drawn "$report")
    if [ -z "$drawn" ] || [ $((2 * drawn)) -lt "$typed" ] || [ "$last" != 1 ]; then
        echo "peers: $name drew ${drawn:-nothing} of $typed keys typed $delay ms apart" \
            "(the last key drew $([ "$last" = 1 ] && echo something || echo nothing)):" \
            "its window did not take the keys, and the turn would measure nothing" >&2
        exit 1
    fi
}

# The keys of every program that takes them, in one run: all started at
# places of their own and stopped; each round, at each spacing, each program
# in an order drawn at random is continued, given the pointer and the
# keyboard as a person's click would, and typed $keys keys by
# bench/gui/KeyLatency.cpp, which also times each key from its sending to
# the window's first drawing. A window that should draw its keys must have
# drawn at least half of them, and its last, or the run ends here: a
# calculator that has stopped taking keys, or keys that went to another
# window, cost almost nothing and would pass for a fast program. Prints a
# line a turn, the latencies "-" at 1 ms apart and where no key draws:
#   name run round delay_ms keys cpu_ns switches xserver_ns median_ms p99_ms
type_keys() {
    local run=$1
    shift
    local entries=("$@")
    start_group "${entries[@]}"
    local round delay i name pid window
    for round in $(seq 1 "$key_rounds"); do
        for delay in 20 1; do
            for i in $(seq 0 $((${#entries[@]} - 1)) | shuffled); do
                name=${entries[$i]%%|*}
                pid=${group_pids[$i]}
                window=${group_windows[$i]}
                kill -CONT "$pid"
                check_uncovered "$window" "$name"
                xdotool mousemove --window "$window" 20 6
                xdrive_focus "$window" || true
                sleep 0.5
                local n0 v0 x0 n1 v1 x1 below report latency="- -"
                below=$(drawn_below "$name")
                n0=$(cpu_ns "$pid"); v0=$(switches "$pid"); x0=$(cpu_ns "$ABACINO_XVFB_PID")
                report=$("$keylatency" "$window" "$keys" "$delay" "${below/-/0}") ||
                    { echo "peers: $name: abacino-keylatency failed" >&2; exit 1; }
                sleep 0.3
                n1=$(cpu_ns "$pid"); v1=$(switches "$pid"); x1=$(cpu_ns "$ABACINO_XVFB_PID")
                kill -STOP "$pid"
                if [ "$below" != - ]; then
                    check_drawn "$name" "$delay" "$report"
                    [ "$delay" != 20 ] || latency=$(field median_ms "$report")" "$(field p99_ms "$report")
                fi
                echo "$name $run $round $delay $keys $((n1 - n0)) $((v1 - v0)) $((x1 - x0)) $latency"
            done
        done
    done
    stop_all
}

abacino_start_x >/dev/null || { echo "peers: no X server could be started" >&2; exit 1; }
echo "One Xvfb ($DISPLAY) with openbox; $runs runs, idle ${idle} s a run in turns of ${turn} s," \
    "$key_rounds rounds a run of $keys keys at each spacing."

programs=(
    "abacino|Abacino|$work/abacino/abacino"
    "abacino-row|Abacino|$work/abacino-row/abacino"
    "xclock|xclock|xclock -digital -update 1"
    "xcalc|Calculator|xcalc"
    "fltk-strip|strip|$work/strip"
    "floor|floor|$work/floor"
)
if [ "$extra" = 1 ]; then
    programs+=("strip-pixels|strip|$work/strip --pixels")
fi
for other in "${others[@]}"; do
    name=${other%%=*}
    install_copy "$name" "${other#*=}"
    install_copy "$name-row" "${other#*=}" row
    programs+=("$name|Abacino|$work/$name/abacino" "$name-row|Abacino|$work/$name-row/abacino")
done
if [ -n "$only" ]; then
    chosen=()
    for entry in "${programs[@]}"; do
        name=${entry%%|*}
        case $only in *",$name,"* | *",${name%-row},"*) chosen+=("$entry") ;; esac
    done
    for other in "${others[@]}"; do
        chosen+=("$(printf '%s\n' "${programs[@]}" | grep "^${other%%=*}|")")
        chosen+=("$(printf '%s\n' "${programs[@]}" | grep "^${other%%=*}-row|")")
    done
    programs=("${chosen[@]}")
fi
has() { printf '%s\n' "${programs[@]}" | grep -q "^$1|"; }
# The programs that take keys: all but the clocks without a calculator.
keyed=()
for entry in "${programs[@]}"; do
    case ${entry%%|*} in xclock | floor) ;; *) keyed+=("$entry") ;; esac
done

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
keyfile=$work/keys.txt
: >"$results"
: >"$idles"
: >"$maps"
: >"$keyfile"
for run in $(seq 1 "$runs"); do
    for entry in "${programs[@]}"; do
        IFS='|' read -r name title command <<<"$entry"
        # shellcheck disable=SC2086
        measure "$name" "$title" "$run" $command | tee -a "$results" | sed "s/^/  run $run: /"
    done
    # The starts go round the programs too, in an order drawn each round.
    for round in $(seq 1 "$starts"); do
        for k in $(seq 0 $((${#programs[@]} - 1)) | shuffled); do
            IFS='|' read -r name title command <<<"${programs[$k]}"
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
    if [ "${#keyed[@]}" -gt 0 ]; then
        type_keys "$run" "${keyed[@]}" >>"$keyfile"
        awk -v run="$run" '$2 == run { n[$1 " at " $4 " ms"] += $6; k[$1 " at " $4 " ms"] += $5 }
            END { for (p in n) printf "  run %s: %s: %.1f ms per 1000 keys\n", run, p, n[p] / 1e3 / k[p] }' "$keyfile"
    fi
done

# The median of the numbers on standard input, with the interquartile range
# and the count: "median q1 q3 n", or "- - - 0" for none.
quartiles() {
    sort -g | awk '{ v[NR] = $1 }
        function q(p,   h, i) { h = (NR - 1) * p + 1; i = int(h); return v[i] + (h - i) * (v[i + 1] - v[i]) }
        END { if (NR == 0) { print "- - - 0"; exit } v[NR + 1] = v[NR]; print q(0.5), q(0.25), q(0.75), NR }'
}

# A figure is a number as awk prints one (12, -0.5, 1.5e-05); anything else
# (a "-", or nothing where a measurement failed) is a figure missing, shown
# as "-" and never computed with.
number_pattern='^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$'
is_number() { [[ $1 =~ $number_pattern ]]; }
# Says on standard error that the figure $1 is missing.
warn_missing() { echo "peers: warning: no figure for $1; shown as -" >&2; }
# $1 divided by $2, or "-" when either is missing or $2 is 0.
divide() {
    if is_number "$1" && is_number "$2"; then
        awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "-"; else print a / b }'
    else
        echo -
    fi
}

# The median of column $2 for program $1 of file $3 (default the memory).
med() { awk -v n="$1" -v c="$2" -v p="$number_pattern" '$1 == n && $c ~ p { print $c }' "${3:-$results}" | abacino_median; }
# The ratios of program $1's figure to program $2's in the same run and
# round: in file $3, column $4 divided by column $5 (0 for none), keyed by
# columns $6 (the run and round, and for keys the spacing); a round where
# either figure is missing gives none.
pair_ratios() {
    awk -v a="$1" -v b="$2" -v c="$4" -v d="$5" -v key="$6" -v p="$number_pattern" '
        function k(   out, i, n, f) { n = split(key, f, ","); out = ""; for (i = 1; i <= n; i++) out = out " " $(f[i]); return out }
        function v() { return d > 0 ? $c / $d : $c }
        $c !~ p { next }
        $1 == a { x[k()] = v() } $1 == b { y[k()] = v() }
        END { for (i in x) if (i in y && y[i] > 0) print x[i] / y[i] }' "$3"
}
map_ratios() { pair_ratios "$1" "$2" "$maps" "$3" 0 2,3; }
memory_ratios() { pair_ratios "$1" "$2" "$results" "$3" 0 2; }
idle_ratios() { pair_ratios "$1" "$2" "$idles" "$3" 4 2,3; }
# Keys at spacing $3 ms: CPU ($4 = 6) or the X server's ($4 = 8) per key.
key_ratios() { awk -v d="$3" '$4 == d' "$keyfile" | pair_ratios "$1" "$2" /dev/stdin "$4" 5 2,3; }
# Keys 20 ms apart: a turn's key-to-screen latency, its median ($3 = 9) or
# 99th percentile (10).
latency_ratios() { awk '$4 == 20' "$keyfile" | pair_ratios "$1" "$2" /dev/stdin "$3" 0 2,3; }
# Program $1's idle figure $2 per minute: CPU ns (schedstat, 6) and the X
# server's ns (8) as the median over the turns, CPU ticks (stat, 5; too
# coarse for a turn) and switches (7, per second) over all the turns.
idle_med() {
    awk -v n="$1" -v c="$2" -v hz="$(getconf CLK_TCK)" '$1 == n {
        if (c == 5 || c == 7) { sum += $c; secs += $4 } else print $c / 1e6 * 60 / $4 }
        END { if (c == 5) print sum * 1000 / hz * 60 / secs; else if (c == 7) print sum / secs }' "$idles" |
        abacino_median
}
# Program $1's figure per 1000 keys at spacing $2 ms: CPU ms ($3 = 6), X
# server ms (8), or wakeups per key (7); or its key-to-screen latency in
# ms, the median (9) or the 99th percentile (10) of a turn; the median over
# the turns.
key_med() {
    awk -v n="$1" -v d="$2" -v c="$3" -v p="$number_pattern" '$1 == n && $4 == d && $c ~ p {
        if (c == 7) print $c / $5; else if (c >= 9) print $c; else print $c / 1e3 / $5 }' "$keyfile" |
        abacino_median
}
# A median in a column of width $2 with $3 decimals, "-" for none; $4, when
# given, names the figure for the warning that it is missing.
figure() {
    if is_number "$1"; then
        printf "%${2}.${3}f" "$1"
    else
        [ -z "${4:-}" ] || warn_missing "$4"
        printf "%${2}s" -
    fi
}
# A ratio's median and interquartile range, "1.23 (1.10-1.40)", from the
# ratios on standard input; the count of rounds goes to $rounds_seen.
spread() {
    local m q1 q3 n
    read -r m q1 q3 n <<<"$(quartiles)"
    if [ "$n" = 0 ]; then printf '%17s' -; else printf '%17s' "$(printf '%.2f (%.2f-%.2f)' "$m" "$q1" "$q3")"; fi
}
keyed_has() { printf '%s\n' "${keyed[@]}" | grep -q "^$1|"; }

echo
echo "Medians (idle figures: over the turns; keys: over the turns, per 1000 keys typed)"
printf '%-16s %7s %7s %7s %7s %9s %9s %8s %8s | %8s %8s %6s %7s %7s | %8s %8s %6s %s\n' program "map ms" "map CPU" "RSS" \
    "PSS" "idle CPU" "idle CPU" wakeups "X idle" "CPU ms" "X ms" "wakeup" "latency" "latency" "CPU ms" "X ms" "wakeup" threads
printf '%-16s %7s %7s %7s %7s %9s %9s %8s %8s | %8s %8s %6s %7s %7s | %8s %8s %6s %s\n' "" "" "ms" "MiB" "MiB" "ms/min" \
    "schedstat" "per s" "ms/min" "20 ms" "20 ms" "/key" "med ms" "p99 ms" "1 ms" "1 ms" "/key" ""
for entry in "${programs[@]}"; do
    name=${entry%%|*}
    printf '%-16s %7s %7s %7s %7s %9s %9s %8s %8s' "$name" "$(figure "$(med "$name" 4 "$maps")" 7 1)" \
        "$(figure "$(med "$name" 5 "$maps")" 7 2)" \
        "$(figure "$(divide "$(med "$name" 3)" 1024)" 7 2 "$name's resident memory")" \
        "$(figure "$(divide "$(med "$name" 4)" 1024)" 7 2 "$name's proportional memory")" \
        "$(figure "$(idle_med "$name" 5)" 9 1)" "$(figure "$(idle_med "$name" 6)" 9 2)" \
        "$(figure "$(idle_med "$name" 7)" 8 3)" "$(figure "$(idle_med "$name" 8)" 8 2)"
    # The key figures missing where the program took keys, and the
    # latencies where its keys draw, are warned of.
    keys_of=""
    drawing=""
    if keyed_has "$name"; then
        keys_of="$name's"
        [ "$(drawn_below "$name")" = - ] || drawing="$name's key-to-screen latency"
    fi
    for delay in 20 1; do
        printf ' | %8s %8s %6s' \
            "$(figure "$(key_med "$name" "$delay" 6)" 8 1 "${keys_of:+$keys_of CPU per 1000 keys $delay ms apart}")" \
            "$(figure "$(key_med "$name" "$delay" 8)" 8 1 "${keys_of:+$keys_of X server CPU per 1000 keys $delay ms apart}")" \
            "$(figure "$(key_med "$name" "$delay" 7)" 6 2 "${keys_of:+$keys_of wakeups per key $delay ms apart}")"
        [ "$delay" = 1 ] || printf ' %7s %7s' "$(figure "$(key_med "$name" 20 9)" 7 2 "${drawing:+$drawing median}")" \
            "$(figure "$(key_med "$name" 20 10)" 7 2 "${drawing:+$drawing p99}")"
    done
    printf ' %6s\n' "$(med "$name" 5)"
done

echo
echo "Side by side: each figure as a ratio, the median of the rounds' ratios with their"
echo "interquartile range; start-up and idle to the floor's in the same round, memory to"
echo "the floor's in the same run, keys (CPU and the X server's per key, and the median"
echo "key-to-screen latency of a turn 20 ms apart) to xcalc's in the same round. Rounds: $((runs * starts)) of starts, $(((idle + turn - 1) / turn * runs)) idle," \
    "$((key_rounds * runs)) of keys at each spacing; memory: $runs runs."
printf '%-16s %17s %17s %17s %17s %17s | %17s %17s %17s %17s\n' program "map / floor" "RSS / floor" "PSS / floor" \
    "idle CPU / floor" "X idle / floor" "keys 20ms / xcalc" "keys 1ms / xcalc" "X keys 20ms/xcalc" "latency / xcalc"
for entry in "${programs[@]}"; do
    name=${entry%%|*}
    printf '%-16s' "$name"
    if has floor; then
        printf ' %s %s %s %s %s' "$(map_ratios "$name" floor 4 | spread)" "$(memory_ratios "$name" floor 3 | spread)" \
            "$(memory_ratios "$name" floor 4 | spread)" "$(idle_ratios "$name" floor 6 | spread)" \
            "$(idle_ratios "$name" floor 8 | spread)"
    else
        printf ' %17s %17s %17s %17s %17s' - - - - -
    fi
    if has xcalc && keyed_has "$name"; then
        printf ' | %s %s %s %s\n' "$(key_ratios "$name" xcalc 20 6 | spread)" "$(key_ratios "$name" xcalc 1 6 | spread)" \
            "$(key_ratios "$name" xcalc 20 8 | spread)" "$(latency_ratios "$name" xcalc 9 | spread)"
    else
        printf ' | %17s %17s %17s %17s\n' - - - -
    fi
done

verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print a + 0 <= b + 0 ? "met" : "MISSED" }'; }
# A target's line: what, the figure and the limit; a figure missing is
# shown as "-", with a warning, and meets nothing.
target() {
    local what=$1 value=$2 limit=$3
    if ! is_number "$value"; then
        warn_missing "$what"
        printf '  %-50s %8s  (target <= %s)  no figure\n' "$what" - "$limit"
        return
    fi
    printf '  %-50s %8.3f  (target <= %s)  %s\n' "$what" "$value" "$limit" "$(verdict "$value" "$limit")"
}
ratio_median() { quartiles | awk '{ print $1 }'; }
has abacino || exit 0
echo
echo "Abacino's targets in this run (medians of the rounds' ratios; CPU from schedstat,"
echo "which counts nanoseconds)"
target "wakeups per second" "$(idle_med abacino 7)" 1.05
if has abacino-row; then
    target "wakeups per key typed 20 ms apart, row shown" "$(key_med abacino-row 20 7)" 1.05
fi
if has xclock; then
    target "CPU per idle minute / xclock's" "$(idle_ratios abacino xclock 6 | ratio_median)" 1.0
    target "time to map / xclock's" "$(map_ratios abacino xclock 4 | ratio_median)" 0.6
    target "resident memory / xclock's" "$(memory_ratios abacino xclock 3 | ratio_median)" 1.0
    target "proportional memory / xclock's" "$(memory_ratios abacino xclock 4 | ratio_median)" 1.0
fi
if has xcalc && has abacino-row; then
    target "CPU per key 20 ms apart, row shown / xcalc's" "$(key_ratios abacino-row xcalc 20 6 | ratio_median)" 1.0
    target "CPU per key 1 ms apart, row shown / xcalc's" "$(key_ratios abacino-row xcalc 1 6 | ratio_median)" 1.0
    target "key-to-screen latency median, row shown / xcalc's" "$(latency_ratios abacino-row xcalc 9 | ratio_median)" 1.0
    target "key-to-screen latency p99, row shown / xcalc's" "$(latency_ratios abacino-row xcalc 10 | ratio_median)" 1.0
fi
if has floor; then
    target "CPU per idle minute / the floor's" "$(idle_ratios abacino floor 6 | ratio_median)" 1.15
    target "time to map / the floor's" "$(map_ratios abacino floor 4 | ratio_median)" 1.4
    printf '  %-50s %s  (the same, counted in processor time)\n' "processor time to map / the floor's" \
        "$(figure "$(map_ratios abacino floor 5 | ratio_median)" 8 3 "processor time to map / the floor's")"
    target "resident memory / the floor's" "$(memory_ratios abacino floor 3 | ratio_median)" 1.5
    target "proportional memory / the floor's" "$(memory_ratios abacino floor 4 | ratio_median)" 2.5
    printf '  %-50s %s  (%s / %s KiB; what no other process shares)\n' "unique memory / the floor's" \
        "$(figure "$(memory_ratios abacino floor 6 | ratio_median)" 8 3 "unique memory / the floor's")" \
        "$(med abacino 6)" "$(med floor 6)"
fi
