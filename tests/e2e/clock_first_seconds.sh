#!/usr/bin/env bash
# The clock from the very first second: started late in a second, the strip
# shows each new second as soon as it begins, the first one included. The
# clock row is captured every tenth of a second over the first two seconds
# and held against abacino-render.
. "$(dirname "$0")/lib.sh"
e2e_begin clock_first_seconds

# The screen may be a few milliseconds behind the wall clock, no more.
lateness=0.010

# Sleeps until the wall clock is FRACTION (such as 0.65) into a second.
sleep_until_fraction() {
    local now
    now=$(date +%s.%N)
    sleep "$(awk -v now="$now" -v f="$1" 'BEGIN { w = f - (now - int(now)); if (w < 0.05) w += 1; printf "%.3f", w }')"
}

# Starts the program at 0.65 into a second, then captures the clock row
# about every tenth of a second until two seconds after the start, each
# capture 0.05 after a tenth of the second. Each capture's file holds the
# wall-clock times just before and just after it.
capture_first_seconds() {
    local dir=$1 started now k=0
    mkdir -p "$dir"
    sleep_until_fraction 0.65
    started=$(date +%s.%N)
    e2e_launch_copy
    while :; do
        now=$(date +%s.%N)
        awk -v now="$now" -v s="$started" 'BEGIN { exit !(now - s > 2.0) }' && break
        k=$((k + 1))
        xwd -silent -id "$XDRIVE_MAIN" >"$dir/$k.xwd" 2>/dev/null
        echo "$now $(date +%s.%N)" >"$dir/$k.time"
        now=$(date +%s.%N)
        sleep "$(awk -v now="$now" 'BEGIN { f = now * 10 - int(now * 10); w = (1.5 - f) / 10; if (w > 0.1) w -= 0.1; printf "%.3f", w }')"
    done
    echo "$started $k" >"$dir/started"
}

# The seconds a capture may show: from the second that began at least
# $lateness before the capture started to the one current when it ended.
acceptable_seconds() {
    local before=$1 after=$2
    awk -v b="$before" -v a="$after" -v l="$lateness" 'BEGIN { for (s = int(b - l); s <= int(a); s++) print s }'
}

e2e_start_app $'[Calc]\nLeft=300\nTop=200\n'
xdrive_stop_app
dir="$XDRIVE_TMP/first-seconds"
capture_first_seconds "$dir"
read -r started last <"$dir/started"
e2e_log "# started at $started"

count=0 bad=0
for k in $(seq 1 "$last"); do
    read -r before after <"$dir/$k.time"
    [ -s "$dir/$k.xwd" ] || continue
    count=$((count + 1))
    convert "xwd:$dir/$k.xwd" -crop 54x12+0+0 +repage "$dir/$k.png"
    e2e_mask "$dir/$k.png" "$E2E_BUTTON_CELL"
    shown=""
    for second in $(acceptable_seconds "$before" "$after"); do
        expected="$dir/expected-$second.png"
        if [ ! -f "$expected" ]; then
            "$ABACINO_RENDER" main --cells 9 --rows 1 --time "$(date -d "@$second" +%-H:%M:%S)" --out "$expected" ||
                e2e_abort "abacino-render failed"
            e2e_mask "$expected" "$E2E_BUTTON_CELL"
        fi
        [ "$(e2e_difference "$dir/$k.png" "$expected" "$dir/diff.png")" = 0 ] && shown=$second
    done
    offset=$(awk -v b="$before" -v s="$started" 'BEGIN { printf "%.3f", b - s }')
    if [ -n "$shown" ]; then
        e2e_log "# ${offset} s after the start (at $before): $(date -d "@$shown" +%T)"
    else
        bad=$((bad + 1))
        e2e_keep_failure "the clock ${offset} s after the start, at $before" "$dir/$k.png" \
            "$dir/expected-$(awk -v a="$after" 'BEGIN { print int(a) }').png" "$dir/diff.png" "some"
    fi
done
if [ "$count" -lt 8 ]; then
    e2e_fail "only $count captures were taken in the first two seconds"
elif [ "$bad" = 0 ]; then
    e2e_ok "all $count captures of the first two seconds show the current second"
fi

e2e_end
