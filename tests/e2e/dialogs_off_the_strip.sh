#!/usr/bin/env bash
# The About box, the error report and the file dialog open off the strip,
# wherever the pointer is; and the file dialog's name field takes a whole
# path typed after clearing it, and a bare name typed over a selection.
. "$(dirname "$0")/lib.sh"
e2e_begin dialogs_off_the_strip

e2e_use_fltk_file_dialog
e2e_start_app $'[Calc]\nLeft=300\nTop=300\nHeight=24\n'
sleep 1.2
read -r sx sy sw sh <<<"$(xdrive_geometry "$XDRIVE_MAIN")"

# The window with its frame's title bar (about 30 pixels) clear of the strip.
check_off_strip() {
    local id=$1 what=$2 x y w h
    read -r x y w h <<<"$(xdrive_geometry "$id")"
    if [ $((x + w)) -le "$sx" ] || [ "$x" -ge $((sx + sw)) ] || [ $((y + h)) -le "$sy" ] ||
        [ $((y - 30)) -ge $((sy + sh)) ]; then
        e2e_ok "$what opens off the strip ($x $y $w $h; the strip: $sx $sy $sw $sh)"
    else
        e2e_fail "$what covers the strip ($x $y $w $h; the strip: $sx $sy $sw $sh)"
    fi
}

# The menu is opened on the strip, so the pointer is on it too.
e2e_choose $((sx + 30)) $((sy + 6)) "about..."
xdrive_wait_for 5 xdrive_message_box || e2e_abort "\"about...\" opened no box"
box=$(xdrive_message_box)
sleep 0.3
check_off_strip "$box" "the About box"
e2e_click_box_ok "$box"
xdrive_wait_for 3 xdrive_is_hidden "$box" || e2e_fail "OK left the About box open"

# "L" with the pointer on the strip.
open_dialog() {
    xdrive_click_in "$XDRIVE_MAIN" 30 18
    xdotool key L
    xdrive_wait_for 5 e2e_file_dialog_shown || e2e_abort "\"L\" opened no file dialog"
    dialog=$(xdotool getactivewindow)
    sleep 0.5
}
# Short names, so that the path stands whole on the report's first line.
notes="$XDRIVE_TMP/n.txt"
echo "Not a picture." >"$notes"
open_dialog
check_off_strip "$dialog" "the file dialog"

# A whole path typed into the cleared field: the error report for that file,
# not "Please choose an existing file!".
xdotool key ctrl+a BackSpace
xdotool type --delay 60 "$notes"
xdotool key Return
if xdrive_wait_for 5 xdrive_message_box; then
    box=$(xdrive_message_box)
    check_off_strip "$box" "the error report"
    e2e_check_box_text "$box" "$notes" "a whole path typed into the cleared field"
    e2e_click_box_ok "$box"
    xdrive_wait_for 3 xdrive_is_hidden "$box"
else
    e2e_fail "a whole path typed into the cleared field was not taken"
    import -window root "$E2E_OUT/whole-path.png"
    xdotool key Escape Escape
fi

# The dialog opens with that path, selected; a bare name typed over it is a
# name in the same folder.
other="$XDRIVE_TMP/o.txt"
echo "Not one either." >"$other"
open_dialog
xdotool key ctrl+a
xdotool type --delay 60 "o.txt"
xdotool key Return
if xdrive_wait_for 5 xdrive_message_box; then
    box=$(xdrive_message_box)
    e2e_check_box_text "$box" "$other" "a bare name typed over the selection"
    e2e_click_box_ok "$box"
else
    e2e_fail "a bare name typed over the selection was not taken"
    import -window root "$E2E_OUT/bare-name.png"
fi

e2e_end
