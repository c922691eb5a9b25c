#!/usr/bin/env bash
# Runs the real program on several desktops at once and prints what holds on
# each: every desktop in namespaces of its own (a private /tmp for its X
# sockets, its own network and process ids), on a private Xvfb, with the
# checks of tests/desktops/checks.sh.
#
#   scripts/desktops.sh [--all] [--bin PROGRAM] [--render TOOL] [--probe TOOL] [--out FOLDER] [NAME...]
#
# With no names, the light set of tests/desktops/desktops.list (what ./test
# runs); --all runs every desktop there. As root, missing packages are
# installed first; otherwise a desktop whose packages are missing is left
# out and said so. The status is 1 when a check fails that the list does not
# name as failing there. The pictures are compared with those of the render
# tool beside PROGRAM (abacino-render) unless --render names another; what
# the program takes each X server for, by the test tool beside it
# (xserver-kind, built with the tests) unless --probe names another.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LIST="$ROOT/tests/desktops/desktops.list"
BIN="$ROOT/build/abacino"
RENDER=""
PROBE=""
OUT="$ROOT/build/desktops-output"
ALL=0
NAMES=()
while [ $# -gt 0 ]; do
    case $1 in
    --all) ALL=1 ;;
    --bin) BIN=$2; shift ;;
    --render) RENDER=$2; shift ;;
    --probe) PROBE=$2; shift ;;
    --out) OUT=$2; shift ;;
    -h | --help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "desktops.sh: unknown option $1" >&2; exit 2 ;;
    *) NAMES+=("$1") ;;
    esac
    shift
