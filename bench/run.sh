#!/usr/bin/env bash
# Builds abacino-bench (in build/, or ABACINO_BUILD_DIR) and runs it: the
# core's work for one key, one tick, one month and the number text, each
# beside its floor, and a check that none of them allocates. Arguments go to
# the benchmark, e.g. bench/run.sh --benchmark_repetitions=5.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

abacino_install_packages $ABACINO_BUILD_PACKAGES libbenchmark-dev
abacino_bench_build abacino-bench
exec "$ABACINO_BUILD_DIR/abacino-bench" "$@"
