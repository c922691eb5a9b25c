#!/usr/bin/env bash
# Runs commands in a fresh clone of this repository on a clean Debian system,
# as a new user's machine would have it: only the base system, apt, git and
# ca-certificates. Use it before pushing anything that changes what ./run or
# ./test install, build or start.
#
#   scripts/clean-machine.sh [--release bookworm|trixie] [--share DIR] [COMMAND...]
#
# The release is Debian 12 (bookworm, the default, as before the option
# existed) or Debian 13 (trixie). --share makes this machine's folder DIR the
# clean system's /root/share, for files to bring in or take out (.ci/run
# takes the Debian package built in one clean system to install it in
# another).
#
# COMMAND runs as root in the clone's folder inside a chroot. Without one, it
# runs the README's two commands: ./run, which must install, build and then
# stop at the missing X display with status 1, and ./test.
#
# The clone is of the commit HEAD points to (ABACINO_CLEAN_COMMIT overrides):
# what is not committed is not tried. The base system is made once with
# mmdebstrap and kept as a tarball in /var/cache/abacino/ (ABACINO_CLEAN_CACHE;
# ABACINO_CLEAN_REFRESH=1 makes it anew); every run unpacks a throw-away copy,
# so whatever the command installs stays in that copy. The copy's /proc, /sys,
# /dev and its private /tmp are mounted in a mount and process namespace of
# their own: when the command ends, fails or is interrupted, every process in
# it is killed and every mount is gone with the namespace, and the host's
# mount table never shows them.
#
# The clean system takes its package sources and the local apt settings (the
# files in /etc/apt/apt.conf.d that no package owns) from this machine, so it
# reaches the same archive the host does. For the other release the sources
# are copied with this machine's suite names changed to that release's
# (bookworm-updates becomes trixie-updates, and so on); the archive keys are
# this machine's, which Debian's keyring package carries for both releases.
#
# Exit status: the command's own, or 125 when no clean system can be made here
# (not root, no mmdebstrap, no namespaces or mounts allowed, no base system);
# 2 for a release it does not know.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CACHE=${ABACINO_CLEAN_CACHE:-/var/cache/abacino}
CANNOT=125

usage() {
    echo "clean-machine: $*" >&2
    echo "usage: scripts/clean-machine.sh [--release bookworm|trixie] [--share DIR] [COMMAND...]" >&2
    exit 2
}

SUITE=bookworm
SHARE=""
while [ $# -gt 0 ]; do
    case $1 in
    --release | --share)
        [ $# -ge 2 ] || usage "$1 needs a value"
        if [ "$1" = --release ]; then SUITE=$2; else SHARE=$2; fi
        shift 2
        ;;
    --release=*) SUITE=${1#--release=}; shift ;;
    --share=*) SHARE=${1#--share=}; shift ;;
    --) shift; break ;;
    *) break ;;
    esac
done
if [ -n "$SHARE" ]; then
    [ -d "$SHARE" ] || usage "the folder to share, $SHARE, does not exist"
    SHARE=$(cd "$SHARE" && pwd)
fi
case $SUITE in
bookworm) VERSION=12 ;;
trixie) VERSION=13 ;;
*) usage "unknown release '$SUITE': bookworm (Debian 12) or trixie (Debian 13)" ;;
esac
BASE=$CACHE/$SUITE-apt-git.tar

cannot() {
    echo "clean-machine: cannot make a clean Debian $VERSION ($SUITE) system here: $*" >&2
    exit "$CANNOT"
}

say() { echo "clean-machine: $*" >&2; }

[ "$(id -u)" -eq 0 ] || cannot "it needs root for mmdebstrap, chroot and mounts"
for tool in mmdebstrap unshare chroot tar git; do
    command -v "$tool" >/dev/null || cannot "$tool is not installed"
done
unshare --mount --pid --fork --kill-child true 2>/dev/null ||
    cannot "no permission to make a private mount and process namespace"

COMMIT=${ABACINO_CLEAN_COMMIT:-$(git -C "$ROOT" rev-parse HEAD)} ||
    cannot "$ROOT is not a git repository with a commit"

