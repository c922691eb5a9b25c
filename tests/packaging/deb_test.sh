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
icons=$(for size in 16 24 32 48 64 128 256; do echo /usr/share/icons/hicolor/${size}x${size}/apps/abacino.png; done)
for path in /usr/bin/abacino /usr/bin/abacino-render /usr/share/applications/abacino.desktop \
    $icons /usr/share/icons/hicolor/scalable/apps/abacino.svg \
    /usr/share/man/man1/abacino.1.gz /usr/share/man/man1/abacino-render.1.gz \
    /usr/share/metainfo/org.abacino.Abacino.metainfo.xml /usr/share/abacino/sheets/abacino-lcd.bmp \
    /usr/share/doc/abacino/copyright /usr/share/doc/abacino/changelog.gz; do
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
[ -n "$(field Homepage)" ] || fail "no Homepage"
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
# with and without the /usr that merged-/usr systems put in front. Of what
# dpkg -S prints, only the lines "package[:arch][, other...]: path" name
# owners; a merged-/usr system also reports the loader's diversions
# ("diversion by libc6 from: /lib64/ld-linux-x86-64.so.2"), which do not.
owner_of() { # library-path
    local path
    for path in "$1" "$(readlink -f "$1")" "${1#/usr}" "/usr$1"; do
        dpkg -S "$path" 2>/dev/null | owners | head -n1 | grep . && return 0
    done
    return 1
}
owners() { sed -n '/^diversion by /d; s|^\([^ :,]*\)[^ ]*.*: /.*|\1|p'; }
# Fails unless Depends names the package that holds library $1, found at
# path $2 ($3 says who needs it).
check_depended_on() { # library path need
    local owner=""
    [ -n "$2" ] && owner=$(owner_of "$2")
    [ -n "$owner" ] || { fail "no Debian package holds $1, which $3"; return; }
    echo "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -q "^$owner\( \|$\)" ||
        fail "Depends lacks $owner, which holds $1 that $3"
}
for program in abacino abacino-render; do
    for library in $(readelf -d "$tmp/root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(ldd "$tmp/root/usr/bin/$program" | awk -v l="$library" '$1 == l && $3 ~ /^\// { print $3 }
            $1 ~ "/" l "$" { print $1 }' | head -n1)
        check_depended_on "$library" "$path" "$program needs"
    done
done
# The libraries the program opens itself when first needed: dpkg-shlibdeps
# cannot see them, so Depends must name them all the same.
late=$(sed -n 's/.*openLibrary("\(lib[^"]*\)").*/\1/p' "$(dirname "$0")/../../gui/LateLibraries.cpp")
[ -n "$late" ] || fail "found no library that gui/LateLibraries.cpp opens"
for library in $late; do
    grep -q "$library" "$tmp/root/usr/bin/abacino" || continue
    check_depended_on "$library" "$(/sbin/ldconfig -p | awk -v l="$library" '$1 == l { print $NF; exit }')" \
        "abacino opens when first needed"
done
# Glyph sheets are read by the program's own BMP reader, so FLTK's image
# library is not needed at run time.
if echo "$depends" | grep -q "libfltk-images"; then fail "Depends names libfltk-images, which nothing uses"; fi

# The newest entry of the changelog is this version: a release whose version
# was raised without a word in the changelog fails here.
mkdir "$tmp/tree"
dpkg-deb -x "$deb" "$tmp/tree"
changelog=$tmp/tree/usr/share/doc/abacino/changelog.gz
if [ -f "$changelog" ]; then
    if command -v dpkg-parsechangelog >/dev/null 2>&1; then
        gzip -dc "$changelog" >"$tmp/changelog"
        newest=$(dpkg-parsechangelog -l "$tmp/changelog" -S Version 2>&1)
        [ "$newest" = "$version" ] || fail "the changelog's newest entry is '$newest', not $version"
    else
        echo "skipped the changelog's version: dpkg-parsechangelog is not installed (Debian package dpkg-dev)"
    fi
fi

# Debian's own checker: no remark at all, pedantic checks and information
# included, on the lintian of the release the package is built on (Debian
# 12's and 13's both find none). The remarks this package was once cleared
# of are named apart, whatever level a lintian gives them (Debian 12's
# reports the hardening and the sections as information).
cleared='hardening-[a-z-]*|binary-has-unneeded-section|unstripped-binary-or-object|no-changelog|uncompressed-manual-page|no-homepage-field'
if command -v lintian >/dev/null 2>&1; then
    lintian --pedantic --display-info "$deb" >"$tmp/lintian" 2>&1
    echo "lintian --pedantic --display-info: $(grep -c '^[A-Z]: ' "$tmp/lintian") remark(s)"
    cat "$tmp/lintian"
    ! grep -q '^[EW]: ' "$tmp/lintian" || fail "lintian reports errors or warnings"
    ! grep -q '^[A-Z]: ' "$tmp/lintian" || fail "lintian has remarks"
    ! grep -Eq "^[A-Z]: abacino: ($cleared)( |\$)" "$tmp/lintian" || fail "lintian finds a fault this package was cleared of"
else
    echo "skipped lintian: not installed (./test installs it)"
fi

finish
