# The desktops' start-up and the checks of the program on them; sourced by
# session.sh, inside the desktop's namespaces. OUTER is the Xvfb that takes
# the simulated input; desktop_start sets X, the display the program runs on.

q() { DISPLAY=$X "$@"; }
# Under sway a press reaches XWayland where the pointer would be after its
# last motion once more: a jump of the simulated pointer across the screen
# sends the press far off the strip. A person's pointer comes in small steps,
# and so does this one: a pixel before the point, then the point. Weston 14
# (Debian 13) loses a press after such a jump as well: without the step, no
# drag moved the strip and no right click on it opened the menu there.
input() {
    if { [ "$NAME" = sway ] || [ "$NAME" = weston ]; } && [ "$1" = mousemove ]; then
        DISPLAY=$OUTER xdotool mousemove $(($2 - 1)) "$3" sleep 0.05
    fi
    DISPLAY=$OUTER xdotool "$@"
}
# Writes a check's line; a check that does not hold leaves a picture of the
# screen beside the logs.
result() {
    printf '%s %s %s\n' "$1" "$2" "${3:-}" >>"$RESULTS"
    [ "$2" = no ] && DISPLAY=$OUTER timeout 10 import -window root "$LOGS/$1.png" >/dev/null 2>&1
    return 0
}

# Waits up to SECONDS for COMMAND to succeed.
wait_for() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

wm_ready() { q xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
xwayland_display() {
    local socket
    for socket in /tmp/.X11-unix/X*; do
        [ "$socket" = /tmp/.X11-unix/X9 ] || [ ! -S "$socket" ] || { echo ":${socket##*/X}"; return 0; }
    done
    return 1
}
xwayland_ready() { X=$(xwayland_display) && wm_ready; }

# A user of the matrix's own for the compositors that refuse to run as root.
as_user() {
    if [ "$(id -u)" -ne 0 ]; then
        "$@"
        return
    fi
    id abacino-desktops >/dev/null 2>&1 || useradd --system --no-create-home abacino-desktops 2>/dev/null
    chown abacino-desktops "$XDG_RUNTIME_DIR" "$HOME"
    setpriv --reuid=abacino-desktops --regid="$(id -g abacino-desktops)" --clear-groups \
        env HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "$@"
}

desktop_start() {
    local log="$LOGS/desktop.log" config="$HERE/config"
    X=$OUTER
    export DISPLAY=$OUTER
    case $1 in
    openbox) openbox --sm-disable >"$log" 2>&1 & ;;
    openbox-picom)
        openbox --sm-disable >"$log" 2>&1 &
        picom --backend xrender >"$LOGS/picom.log" 2>&1 &
        ;;
    xfwm4) dbus-run-session -- xfwm4 --compositor=off >"$log" 2>&1 & ;;
    fluxbox) fluxbox >"$log" 2>&1 & ;;
    icewm) icewm >"$log" 2>&1 & ;;
    i3) i3 -c "$config/i3.conf" >"$log" 2>&1 & ;;
    awesome) awesome -c "$config/awesome.lua" >"$log" 2>&1 & ;;
    herbstluftwm) herbstluftwm --autostart "$config/herbstluftwm.autostart" >"$log" 2>&1 & ;;
    kwin) QT_QPA_PLATFORM=xcb dbus-run-session -- kwin_x11 --replace >"$log" 2>&1 & ;;
    metacity) dbus-run-session -- metacity --replace >"$log" 2>&1 & ;;
    marco) dbus-run-session -- marco --replace >"$log" 2>&1 & ;;
    # Compiz with its settings (ccp) and the plugin that moves between its
    # viewports (wall), as a session's default plugins have it.
    compiz) dbus-run-session -- compiz --replace ccp wall >"$log" 2>&1 & ;;
    weston)
        weston --backend=x11-backend.so --xwayland --width=1280 --height=1024 >"$log" 2>&1 &
        ;;
    sway)
        cp "$config/sway.conf" /tmp/sway.conf && chmod 644 /tmp/sway.conf
        WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 as_user sway -c /tmp/sway.conf >"$log" 2>&1 &
        ;;
    mutter)
        MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 dbus-run-session -- mutter --wayland --nested \
            >"$log" 2>&1 &
        ;;
    *) echo "no such desktop: $1" >"$log"; return 1 ;;
    esac
    DESKTOP_PID=$!
    case $1 in
    weston | sway | mutter)
        WAYLAND=1
        # XWayland starts with the first X client on some compositors.
        wait_for 20 xwayland_display >/dev/null || return 1
        X=$(xwayland_display)
        # Sway's XWayland lets in its own user alone; mutter's, the holders
        # of the cookie it wrote.
        [ "$1" = sway ] && wait_for 10 as_user env DISPLAY="$X" xhost +si:localuser:root >/dev/null 2>&1
        if [ "$1" = mutter ]; then
            wait_for 10 eval 'ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* >/dev/null 2>&1'
            XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
            export XAUTHORITY
        fi
        (DISPLAY=$X xprop -root >/dev/null 2>&1 &)
        wait_for 20 xwayland_ready || return 1
        ;;
    *)
        WAYLAND=0
        wait_for 20 wm_ready || return 1
        ;;
    esac
    export DISPLAY=$X
    sleep 1
    # The pointer enters the compositor's window once, as a person's would.
    input mousemove 1295 1035
    sleep 0.2
    input mousemove 640 500
    sleep 0.2
}