if [ $# -eq 0 ]; then
    # ./run stops at the missing display once it has installed and built
    # everything; any other ending means a new user could not start it.
    COMMAND='./run >/tmp/run.log 2>&1; status=$?; cat /tmp/run.log
if [ "$status" -ne 1 ] || ! grep -q "cannot open the X display" /tmp/run.log; then
    echo "clean-machine: ./run ended with status $status before reaching the display" >&2
    exit 1
fi
echo "clean-machine: ./run built Abacino and stopped at the missing display, as it should"
./test'
    SHOWN="./run, then ./test"
else
    COMMAND=$(printf '%q ' "$@")
    SHOWN=$COMMAND
fi

# The host's package sources, as files mmdebstrap reads in place of a mirror.
sources=()
if grep -qs '^[[:space:]]*deb' /etc/apt/sources.list; then
    sources+=(/etc/apt/sources.list)
fi
for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$f" ] && sources+=("$f")
done
[ ${#sources[@]} -gt 0 ] || cannot "this machine has no apt sources to make it from"

# For a release other than this machine's, copies of those sources name its
# suites: the codename is changed where it is a whole word (bookworm, and the
# first part of bookworm-updates and bookworm-security), on the Suites: lines
# of deb822 files and in the suite field of one-line entries.
HOST_SUITE=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
[ -n "$HOST_SUITE" ] || cannot "/etc/os-release names no release to map the apt sources from"
mapped=""
if [ "$HOST_SUITE" != "$SUITE" ]; then
    mapped=$(mktemp -d /tmp/abacino-sources.XXXXXX) || cannot "no room for the mapped apt sources"
    trap 'rm -rf "$mapped"' EXIT
    copies=()
    for f in "${sources[@]}"; do
        copy="$mapped/$(basename "$f")"
        sed -E \
            -e "/^[[:space:]]*Suites:/ s/\\b$HOST_SUITE\\b/$SUITE/g" \
            -e "s/^([[:space:]]*deb(-src)?[[:space:]]+(\\[[^]]*\\][[:space:]]+)?[^[:space:]]+[[:space:]]+)$HOST_SUITE\\b/\\1$SUITE/" \
            "$f" >"$copy" || cannot "cannot copy $f for $SUITE"
        copies+=("$copy")
    done
    sources=("${copies[@]}")
fi

aptopts=()
for f in /etc/apt/apt.conf.d/*; do
    [ -f "$f" ] || continue
    dpkg-query -S "$f" >/dev/null 2>&1 || aptopts+=("--aptopt=$f")
done

if [ ! -s "$BASE" ] || [ "${ABACINO_CLEAN_REFRESH:-0}" = 1 ]; then
    say "making the base system in $BASE (once)"
    mkdir -p "$CACHE" || cannot "cannot create $CACHE"
    partial="$BASE.partial-$$"
    # The format is named: mmdebstrap would take the partial file's name,
    # which does not end in .tar, for a directory to fill.
    if ! mmdebstrap --quiet --variant=apt --format=tar --include=git,ca-certificates \
        "${aptopts[@]}" "$SUITE" "$partial" "${sources[@]}"; then
        rm -rf "$partial"
        cannot "mmdebstrap could not make the base system"
    fi
    mv -f "$partial" "$BASE"
fi
[ -n "$mapped" ] && rm -rf "$mapped"

WORK=$(mktemp -d /var/tmp/abacino-clean.XXXXXX) || cannot "no room for a copy in /var/tmp"
SYSROOT=$WORK/root
child=""

cleanup() {
    local status=$?
    trap - EXIT INT TERM HUP
    # unshare ignores SIGTERM while it waits, and the namespace's first
    # process ignores what it has no handler for; killing unshare makes the
    # kernel kill that first process, and every other one with it.
    if [ -n "$child" ]; then
        kill -KILL "$child" 2>/dev/null
        wait "$child" 2>/dev/null
    fi
    # The namespace took every mount with it; should one have leaked
    # (an old kernel, a changed script), the copy is left in place rather
    # than deleted through a mount into the host's /dev.
    if grep -q " $WORK/" /proc/mounts; then
        say "mounts are left under $WORK; not deleting it"
        grep " $WORK/" /proc/mounts >&2
        status=1
    else
        rm -rf "$WORK"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

mkdir -p "$SYSROOT"
tar -xf "$BASE" -C "$SYSROOT" --numeric-owner || cannot "cannot unpack $BASE"
cp -L /etc/resolv.conf "$SYSROOT/etc/resolv.conf" 2>/dev/null || true
# Nothing installed in the copy may start a service.
printf '#!/bin/sh\nexit 101\n' >"$SYSROOT/usr/sbin/policy-rc.d"
chmod 755 "$SYSROOT/usr/sbin/policy-rc.d"

clone=/root/abacino
git clone --quiet --no-hardlinks "$ROOT" "$SYSROOT$clone" &&
    git -C "$SYSROOT$clone" checkout --quiet --detach "$COMMIT" ||
    cannot "cannot clone commit $COMMIT into the clean system"
say "running in a clean Debian $VERSION ($SUITE) system, commit $(git -C "$SYSROOT$clone" rev-parse --short HEAD): $SHOWN"

# Inside the namespace: mount what a machine has, then run the command as
# root in the clone, with a plain environment.
# A mount that fails means no clean system; the command's own status 125 is
# told apart from that by turning it into 1.
# ABACINO_CLEAN_SYSTEM tells a script that it runs in such a throw-away
# system, where it may install what it likes.
inside='root=$1; clone=$2; command=$3; share=$4; suite=$5
# The copy is made a mount of its own, so that its / is a mount point as a
# machine'"'"'s is: a test that makes a mount namespace of its own (unshare -m)
# can then make its mounts private, which needs / to be one.
mount --bind "$root" "$root" &&
    mount -t proc proc "$root/proc" &&
    mount -t sysfs sysfs "$root/sys" &&
    mount --rbind /dev "$root/dev" &&
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/tmp" || exit 125
if [ -n "$share" ]; then
    mkdir -p "$root/root/share" && mount --bind "$share" "$root/root/share" || exit 125
fi
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    CI="${CI:-}" ABACINO_CLEAN_SYSTEM="$suite" /bin/bash -c "cd $clone && $command"
status=$?
[ "$status" -eq 125 ] && status=1
exit "$status"'

unshare --mount --propagation private --pid --fork --kill-child \
    /bin/bash -c "$inside" inside "$SYSROOT" "$clone" "$COMMAND" "$SHARE" "$SUITE" &
child=$!
wait "$child"
status=$?
child=""
[ "$status" -eq "$CANNOT" ] && cannot "the copy's /proc, /sys, /dev, /tmp or shared folder could not be mounted"
exit "$status"
