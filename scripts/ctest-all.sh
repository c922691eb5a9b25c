# Sourced by ./test and scripts/sanitize.sh: runs ctest and fails when any
# test was skipped, since ./test installs and starts everything the tests
# need, so a skipped test means a missing install step, not a choice.
# ABACINO_ALLOW_SKIPPED=1 lets a developer without an X server run the rest.

abacino_ctest() {
    local log status
    log=$(mktemp)
    ctest "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    if grep -q '(Skipped)$' "$log"; then
        if [ "${ABACINO_ALLOW_SKIPPED:-0}" = 1 ]; then
            echo "Some tests were skipped (listed above); allowed by ABACINO_ALLOW_SKIPPED=1."
        else
            echo "Some tests were skipped (listed above): every test must run. A skipped test"
            echo "means something the tests need is missing; ABACINO_ALLOW_SKIPPED=1 allows it."
            [ "$status" -eq 0 ] && status=1
        fi
    fi
    rm -f "$log"
    return "$status"
}
