#!/usr/bin/env bash
# Measures which of the program's code runs, and writes gui/CodeOrder.ld
# again: the code of start, ticks and keys first (the tick's own first), the
# menu's next. Three runs of the program under valgrind's lackey, each on a
# private X server, print every block of code they run with the time it first
# and last ran: one with the calculator row shown, that is typed into, one
# with it hidden, and one whose menu is opened and closed. The blocks are
# placed in the linker's sections by a map of the current link.
#
#   bench/code-order.sh [-n]
#
# -n prints the new script instead of writing it. Rebuild and compare the
# executable's resident pages (smaps, about 5 s after start) and the pages a
# tick (bench/tick-pages.sh) before keeping a new order.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

write=1
while getopts "nh" option; do
    case $option in
    n) write= ;;
    *) sed -n '2,14s/^# \{0,1\}//p' "$0"; exit 2 ;;
    esac
done

abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox xdotool x11-utils valgrind python3
abacino_bench_build abacino

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same link again, with a map of where each input section went.
(cd "$ABACINO_BUILD_DIR/gui" &&
    eval "$(sed "s|-o \.\./abacino |-o $work/abacino -Wl,-Map=$work/abacino.map |" CMakeFiles/abacino.dir/link.txt)")

# Reads lackey's block trace on standard input; writes each block's offset in
# the executable, with the first and last time it ran (in seconds since the
# run began, as the phases file has them) until a file "ended" appears, so
# that the exit's code is left out; writes them when the input ends.
cat >"$work/trace.py" <<'PY'
import os, sys, time
out, start = sys.argv[1], float(sys.argv[2].replace(",", "."))
first, last, pid, base, rest, ended = {}, {}, None, None, b"", False
while chunk := os.read(0, 1 << 20):
    lines = (rest + chunk).split(b"\n")
    rest, now = lines.pop(), time.time() - start
    ended = ended or os.path.exists("ended")
    for line in lines:
        if line.startswith(b"SB ") and not ended:
            a = int(line[3:], 16)
            first.setdefault(a, now)
            last[a] = now
        elif line.startswith(b"==") and pid is None:
            pid = int(line[2:line.index(b"==", 2)])
    if pid and base is None:
        spans = [e.split() for e in open(f"/proc/{pid}/maps")]
        spans = [(int(f[0].split("-")[0], 16), int(f[0].split("-")[1], 16), int(f[2], 16))
                 for f in spans if len(f) > 5 and os.path.basename(f[5]) == "abacino"]
        if spans:
            base = min(s - o for s, _, o in spans)
            low, high = min(s for s, _, _ in spans), max(e for _, e, _ in spans)
with open(out, "w") as f:
    for a in sorted(first):
        if base is not None and low <= a < high:
            f.write(f"{a - base:#x} {first[a]:.3f} {last[a]:.3f}\n")
PY

# One traced run in folder $1: "row" types keys into the shown row, "hidden"
# only ticks, "menu" also opens the menu. The phases file has the times at
# which keys began, at which only ticks ran again, and at which it ended.
traced_run() (
    local folder=$1 kind=$2 w x y width height
    mkdir "$folder" && cp "$work/abacino" "$folder/"
    [ "$kind" = hidden ] || printf '[Calc]\nHeight=24\n' >"$folder/abacino.ini"
    . "$ABACINO_ROOT/scripts/xserver.sh"
    abacino_start_x >/dev/null || { echo "code-order: no X server could be started" >&2; exit 1; }
    cd "$folder"
    local began=$EPOCHREALTIME
    since() { echo "$1 $(bc <<<"$EPOCHREALTIME - $began")" >>phases; }
    HOME=$folder valgrind --tool=lackey --vex-guest-chase=no --trace-superblocks=yes --log-fd=9 \
        ./abacino 9>&1 >/dev/null 2>&1 | python3 "$work/trace.py" trace.txt "$began" &
    local traced=$!
    for _ in $(seq 120); do
        w=$(xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null | head -1) && [ -n "$w" ] && break
        sleep 0.5
    done
    sleep 20
    read -r x y width height < <(xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $4 }
        /Absolute upper-left Y/ { y = $4 } /Width/ { w = $2 } /Height/ { h = $2 } END { print x, y, w, h }')
    since keys
    if [ "$kind" != hidden ]; then
        xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1
        sleep 1
        xdotool key --delay 300 1 2 plus 3 4 Return 5 asterisk 6 BackSpace 7 Return
        sleep 20
    fi
    if [ "$kind" = menu ]; then
        xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 3
        sleep 20
        xdotool key Escape
        sleep 10
    fi
    since menu
    sleep 10
    since end
    touch ended
    sleep 2
    local p
    for p in $(pgrep -f "lackey --vex-guest-chase=no"); do
        [ "$(readlink "/proc/$p/cwd")" = "$folder" ] && kill -TERM "$p"
    done
    wait "$traced"
    abacino_stop_x
)

