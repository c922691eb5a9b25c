#!/bin/sh
# Installs the build into a temporary prefix, checks the tree it makes and
# runs the desktop-entry and AppStream validators when they are installed.
# Usage: install_test.sh BUILD_DIR CMAKE HAS_PROGRAM HAS_RENDER_TOOL
set -u
build=$1 cmake=$2 has_program=$3 has_render=$4
. "$(dirname "$0")/checks.sh"

[ "$has_program" = 1 ] || skip_test "the program target abacino is not part of this build"
[ "$has_render" = 1 ] || skip_test "the render tool target abacino-render is not part of this build"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
prefix=$root/usr
if ! "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

for f in bin/abacino bin/abacino-render; do
    [ -f "$prefix/$f" ] && [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
metainfo=share/metainfo/org.abacino.Abacino.metainfo.xml
desktop=share/applications/abacino.desktop
icon_sizes="16 24 32 48 64 128 256"
svg=share/icons/hicolor/scalable/apps/abacino.svg
for f in $desktop $metainfo share/man/man1/abacino.1.gz share/man/man1/abacino-render.1.gz $svg \
    share/abacino/sheets/abacino-lcd.bmp share/doc/abacino/copyright share/doc/abacino/changelog.gz; do
    [ -s "$prefix/$f" ] || fail "$f is missing or empty"
done

for size in $icon_sizes; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/abacino.png
    [ -s "$png" ] || { fail "the $size x $size icon is missing or empty"; continue; }
    # Colour type 6 is RGBA: the icon's corners are transparent.
    header=$(png_header "$png")
    [ "$header" = "$size $size 6" ] || fail "$size x $size icon: width, height, colour type are '$header', not '$size $size 6'"
done

# The scalable icon must be well-formed XML, and shown at a whole multiple of
# its pixel art it must give the installed PNG of that size pixel for pixel.
svg=$prefix/$svg
if [ -s "$svg" ]; then
    if command -v xmllint >/dev/null 2>&1; then
        xmllint --noout "$svg" || fail "the scalable icon is not well-formed XML"
    else
        head -n 2 "$svg" | grep -q '^<svg ' && tail -n 1 "$svg" | grep -qx '</svg>' ||
            fail "the scalable icon does not open with <svg and close with </svg>"
        echo "skipped xmllint on the scalable icon: not installed (Debian package libxml2-utils)"
    fi
    grep -q 'shape-rendering="crispEdges"' "$svg" || fail "the scalable icon does not ask for crisp edges"
    if command -v convert >/dev/null 2>&1; then
        art=$(sed -n 's/.*viewBox="0 0 \([0-9]*\) [0-9]*".*/\1/p' "$svg")
        compared=0
        for size in $icon_sizes; do
            [ -n "$art" ] && [ $((size % art)) -eq 0 ] || continue
            png=$prefix/share/icons/hicolor/${size}x${size}/apps/abacino.png
            svg_pixels "$svg" "$size" >"$tmp/svg.txt"
            png_pixels "$png" >"$tmp/png.txt" || { fail "convert cannot read the $size x $size icon"; continue; }
            cmp -s "$tmp/svg.txt" "$tmp/png.txt" ||
                fail "the scalable icon at $size x $size differs from the PNG at pixel $(cmp "$tmp/svg.txt" "$tmp/png.txt" | sed 's/.*line //')"
            compared=$((compared + 1))
        done
        [ "$compared" -ge 2 ] || fail "the scalable icon (view box '$art') matched no installed PNG size"
        # The sides without a drawing of their own are a drawing enlarged by
        # a whole step, each pixel a square block.
        icons=$prefix/share/icons/hicolor
        for pair in 24:48 32:64 32:128 32:256; do
            from=${pair%:*} to=${pair#*:}
            convert "$icons/${from}x$from/apps/abacino.png" -sample "${to}x$to" -depth 8 rgba:- |
                od -An -v -tx1 -w4 | tr -d ' ' | opaque_or_zero >"$tmp/enlarged.txt"
            png_pixels "$icons/${to}x$to/apps/abacino.png" >"$tmp/png.txt"
            cmp -s "$tmp/enlarged.txt" "$tmp/png.txt" ||
                fail "the $to x $to icon is not the $from x $from one enlarged $((to / from)) times"
        done
    else
        echo "skipped the scalable icon's pixels: convert is not installed (Debian package imagemagick)"
    fi
fi

sheet=$prefix/share/abacino/sheets/abacino-lcd.bmp
if [ -s "$sheet" ]; then
    [ "$(hex_bytes "$sheet" 0 2)" = 424d ] || fail "the LCD sheet is not a BMP file"
    width=$(le32 "$sheet" 18)
    height=$(le32 "$sheet" 22)
    # A negative height marks a picture stored top-down.
    [ "$width" = 192 ] && { [ "$height" = 26 ] || [ "$height" = -26 ]; } ||
        fail "the LCD sheet is $width x $height, not 192 x 26"
fi

# What the desktop entry starts and shows must be what was installed.
if [ -s "$prefix/$desktop" ]; then
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/$desktop")
    icon_name=$(sed -n 's/^Icon=//p' "$prefix/$desktop")
    grep -qx 'Name=Abacino' "$prefix/$desktop" || fail "the desktop entry is not named Abacino"
    grep -q '^Categories=\(.*;\)\?Utility;' "$prefix/$desktop" || fail "the desktop entry is not in Utility"
    [ -x "$prefix/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which is not installed"
    [ -s "$prefix/share/icons/hicolor/32x32/apps/$icon_name.png" ] ||
        fail "the desktop entry shows the icon '$icon_name', which is not installed"
fi

if command -v man >/dev/null 2>&1; then
    for page in abacino abacino-render; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man page $page.1 has warnings: $warnings"
    done
else
    echo "skipped the man page check: man is not installed (Debian package man-db)"
fi

if command -v desktop-file-validate >/dev/null 2>&1; then
    # It passes a file with hints, such as a category that needs a main
    # category beside it, so any remark counts as a failure here.
    remarks=$(desktop-file-validate "$prefix/$desktop" 2>&1) || fail "desktop-file-validate $desktop"
    [ -z "$remarks" ] || fail "desktop-file-validate remarks: $remarks"
else
    echo "skipped desktop-file-validate: not installed (Debian package desktop-file-utils)"
fi

if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$prefix/$metainfo" || fail "appstreamcli validate $metainfo"
    # The tree check also finds the desktop entry through the launchable.
    appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
else
    echo "skipped appstreamcli validate: not installed (Debian package appstream)"
fi

finish
