# Shared by the benchmark scripts: where the repository and the build folder
# are, installing what a script needs, and building only the targets it uses.
# The build folder is build/ unless ABACINO_BUILD_DIR names another.

ABACINO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ABACINO_BUILD_DIR=${ABACINO_BUILD_DIR:-$ABACINO_ROOT/build}
. "$ABACINO_ROOT/scripts/packages.sh"

# Builds the named targets, with the benchmarks switched on (./run leaves
# them out of the build folder they share).
abacino_bench_build() {
    cmake -S "$ABACINO_ROOT" -B "$ABACINO_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DABACINO_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$ABACINO_BUILD_DIR" -j "$(nproc)" --target "$@" >/dev/null ||
        cmake --build "$ABACINO_BUILD_DIR" --target "$@"
}

# The median of the numbers on standard input, one a line; "-" for none.
abacino_median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "-"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