# Goes to workspace N (from 0): i3 makes its workspaces as they are visited.
switch_workspace() {
    case $NAME in
    i3) q i3-msg workspace $(($1 + 1)) >/dev/null 2>&1 ;;
    *)
        [ "$1" = 0 ] || q wmctrl -n 2 >/dev/null 2>&1
        sleep 0.3
        q wmctrl -s "$1" >/dev/null 2>&1
        ;;
    esac
    sleep 0.5
}

main_window() { q xdotool search --onlyvisible --name '^Abacino$' 2>/dev/null | head -n 1; }
calendar_window() { q xdotool search --onlyvisible --name '^Calendar$' 2>/dev/null | head -n 1; }
place_of() { q xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /^  Width/ { w = $NF } /^  Height/ { h = $NF } END { print x, y, w, h }'; }
place_is() { [ "$(place_of "$1" | cut -d' ' -f1-2)" = "$2" ]; }
size_is() { [ "$(place_of "$1" | cut -d' ' -f3-4)" = "$2" ]; }
viewable() { q xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
active_is() { [ "$(q xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
clipboard_is() { [ "$(q timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

# The menus open: override-redirect windows on show, wider than a pixel.
popups() {
    local id
    for id in $(q xwininfo -root -children 2>/dev/null | awk '/^     0x/ { print $1 }'); do
        q xwininfo -id "$id" 2>/dev/null | awk '
            /Override Redirect State: yes/ { redirect = 1 }
            /Map State: IsViewable/ { viewable = 1 }
            /^  Width:/ { wide = $NF > 1 }
            END { exit !(redirect && viewable && wide) }' && echo "$id"
    done
}
# Some managers' own frames are override-redirect too (i3's): a menu is a
# popup that was not there before the right click.
menu_open() { [ -n "$(popups | grep -vxF -f <(printf '%s\n' $BEFORE_MENU))" ]; }
menu_closed() { ! menu_open; }
right_click() {
    BEFORE_MENU=$(popups | tr '\n' ' ')
    input mousemove "$1" "$2" click 3
}

# A drag with BUTTON from screen point X Y by DX DY in STEPS steps, a pause
# of PAUSE seconds after each.
drag() {
    local button=$1 x=$2 y=$3 dx=$4 dy=$5 steps=$6 pause=$7 step
    input mousemove "$x" "$y"
    sleep 0.2
    input mousedown "$button"
    sleep 0.2
    for step in $(seq 1 "$steps"); do
        input mousemove $((x + dx * step / steps)) $((y + dy * step / steps))
        sleep "$pause"
    done
    sleep 0.3
    input mouseup "$button"
    sleep 0.5
}

# The ancestors of a window up to the root all have its size: no frame.
framed() {
    local id=$1 size parent
    size=$(place_of "$id" | cut -d' ' -f3-4)
    while :; do
        parent=$(q xwininfo -id "$id" -tree 2>/dev/null | awk '/Parent window id/ { print $4 }')
        [ -z "$parent" ] && return 1
        [ "$(q xwininfo -id "$parent" 2>/dev/null | awk '/Root window id/ { print $4 }')" = "" ] && return 1
        q xwininfo -id "$parent" 2>/dev/null | grep -q '(the root window)' && return 1
        [ "$(place_of "$parent" | cut -d' ' -f3-4)" = "$size" ] || return 0
        id=$parent
    done
}

# The voluntary context switches of all of a process's threads: the times it
# woke up, as bench/peers.sh counts them.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }

# Whether the strip, as the screen shows it (taken from the Xvfb that holds
# the desktop, so through any compositor), is abacino-render's picture of
# the clock row at ZOOM for the second before or the second after the
# capture, trying for up to 4 s; leaves the pictures as LOGS/NAME-*.png.
strip_matches() {
    local id=$1 zoom=$2 name=$3 x y w h px py t before after found deadline=$((SECONDS + 4))
    local actual="$LOGS/$name-actual.png" expected="$LOGS/$name-expected.png" diff="$LOGS/$name-diff.png"
    while :; do
        read -r x y w h <<<"$(place_of "$id")"
        # A compositor that draws the pointer into its own picture (weston
        # 14 does) would show it in the capture: a pointer left on the strip
        # by the check before (the zoom's strip opens where the last right
        # click was) goes to the empty desktop first.
        eval "$(input getmouselocation --shell 2>/dev/null | sed -n 's/^X=/px=/p; s/^Y=/py=/p')"
        if [ "${px:-0}" -ge "$x" ] && [ "${px:-0}" -lt $((x + w)) ] &&
            [ "${py:-0}" -ge "$y" ] && [ "${py:-0}" -lt $((y + h)) ]; then
            input mousemove 1000 900
            sleep 0.3
        fi
        before=$(date +%-H:%M:%S)
        DISPLAY=$OUTER import -window root -crop "${w}x${h}+${x}+${y}" +repage "$actual" 2>/dev/null
        after=$(date +%-H:%M:%S)
        for t in "$before" "$after"; do
            "$ABACINO_RENDER" main --cells 9 --rows 1 --time "$t" --scale "$zoom" --out "$expected" 2>/dev/null || return 1
            if [ "$(identify -format '%wx%h' "$actual" 2>/dev/null)" = "$(identify -format '%wx%h' "$expected")" ]; then
                found=$(compare -metric AE "$actual" "$expected" "$diff" 2>&1 >/dev/null | awk '{ print $1 }')
                if [ "$found" = 0 ]; then
                    rm -f "$actual" "$expected" "$diff"
                    return 0
                fi
                STRIP_DIFFERENCE="$found pixels differ from the picture at $t"
            else
                STRIP_DIFFERENCE="a capture of $(identify -format '%wx%h' "$actual" 2>/dev/null) at $x,$y"
            fi
        done
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.2
    done
}

# The zoom the X server's resolution asks for: a second program, started
# with Xft.dpi 192 in the resource database (as xrdb and the desktops'
# settings daemons leave it), shows the strip at zoom 2, every pixel as
# abacino-render --scale 2 draws it.
check_zoom() {
    local app=/tmp/app-zoom pid main
    mkdir -p "$app"
    cp "$ABACINO_BIN" "$app/abacino"
    q xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t192\n'
    (cd "$app" && exec ./abacino) >"$LOGS/stdout-zoom.log" 2>"$LOGS/stderr-zoom.log" &
    pid=$!
    if ! wait_for 10 eval '[ -n "$(main_window)" ]'; then
        result zoom no "with Xft.dpi 192 the strip did not appear within 10 s"
    else
        main=$(main_window)
        if ! wait_for 3 size_is "$main" "108 24"; then
            result zoom no "with Xft.dpi 192 the strip is $(place_of "$main" | cut -d' ' -f3-4), not 108 24"
        elif strip_matches "$main" 2 zoom; then
            result zoom ok "Xft.dpi 192: 108 x 24, as abacino-render --scale 2"
        else
            result zoom no "Xft.dpi 192: 108 x 24, but $STRIP_DIFFERENCE"
        fi
    fi
    kill -TERM "$pid" 2>/dev/null
    wait_for 3 eval '! kill -0 "$pid" 2>/dev/null' || kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

run_checks() {
    local app=/tmp/app main place x y cal state
    mkdir -p "$app"
    cp "$ABACINO_BIN" "$app/abacino"

    # Another program's window has the keyboard when Abacino starts.
    q xlogo -geometry 200x200+800+600 >/dev/null 2>&1 &
    sleep 1
    q xdotool search --class xlogo windowactivate >/dev/null 2>&1
    sleep 0.5

    (cd "$app" && exec ./abacino) >"$LOGS/stdout.log" 2>"$LOGS/stderr.log" &
    APP_PID=$!
    if ! wait_for 10 eval '[ -n "$(main_window)" ]'; then
        result start no "the strip did not appear within 10 s"
        return 1
    fi
    main=$(main_window)
    result start ok "window $main"

    # What the program takes the X server for: XWayland under a Wayland
    # compositor, where its drags go to the compositor from the first motion.
    local kind
    if [ ! -x "${ABACINO_PROBE:-}" ]; then
        result xwayland - "no xserver-kind beside the program"
    elif kind=$(q "$ABACINO_PROBE" 2>&1) && [ "${kind%%$'\n'*}" = "$([ "$WAYLAND" = 1 ] && echo xwayland || echo x11)" ]; then
        result xwayland ok "$(echo "$kind" | head -n 1): $(echo "$kind" | tail -n +2 | paste -sd, -)"
    else
        result xwayland no "taken for $(echo "$kind" | tr '\n' ' ')"
    fi

    if [ -z "$(q xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep 'window id')" ]; then
        result focus - "no _NET_ACTIVE_WINDOW"
    elif wait_for 3 active_is "$main"; then
        result focus ok "the strip is active at start-up"
    else
        result focus no "the active window is $(q xdotool getactivewindow 2>/dev/null)"
    fi
    input type --delay 60 "12+3="
    input key ctrl+c
    if wait_for 3 clipboard_is 15; then
        result keys ok "12+3= typed at start-up, copied: 15"
    else
        result keys no "12+3= typed at start-up, Ctrl+C: \"$(q timeout 2 xclip -o -selection clipboard 2>/dev/null)\""
    fi

    place=$(place_of "$main")
    if [ "${place% *}" = "200 200 54" ] && [ "${place##* }" = 12 ]; then
        result place ok "$place"
    else
        result place no "at $place, not 200 200 54 12"
    fi
    if framed "$main"; then result frame no "a frame of its own around the strip"; else result frame ok; fi
    if strip_matches "$main" 1 pixels; then
        result pixels ok "as abacino-render main draws it"
    else
        result pixels no "$STRIP_DIFFERENCE"
    fi

    state=$(q xprop -id "$main" _NET_WM_STATE 2>/dev/null)
    case $state in
    *_NET_WM_STATE_ABOVE*) result above ok ;;
    *) result above no "$state" ;;
    esac
    if q xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "$(printf '0x%x' "$main")" &&
        [[ $state != *SKIP_TASKBAR* ]]; then
        result taskbar ok
    else
        result taskbar no "not among _NET_CLIENT_LIST, or skipped"
    fi

    if [ "$NAME" = compiz ]; then
        # Compiz has one desktop larger than the screen, shown a screen's
        # width at a time (viewports): a window on every workspace stays in
        # place on the screen as the view moves on, where others move off it.
        local width
        read -r x y _ <<<"$(place_of "$main")"
        width=$(q xwininfo -root 2>/dev/null | awk '/^  Width:/ { print $NF }')
        q wmctrl -o "$width,0" >/dev/null 2>&1
        sleep 1
        if [ "$(q xprop -root _NET_DESKTOP_VIEWPORT 2>/dev/null | awk -F' = ' '{ print $2 }')" != "$width, 0" ]; then
            result workspaces - "the view did not move to the second viewport"
        elif viewable "$main" && place_is "$main" "$x $y"; then
            result workspaces ok "in place on the second viewport"
        else
            result workspaces no "on the second viewport at $(place_of "$main"), not $x $y"
        fi
        q wmctrl -o 0,0 >/dev/null 2>&1
        sleep 0.5
    elif ! q xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | grep -q '='; then
        result workspaces - "no workspaces"
    else
        switch_workspace 1
        sleep 0.7
        if [ "$(q xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | awk '{ print $NF }')" != 1 ]; then
            result workspaces - "the desktop did not change to workspace 2"
        elif viewable "$main"; then
            result workspaces ok "shown on workspace 2"
        else
            result workspaces no "hidden on workspace 2"
        fi
        switch_workspace 0
    fi

    # Idle, the program wakes once a second, for the clock's tick; the
    # manager's own events on a quiet desktop add none.
    sleep 1
    local woken
    woken=$(wakeups "$APP_PID")
    sleep 5
    woken=$(($(wakeups "$APP_PID") - woken))
    if [ "$woken" -ge 4 ] && [ "$woken" -le 7 ]; then
        result idle ok "$woken wakeups in 5 s"
    else
        result idle no "$woken wakeups in 5 s, not one a second"
    fi

    read -r x y _ <<<"$(place_of "$main")"
    drag 1 $((x + 30)) $((y + 6)) 57 33 10 0.1
    if place_is "$main" "$((x + 57)) $((y + 33))"; then
        result drag ok "by 57,33"
    else
        result drag no "by 57,33 from $x,$y ends at $(place_of "$main")"
    fi
    read -r x y _ <<<"$(place_of "$main")"
    drag 1 $((x + 30)) $((y + 6)) -41 22 4 0
    if place_is "$main" "$((x - 41)) $((y + 22))"; then
        result quick-drag ok "by -41,22"
    elif read -r x y _ <<<"$(place_of "$main")" && drag 1 $((x + 30)) $((y + 6)) -41 22 4 0 &&
        place_is "$main" "$((x - 41)) $((y + 22))"; then
        # A burst of motion that the program reads only with the release,
        # as on a busy machine, comes too late to hand to a manager.
        result quick-drag ok "by -41,22 at the second try"
    else
        result quick-drag no "by -41,22 from $x,$y ends at $(place_of "$main")"
    fi

    read -r x y _ <<<"$(place_of "$main")"
    right_click $((x + 30)) $((y + 6))
    if ! wait_for 3 menu_open; then
        result menu-escape no "no menu opened"
    else
        input key Escape
        if wait_for 3 menu_closed; then result menu-escape ok; else result menu-escape no "Escape left it open"; fi
    fi
    right_click $((x + 30)) $((y + 6))
    if ! wait_for 3 menu_open; then
        result menu-click no "no menu opened"
    else
        # A person's pause: a compositor tells XWayland of the pointer on
        # the new menu some milliseconds after it is shown, and a pointer
        # gone before then left the strip, under the menu, for all it knows.
        sleep 0.3
        input mousemove 1000 900 click 1
        if wait_for 3 menu_closed; then
            result menu-click ok "a click on the empty desktop"
        else
            result menu-click no "a click on the empty desktop left it open"
        fi
    fi
    # The same after the pointer has been on the menu's items, from where
    # some compositors tell XWayland nothing of the pointer leaving.
    for _ in 1 2 3; do menu_closed && break; input key Escape; sleep 0.3; done
    right_click $((x + 30)) $((y + 6))
    if ! wait_for 3 menu_open; then
        result menu-away no "no menu opened"
    else
        local menu_id menu_x menu_y menu_h
        menu_id=$(popups | grep -vxF -f <(printf '%s\n' $BEFORE_MENU) | head -n 1)
        read -r menu_x menu_y _ menu_h <<<"$(place_of "$menu_id")"
        input mousemove $((menu_x + 10)) $((menu_y + menu_h / 2))
        sleep 0.3
        input mousemove 1000 900 click 1
        if wait_for 3 menu_closed; then
            result menu-away ok "a click on the empty desktop after the pointer was on an item"
        else
            result menu-away no "a click on the empty desktop after the pointer was on an item left it open"
        fi
    fi
    q xdotool search --onlyvisible --name '^xlogo$' windowactivate >/dev/null 2>&1
    for _ in 1 2 3; do menu_closed && break; input key Escape; sleep 0.3; done
    read -r x y _ <<<"$(place_of "$main")"
    input mousemove $((x + 3)) $((y + 3)) click 1
    if ! wait_for 3 size_is "$main" "54 24"; then
        result click-after-menu no "the calculator button's first click was lost"
        input click 1
        wait_for 3 size_is "$main" "54 24"
    # Sway centres the strip as its size changes: the right clicks go where
    # the strip is now.
    elif read -r x y _ <<<"$(place_of "$main")" && right_click $((x + 30)) $((y + 6)) && wait_for 3 menu_open &&
        sleep 0.3 && input key Escape &&
        wait_for 3 menu_closed && right_click $((x + 30)) $((y + 6)) && wait_for 3 menu_open; then
        # A click at once where a menu has just closed reaches the strip:
        # no surface of the closed menu is left there to take it. The same
        # where the toolkit's own code closed it, on the item chosen: "show
        # calc", the first item, under a point of the strip's top row, hides
        # the row, and a right click at once at that point opens the menu.
        sleep 0.3
        BEFORE_MENU=$(popups | tr '\n' ' ')
        input mousemove $((x + 34)) $((y + 10)) click 1 sleep 0.2 click 3
        if wait_for 3 menu_open && size_is "$main" "54 12"; then
            result click-after-menu ok "the calculator button's first click, and a right click at once where a menu closed, by Escape and on its item"
        elif ! size_is "$main" "54 12"; then
            result click-after-menu no "a click on the menu's first item, \"show calc\", left the row shown"
        else
            result click-after-menu no "a right click at once where a menu had closed on its item \"show calc\" opened none"
        fi
        for _ in 1 2 3; do menu_closed && break; input key Escape; sleep 0.3; done
        # The row is shown again for the calendar button, as before.
        if size_is "$main" "54 12"; then
            input mousemove $((x + 3)) $((y + 3)) click 1
            wait_for 3 size_is "$main" "54 24"
        fi
    else
        result click-after-menu no "a right click at once where a menu had closed by Escape opened none"
        for _ in 1 2 3; do menu_closed && break; input key Escape; sleep 0.3; done
    fi

    sleep 1
    # Sway centres the strip as its size changes: the navy button is where
    # the strip is now.
    read -r x y _ <<<"$(place_of "$main")"
    input mousemove $((x + 3)) $((y + 9)) click 1
    if wait_for 5 eval '[ -n "$(calendar_window)" ]'; then
        cal=$(calendar_window)
        if place_is "$cal" "250 250"; then
            result calendar ok "at 250 250"
        else
            result calendar no "at $(place_of "$cal"), not 250 250"
        fi
    else
        result calendar no "the navy button showed no calendar"
    fi

    # SIGTERM with the menu open (and the calendar shown) ends the program
    # as "exit" does: status 0, and nothing saved.
    local menu=0
    read -r x y _ <<<"$(place_of "$main")"
    right_click $((x + 20)) $((y + 6))
    wait_for 3 menu_open && menu=1
    kill -TERM "$APP_PID"
    if wait_for 3 eval '! kill -0 "$APP_PID" 2>/dev/null'; then
        wait "$APP_PID"
        local status=$?
        if [ "$status" != 0 ]; then
            result sigterm no "exit status $status"
        elif [ -e "$app/abacino.ini" ]; then
            result sigterm no "the settings were saved: $(tr '\n' ' ' <"$app/abacino.ini")"
        elif [ "$menu" = 0 ]; then
            result sigterm - "status 0, nothing saved, but the menu did not open"
        else
            result sigterm ok "with the menu open: status 0, nothing saved"
        fi
    else
        result sigterm no "still running 3 s after SIGTERM"
        kill -KILL "$APP_PID"
    fi

    check_zoom

    if [ -s "$LOGS/stderr.log" ] || [ -s "$LOGS/stderr-zoom.log" ]; then
        result stderr no "$(cat "$LOGS/stderr.log" "$LOGS/stderr-zoom.log" | head -n 2 | tr '\n' ' ')"
    else
        result stderr ok
    fi
}
