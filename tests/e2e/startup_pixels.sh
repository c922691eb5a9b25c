#!/usr/bin/env bash
# The start-up strip on screen at the three widths of the "calc width" menu,
# pixel for pixel against abacino-render.
. "$(dirname "$0")/lib.sh"
e2e_begin startup_pixels

e2e_start_app
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "start-up without settings"
e2e_check_main "" 9 1 "start-up strip at 9 cells"

# The menu opens over the clock row, clear of the two buttons.
e2e_choose 230 206 "calc width" 10
e2e_check_geometry "$XDRIVE_MAIN" "200 200 66 12" "width \"10\""
e2e_check_main "" 11 1 "strip at 11 cells"

e2e_choose 230 206 "calc width" 12
e2e_check_geometry "$XDRIVE_MAIN" "200 200 78 12" "width \"12\""
e2e_check_main "" 13 1 "strip at 13 cells"

e2e_choose 230 206 "calc width" 8
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "width \"8\""
e2e_check_main "" 9 1 "strip back at 9 cells"

e2e_end
