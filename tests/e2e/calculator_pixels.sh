#!/usr/bin/env bash
# Typed sequences on the real program: the calculator row on screen, pixel for
# pixel against abacino-render for the same keys, width and rows.
. "$(dirname "$0")/lib.sh"
e2e_begin calculator_pixels

e2e_start_app
# A click on the clock row gives the window the keyboard.
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_key c
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "\"c\" shows the calculator row"
e2e_check_main "" 9 2 "calculator row at start-up"

keys=""
type_keys() {
    local text=$1
    xdrive_type "$text"
    keys="$keys$text"
}

type_keys "1/8="
e2e_check_main "$keys" 9 2 "a fraction (1/8=)"

type_keys "3-5"
xdrive_key Return
keys="$keys{Enter}"
e2e_check_main "$keys" 9 2 "a negative result (3-5 Enter)"

e2e_choose 230 206 "calc width" 12
e2e_check_geometry "$XDRIVE_MAIN" "200 200 78 24" "width \"12\" with both rows"

type_keys "1/0="
e2e_check_main "$keys" 13 2 "division by zero (1/0=)"

type_keys "99999999*99999999="
e2e_check_main "$keys" 13 2 "scientific notation (99999999*99999999=)"

type_keys "12345"
xdrive_key Delete
keys="$keys{Delete}"
e2e_check_main "$keys" 13 2 "Delete clears the number being typed"

e2e_end
