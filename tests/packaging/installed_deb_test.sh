#!/usr/bin/env bash
# Installs the Debian package with apt on a clean system, as a user would,
# starts the installed program on a private X server, opens its menu and its
# About box and checks that both show text in a sans-serif font the package
# brought with it. .ci/run runs it in a throw-away system made by
# scripts/clean-machine.sh, one of each release, with the package that
# release built.
#
# Usage: installed_deb_test.sh DEB
#
# It installs packages, so it runs only as root where clean-machine.sh says
# the system is a throw-away one (ABACINO_CLEAN_SYSTEM); anywhere else it
# refuses with status 2.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/checks.sh"

deb=${1:-}
if [ -z "${ABACINO_CLEAN_SYSTEM:-}" ] || [ "$(id -u)" -ne 0 ]; then
    echo "installed_deb_test.sh installs packages: it runs only as root in a system made by scripts/clean-machine.sh" >&2
    exit 2
fi
[ -f "$deb" ] || { echo "FAIL: no package at '$deb'"; exit 1; }
deb=$(readlink -f "$deb")

export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -o DPkg::Lock::Timeout=900 -y -q --no-install-recommends "$@"; }
tmp=$(mktemp -d)

# Without the recommended packages, so that Depends alone must bring what the
# program needs.
apt_get update >/dev/null || apt_get update
if ! apt_get install "$deb" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL: apt-get install $(basename "$deb")"
    exit 1
fi
echo "ok - apt installed $(dpkg-query -W -f='${Package} ${Version}' abacino) with its dependencies"

# The fonts on the system now came with the package; the tools installed
# below may add more, which must not count.
find /usr/share/fonts -type f \( -name '*.ttf' -o -name '*.otf' -o -name '*.pf[ab]' \) 2>/dev/null |
    sort >"$tmp/fonts"
echo "$(wc -l <"$tmp/fonts") font file(s) came with the package"

# What drives the program: the X server, the window manager, xdotool,
# xwininfo and ImageMagick, as in the end-to-end tests, and fc-match.
. "$here/../../scripts/packages.sh"
abacino_install_packages xvfb openbox xdotool x11-utils imagemagick fontconfig >"$tmp/tools.log" 2>&1 ||
    { cat "$tmp/tools.log"; echo "FAIL: the tools that drive the program could not be installed"; exit 1; }

# FLTK asks fontconfig for "sans" for all its text: the face it gets must be
# proportional (a spacing of 100 or more is monospaced or a character cell)
# and one that came with the package.
font=$(fc-match -f '%{file}' sans)
spacing=$(fc-match -f '%{spacing}' sans)
if ! grep -qxF "$font" "$tmp/fonts"; then
    fail "fontconfig gives $font for sans, which did not come with the package"
elif [ -n "$spacing" ] && [ "$spacing" -ge 100 ]; then
    fail "fontconfig gives the monospaced $font for sans: the package brings no sans-serif font"
else
    echo "ok - the text is drawn in $font ($(dpkg -S "$font" | sed 's/:.*//'))"
fi

. "$here/../../scripts/xdrive.sh"
rm -rf "$tmp"
xdrive_begin || { echo "FAIL: no X server with a window manager could be started: $(xdrive_wm_failure)"; exit 1; }
tmp=$XDRIVE_TMP

# The pixels of picture FILE, cropped to GEOMETRY, that are not of its most
# frequent colour: the text drawn on a plain background.
marks() { # file geometry
    convert "$1" -crop "$2" +repage -depth 8 txt:- | awk 'NR > 1 { print $3 }' | sort | uniq -c |
        sort -rn | awk 'NR > 1 { n += $1 } END { print n + 0 }'
}

# The installed program itself, through a link in a folder of its own, which
# is where its output is kept.
XDRIVE_RUNS=1
XDRIVE_APP_DIR=$tmp/installed
mkdir -p "$XDRIVE_APP_DIR"
ln -s /usr/bin/abacino "$XDRIVE_APP_DIR/abacino"
if ! xdrive_launch 15; then
    xdrive_tail_output
    echo "FAIL: the installed program showed no main window"
    exit 1
fi
echo "ok - /usr/bin/abacino started and shows its main window"

# The menu: the row of "about..." holds its label and nothing else.
read -r x y <<<"$(xdrive_screen_point "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW)"
if xdrive_open_menu "$x" "$y"; then
    sleep 0.3
    row=$(xdrive_row_of "about..." "${XDRIVE_MENU_ITEMS[@]}")
    read -r _ _ w h <<<"$(xdrive_geometry "$XDRIVE_MENU")"
    pitch=$(((h - 3) / ${#XDRIVE_MENU_ITEMS[@]}))
    xdrive_capture "$XDRIVE_MENU" "$tmp/menu.png"
    drawn=$(marks "$tmp/menu.png" "$((w - 8))x$((pitch - 4))+4+$((2 + pitch * row + 2))")
    [ "$drawn" -ge 20 ] && echo "ok - the menu shows its labels ($drawn pixels of text in the row of \"about...\")" ||
        fail "the menu's row \"about...\" shows no text ($drawn pixels)"
    xdrive_close_menus
else
    fail "no menu opened on a right click on the clock"
fi

# The About box: its text lies above the OK button.
xdrive_choose "$x" "$y" "about..."
if xdrive_wait_for 5 xdrive_message_box; then
    box=$(xdrive_message_box)
    sleep 0.3
    read -r _ _ w h <<<"$(xdrive_geometry "$box")"
    xdrive_capture "$box" "$tmp/about.png"
    drawn=$(marks "$tmp/about.png" "${w}x$((h - 40))+0+0")
    [ "$drawn" -ge 50 ] && echo "ok - the About box shows its text ($drawn pixels)" ||
        fail "the About box shows no text ($drawn pixels)"
    xdotool key Return
    xdrive_wait_for 3 xdrive_is_hidden "$box" || fail "Return did not close the About box"
else
    fail "\"about...\" opened no box"
fi

xdrive_alive || fail "the program ended: $(xdrive_tail_output)"
xdrive_stop_app
finish