done
[ -x "$BIN" ] || { echo "desktops.sh: no program at $BIN; build it first" >&2; exit 2; }
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
RENDER=${RENDER:-$(dirname "$BIN")/abacino-render}
[ -x "$RENDER" ] || { echo "desktops.sh: no render tool at $RENDER; build it first" >&2; exit 2; }
RENDER=$(cd "$(dirname "$RENDER")" && pwd)/$(basename "$RENDER")
PROBE=${PROBE:-$(dirname "$BIN")/xserver-kind}
[ -x "$PROBE" ] && PROBE=$(cd "$(dirname "$PROBE")" && pwd)/$(basename "$PROBE")
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
case $OUT in
/tmp | /tmp/*) echo "desktops.sh: the output folder must lie outside /tmp, which each desktop has of its own" >&2; exit 2 ;;
esac

# The list's rows: name, set, packages, known failures.
declare -A PACKAGES KNOWN
ORDER=()
while read -r name set packages known; do
    case $name in '' | '#'*) continue ;; esac
    PACKAGES[$name]=${packages//,/ }
    KNOWN[$name]=$known
    if [ ${#NAMES[@]} -eq 0 ] && { [ "$ALL" = 1 ] || [ "$set" = light ]; }; then
        ORDER+=("$name")
    fi
done <"$LIST"
for name in "${NAMES[@]}"; do
    [ -n "${PACKAGES[$name]:-}" ] || { echo "desktops.sh: no desktop \"$name\" in $LIST" >&2; exit 2; }
    ORDER+=("$name")
done

# The namespaces: as root directly, otherwise in a user namespace of our own.
# In a chroot, whose / is no mount point, the mounts cannot all be made
# private at once; session.sh then makes /tmp private before mounting on it.
UNSHARE=(unshare --mount --net --pid --fork --kill-child)
[ "$(id -u)" -eq 0 ] || UNSHARE+=(--map-root-user)
if "${UNSHARE[@]}" --propagation private true 2>/dev/null; then
    UNSHARE+=(--propagation private)
elif "${UNSHARE[@]}" --propagation unchanged sh -c 'mount --make-private /tmp' 2>/dev/null; then
    UNSHARE+=(--propagation unchanged)
    export ABACINO_DESKTOPS_PRIVATE_TMP=1
else
    echo "desktops.sh: cannot make private namespaces here: $("${UNSHARE[@]}" --propagation private true 2>&1)" >&2
    exit 77
fi

. "$ROOT/scripts/packages.sh"
# What every desktop's session needs besides the desktop itself: its X
# server, the tools the checks drive and read it with, and mount for its
# private /tmp, which the base systems of Debian 12 and 13 lack.
COMMON="xvfb xdotool x11-utils x11-apps xclip wmctrl imagemagick mount"
RUN=()
for name in "${ORDER[@]}"; do
    # shellcheck disable=SC2086
    missing=$(abacino_missing_packages ${PACKAGES[$name]} $COMMON)
    if [ -n "$missing" ] && [ "$(id -u)" -eq 0 ]; then
        echo "Installing for $name: $missing"
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
            -o DPkg::Lock::Timeout=900 $missing >"$OUT/install-$name.log" 2>&1
        # shellcheck disable=SC2086
        missing=$(abacino_missing_packages ${PACKAGES[$name]} $COMMON)
    fi
    if [ -n "$missing" ]; then
        echo "$name: left out, these packages are not installed: $missing"
    else
        RUN+=("$name")
    fi
done

# The known failures that hold on this system: CHECK everywhere, CHECK@RELEASE
# only on that Debian release (its codename, as /etc/os-release gives it).
RELEASE=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
known_here() {
    local item out=""
    for item in ${1//,/ }; do
        case $item in
        *@"$RELEASE") out+=${item%@*}, ;;
        *@*) ;;
        *) out+=$item, ;;
        esac
    done
    echo "${out%,}"
}

# One desktop, once; a second time when it did not start, as an XWayland
# connection sometimes drops while a compositor starts.
run_one() {
    local name=$1 try
    for try in 1 2; do
        rm -rf "$OUT/$name"
        ABACINO_BIN="$BIN" ABACINO_RENDER="$RENDER" ABACINO_PROBE="$PROBE" timeout 240 "${UNSHARE[@]}" \
            bash "$ROOT/tests/desktops/session.sh" "$name" "$OUT/$name.txt" "$OUT/$name" \
            >"$OUT/$name.log" 2>&1
        grep -q '^start ok' "$OUT/$name.txt" 2>/dev/null && break
        if [ "$try" = 1 ]; then
            echo "$name retried" >"$OUT/$name.retried"
            # What the first try left, to tell why it did not start.
            cp "$OUT/$name.txt" "$OUT/$name.first-try.txt" 2>/dev/null
            cp "$OUT/$name.log" "$OUT/$name.first-try.log" 2>/dev/null
            rm -rf "$OUT/$name.first-try" && cp -r "$OUT/$name" "$OUT/$name.first-try" 2>/dev/null
        fi
    done
}
rm -rf "$OUT"/*.retried "$OUT"/*.first-try*
for name in "${RUN[@]}"; do
    run_one "$name" &
done
wait

CHECKS=(start xwayland focus keys place frame pixels above taskbar workspaces idle drag quick-drag menu-escape
    menu-click menu-away click-after-menu calendar sigterm zoom stderr)
status=0
printf '%-14s' ""
for check in "${CHECKS[@]}"; do printf ' %s' "$check"; done
echo
for name in "${RUN[@]}"; do
    printf '%-14s' "$name"
    for check in "${CHECKS[@]}"; do
        mark=$(awk -v c="$check" '$1 == c { print $2; exit }' "$OUT/$name.txt" 2>/dev/null)
        printf " %-${#check}s" "${mark:-?}"
    done
    echo
done
echo
for name in "${RUN[@]}"; do
    [ -f "$OUT/$name.retried" ] && echo "NOTE - $name did not start at the first try and was started once more"
    known=",$(known_here "${KNOWN[$name]}"),"
    for check in "${CHECKS[@]}"; do
        line=$(awk -v c="$check" '$1 == c { print; exit }' "$OUT/$name.txt" 2>/dev/null)
        mark=$(echo "$line" | awk '{ print $2 }')
        detail=$(echo "$line" | cut -d' ' -f3-)
        if [ -z "$mark" ]; then
            if [[ $known != *",$check,"* ]]; then
                echo "FAIL - $name: $check was not checked (see $OUT/$name.log)"
                status=1
            fi
        elif [ "$mark" = no ] && [[ $known != *",$check,"* ]]; then
            echo "FAIL - $name: $check: $detail"
            status=1
        elif [ "$mark" = no ]; then
            echo "known - $name: $check: $detail"
        elif [ "$mark" = ok ] && [[ $known == *",$check,"* ]]; then
            echo "NOTE - $name: $check holds now, though $LIST says it does not"
        fi
    done
done
exit "$status"
