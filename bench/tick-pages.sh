#!/usr/bin/env bash
# The memory pages an idle second touches: Abacino and the floor
# (bench/FloorStrip.c) run under valgrind's lackey on a private X server,
# every instruction fetch and data access of theirs traced; the accesses of
# one tick arrive together, and the distinct 4 KiB pages of each tick are
# counted by mapping (the executable's code, each library's code, the heap,
# the stack, the executables' and libraries' data).
#
#   bench/tick-pages.sh [-t TICKS] [-c NAME=PROGRAM]...
#
# -t ticks counted after the first three (default 10; the figures are those
# of the median tick, and the totals of all of them are printed: a second
# whose tens digit changes puts two cells instead of one, and a minute's
# tick puts the whole row); -c adds another build under a name of its own. At one tick a second nothing a tick uses is
# still in the caches, so each page it touches costs cache misses and a walk
# of the page tables: the count follows the CPU an idle minute costs, without
# the noise of timing it.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
. "$ABACINO_ROOT/scripts/xdrive.sh"

ticks=10
others=()
while getopts "t:c:h" option; do
    case $option in
    t) ticks=$OPTARG ;;
    c) others+=("$OPTARG") ;;
    *) sed -n '2,17s/^# \{0,1\}//p' "$0"; exit 2 ;;
    esac
done

abacino_install_packages $ABACINO_BUILD_PACKAGES xvfb openbox valgrind python3 libx11-dev
abacino_bench_build abacino

work=$(mktemp -d)
cleanup() {
    set +e
    pkill -f "$work/" 2>/dev/null
    abacino_stop_x
    rm -rf "$work"
}
trap cleanup EXIT
abacino_start_x >/dev/null || { echo "tick-pages: no X server could be started" >&2; exit 1; }

mkdir "$work/abacino" "$work/floor"
cp "$ABACINO_BUILD_DIR/abacino" "$work/abacino/"
cc -std=c11 -O2 "$ABACINO_ROOT/bench/FloorStrip.c" -lX11 -o "$work/floor/floor"
programs=("abacino=$work/abacino/abacino" "floor=$work/floor/floor")
for other in "${others[@]}"; do
    mkdir "$work/${other%%=*}"
    cp "${other#*=}" "$work/${other%%=*}/abacino"
    programs+=("${other%%=*}=$work/${other%%=*}/abacino")
done

# Reads lackey's trace on standard input; a pause of a quarter second ends a
# tick. Prints, for the last tick, the pages by mapping.
cat >"$work/pages.py" <<'EOF'
import collections, os, select, sys

name, want = sys.argv[1], int(sys.argv[2])
source = sys.stdin.buffer.fileno()
os.set_blocking(source, False)
ticks, code, data, rest, pid = [], set(), set(), b"", None
while len(ticks) < want:
    if not select.select([source], [], [], 0.25)[0]:
        if code or data:
            ticks.append((code, data))
            code, data = set(), set()
        continue
    chunk = os.read(source, 1 << 20)
    if not chunk:
        break
    lines = (rest + chunk).split(b"\n")
    rest = lines.pop()
    for line in lines:
        if line.startswith(b"==") and pid is None:
            pid = int(line[2:line.index(b"==", 2)])
            continue
        kind = line[:2].strip()
        if kind not in (b"I", b"L", b"S", b"M"):
            continue
        page = int(line[3:line.index(b",")], 16) >> 12
        (code if kind == b"I" else data).add(page)
if len(ticks) < want or pid is None:
    sys.exit(f"tick-pages: {name} ended before {want} ticks")

maps = []
for entry in open(f"/proc/{pid}/maps"):
    fields = entry.split()
    start, end = (int(x, 16) for x in fields[0].split("-"))
    path = os.path.basename(fields[5]) if len(fields) > 5 else "anonymous (heap, stack, zeroed data)"
    maps.append((start, end, path))

def where(page):
    address = page << 12
    for start, end, path in maps:
        if start <= address < end:
            return path
    return "unmapped"

counted = ticks[3:]
totals = [len(c) + len(d) for c, d in counted]
code, data = sorted(counted, key=lambda tick: len(tick[0]) + len(tick[1]))[len(counted) // 2]
print(f"{name}: {len(code) + len(data)} pages a tick, {len(code)} of code, {len(data)} of data"
      f" (the median tick; each tick: {' '.join(map(str, totals))})")
for kind, pages in (("code", code), ("data", data)):
    counts = collections.Counter(where(page) for page in pages)
    for path, count in counts.most_common():
        print(f"  {kind:4} {count:3d}  {path}")
EOF

for entry in "${programs[@]}"; do
    name=${entry%%=*}
    program=${entry#*=}
    (cd "$(dirname "$program")" &&
        valgrind --tool=lackey --trace-mem=yes --log-fd=9 "./$(basename "$program")" 9>&1 >/dev/null 2>&1 |
        python3 "$work/pages.py" "$name" $((ticks + 3))) || true
    pkill -f "$program" 2>/dev/null || true
    sleep 0.5
done
