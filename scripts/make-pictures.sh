#!/usr/bin/env bash
# Makes the README's pictures with the render tool, enlarged without
# smoothing. The times and dates are fixed, so the same program always makes
# the same pictures; a test checks that the committed ones still match.
#
#   scripts/make-pictures.sh [RENDER_TOOL [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
render=${1:-$root/build/abacino-render}
out=${2:-$root/docs/pictures}
mkdir -p "$out"

main() { "$render" main --time 9:41:07 --scale 6 "$@"; }
main --rows 1 --out "$out/strip-clock.png"
main --keys '12.5*3=' --out "$out/strip-calc.png"
main --keys '5-8=' --cells 11 --out "$out/strip-width10.png"
main --keys '1/3=' --cells 13 --out "$out/strip-width12.png"
main --keys '99999999*99999999=' --cells 13 --out "$out/strip-scientific.png"
"$render" calendar --month 2026-12 --today 2026-12-20 --scale 4 --out "$out/calendar.png"
"$render" chart --out "$out/sheet-chart.png"
"$render" icon --size 32 --scale 4 --out "$out/icon.png"
