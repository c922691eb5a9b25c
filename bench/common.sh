# Shared by the benchmark scripts: where the repository and the build folder
# are, installing what a script needs, and building only the targets it uses.
# The build folder is build/ unless ABACINO_BUILD_DIR names another.

ABACINO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ABACINO_BUILD_DIR=${ABACINO_BUILD_DIR:-$ABACINO_ROOT/build}
. "$ABACINO_ROOT/scripts/packages.sh"

# Builds the named targets; the folder is configured first if it is new.
abacino_bench_build() {
    if [ ! -f "$ABACINO_BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$ABACINO_ROOT" -B "$ABACINO_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$ABACINO_BUILD_DIR" -j "$(nproc)" --target "$@" >/dev/null ||
        cmake --build "$ABACINO_BUILD_DIR" --target "$@"
}

# The median of the numbers on standard input, one a line; "-" for none.
abacino_median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "-"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
