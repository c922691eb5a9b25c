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
