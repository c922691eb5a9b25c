# Helpers shared by the packaging tests: counted failures, skips, and readers
# for the headers of the PNG and BMP files that get installed.

failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# ctest counts a test that exits with this status as skipped.
skip_test() {
    echo "SKIP: $*"
    exit 77
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}

# The bytes of a file from an offset, as one string of hex digits.
hex_bytes() { # file offset count
    od -An -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'
}

# A little-endian 32-bit value at an offset, as a decimal number; BMP stores
# its sizes this way.
le32() { # file offset
    set -- "$(hex_bytes "$1" "$2" 4)"
    printf '%d\n' "0x$(echo "$1" | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/')"
}

# A PNG file's width, height and colour type as "W H T"; PNG stores its
# sizes big-endian in the IHDR chunk that follows the signature.
png_header() { # file
    [ "$(hex_bytes "$1" 0 8)" = 89504e470d0a1a0a ] || { echo "not-a-png"; return; }
    printf '%d %d %d\n' "0x$(hex_bytes "$1" 16 4)" "0x$(hex_bytes "$1" 20 4)" "0x$(hex_bytes "$1" 25 1)"
}

# A picture's pixels as one line each, eight hex digits red, green, blue,
# alpha, row by row from the top; a transparent pixel is 00000000 whatever
# its colour.
opaque_or_zero() { sed 's/^......00$/00000000/'; }

# A PNG file's pixels, read with ImageMagick's convert.
png_pixels() { # file
    convert "$1" -depth 8 rgba:- | od -An -v -tx1 -w4 | tr -d ' ' | opaque_or_zero
}

# The pixels of an SVG file made of rectangles on whole units, such as the
# scalable icon, shown SIDE pixels large: what a renderer with crisp edges
# shows when SIDE is a whole multiple of the view box.
svg_pixels() { # file side
    awk -v side="$2" '
        function attr(name,   m) {
            if (match($0, " " name "=\"[^\"]*\"") == 0) return ""
            m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 4)
            return m
        }
        /<svg / { split(attr("viewBox"), box, " "); k = side / box[3] }
        /<rect / {
            x = attr("x") + 0; y = attr("y") + 0; w = attr("width") + 0; h = attr("height") + 0
            fill = substr(attr("fill"), 2)
            for (row = y; row < y + h; ++row)
                for (column = x; column < x + w; ++column)
                    pixel[row, column] = fill "ff"
        }
        END {
            for (py = 0; py < side; ++py)
                for (px = 0; px < side; ++px) {
                    p = pixel[int(py / k), int(px / k)]
                    print (p == "" ? "00000000" : p)
                }
        }' "$1" | opaque_or_zero
}