traced_run "$work/row" row & traced_run "$work/hidden" hidden & traced_run "$work/menu" menu &
wait

# Places each block in its section by the map and prints the script's lines:
# the start's, the tick's and the keys' code, then the menu's.
cat >"$work/order.py" <<'PY'
import bisect, re, sys
def parse(path):
    out, pending, started = [], None, False
    for line in open(path):
        line = line.rstrip("\n")
        if line.startswith("Linker script and memory map"): started = True; continue
        if not started or re.match(r"^\S", line): pending = None; continue
        m = re.match(r"^ (\S+)\s*$", line)
        if m: pending = m.group(1); continue
        m = re.match(r"^ (\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m and (m.group(1) or pending) and int(m.group(3), 16):
            name = m.group(1) or pending
            if name.startswith(".text"): out.append((int(m.group(2), 16), int(m.group(3), 16), name, m.group(4)))
        pending = None
    return sorted(out)
args = sys.argv[1:]; split = args.index("--")
sections = parse(args[0]); starts = [s[0] for s in sections]
def section(address):
    i = bisect.bisect_right(starts, address) - 1
    return sections[i] if i >= 0 and address < sections[i][0] + sections[i][1] else None
def run(folder):
    phases = dict(line.split() for line in open(f"{folder}/phases"))
    keys, quiet, end = (float(phases[k]) for k in ("keys", "menu", "end"))
    first, last = {}, {}
    for line in open(f"{folder}/trace.txt"):
        if line.startswith("#"): continue
        a, f, l = line.split(); s = section(int(a, 16)); f = float(f); l = float(l)
        if s is None or f >= end - 0.5: continue
        first[s] = min(f, first.get(s, 1e9)); last[s] = max(l, last.get(s, 0))
    return first, last, keys, quiet, end
# The tick's code is what every run still ran in its last seconds of ticks
# alone, having run it before the keys.
tick, key, start, menu, ticking = {}, {}, {}, {}, None
for folder in args[1:split]:
    first, last, keys, quiet, end = run(folder)
    idle = {s for s, t in first.items() if last[s] >= quiet and t < keys}
    ticking = idle if ticking is None else ticking & idle
    for s, t in first.items():
        if t >= keys: key[s] = min(t, key.get(s, 1e9))
        else: start[s] = min(t, start.get(s, 1e9))
for s in ticking:
    tick[s] = start.pop(s)
for folder in args[split + 1:]:
    first, last, keys, quiet, end = run(folder)
    for s, t in first.items(): menu[s] = t
def pattern(s):
    name, where = s[2], s[3]
    if name.startswith((".text.startup", ".text.hot", ".text.unlikely", ".text.exit")): return None
    if name != ".text": return f"*({name})"
    m = re.match(r"(?:.*/)?([^/(]+)\((.+)\)$", where)
    return f"*{m.group(1)}:{m.group(2)}(.text)" if m else "*" + where.split("/")[-1] + "(.text)"
done = set()
def group(*tables):
    lines = []
    for table in tables:
        for s, _ in sorted(table.items(), key=lambda item: item[1]):
            p = pattern(s)
            if p and p not in done: done.add(p); lines.append(p)
    return lines
hot = group(tick, key, start); warm = group(menu)
for p in hot: print("H " + p)
for p in warm: print("W " + p)
PY
script=$ABACINO_ROOT/gui/CodeOrder.ld
{
    sed '/^SECTIONS/,$d' "$script"
    printf 'SECTIONS\n{\n  .text.hot :\n  {\n    *(.text.hot .text.hot.*)\n'
    python3 "$work/order.py" "$work/abacino.map" "$work/row" "$work/hidden" -- "$work/menu" >"$work/order"
    sed -n 's/^H /    /p' "$work/order"
    printf '    *(.text.startup .text.startup.*)\n  }\n  .text.warm :\n  {\n'
    sed -n 's/^W /    /p' "$work/order"
    printf '  }\n}\nINSERT BEFORE .text;\n'
} >"$work/CodeOrder.ld"
if [ -n "$write" ]; then cp "$work/CodeOrder.ld" "$script"; else cat "$work/CodeOrder.ld"; fi
