#!/bin/sh
# Builds the Debian package with CPack into a temporary folder and checks its
# name, its contents and its control fields.
# Usage: deb_test.sh BUILD_DIR CPACK VERSION HAS_PROGRAM HAS_RENDER_TOOL
set -u
build=$1 cpack=$2 version=$3 has_program=$4 has_render=$5
. "$(dirname "$0")/checks.sh"

[ "$has_program" = 1 ] || skip_test "the program target abacino is not part of this build"
[ "$has_render" = 1 ] || skip_test "the render tool target abacino-render is not part of this build"
command -v dpkg-deb >/dev/null 2>&1 || skip_test "dpkg-deb is not installed (Debian package dpkg)"
command -v readelf >/dev/null 2>&1 || skip_test "readelf is not installed (Debian package binutils)"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi

arch=$(dpkg --print-architecture)
deb=$tmp/abacino_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
    ls "$tmp"
    echo "FAIL: cpack made no abacino_${version}_${arch}.deb"
    exit 1
fi

dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$tmp/contents"
for path in /usr/bin/abacino /usr/bin/abacino-render /usr/share/applications/abacino.desktop \
    /usr/share/icons/hicolor/16x16/apps/abacino.png /usr/share/icons/hicolor/32x32/apps/abacino.png \
    /usr/share/man/man1/abacino.1 /usr/share/man/man1/abacino-render.1 \
    /usr/share/metainfo/org.abacino.Abacino.metainfo.xml /usr/share/abacino/sheets/abacino-lcd.bmp \
    /usr/share/doc/abacino/copyright; do
    grep -qx "$path" "$tmp/contents" || fail "the package lacks $path"
done
stray=$(grep -v '^/usr\(/\|$\)' "$tmp/contents" | grep -v '^/$')
[ -z "$stray" ] || fail "the package holds files outside /usr: $stray"
! grep -q '^/usr/local' "$tmp/contents" || fail "the package installs into /usr/local"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = abacino ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)', not utils"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# The run-time libraries must come in with the package: each shared library
# an installed program loads belongs to a Debian package named in Depends
# (Debian 13 renamed some for the 64-bit time change, so the names are read
# from this machine rather than written here).
depends=$(field Depends)
echo "Depends: $depends"
mkdir "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root"
# The owner of a library is looked up by the path the loader finds it at,
# with and without the /usr that merged-/usr systems put in front.
owner_of() { # library-path
    local path
    for path in "$1" "$(readlink -f "$1")" "${1#/usr}" "/usr$1"; do
        dpkg -S "$path" 2>/dev/null | head -n1 | sed 's/[:,].*//' | grep . && return 0
    done
    return 1
}
for program in abacino abacino-render; do
    for library in $(readelf -d "$tmp/root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(ldd "$tmp/root/usr/bin/$program" | awk -v l="$library" '$1 == l && $3 ~ /^\// { print $3 }
            $1 ~ "/" l "$" { print $1 }' | head -n1)
        owner=""
        [ -n "$path" ] && owner=$(owner_of "$path")
        [ -n "$owner" ] || { fail "no Debian package holds $library, which $program needs"; continue; }
        echo "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -q "^$owner\( \|$\)" ||
            fail "Depends lacks $owner, which holds $library for $program"
    done
done

finish
