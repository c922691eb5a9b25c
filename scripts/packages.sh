# Debian packages the project needs, and a function that installs the missing ones.
# Sourced by ./run and ./test.

# What building and running the program needs. The program links FLTK's
# static library (cmake/FindFLTK13.cmake), so the -dev packages of the
# libraries FLTK calls on come too, and the sans-serif font the menu and the
# message boxes are drawn in (fontconfig's own dependency is any one of
# several fonts).
ABACINO_BUILD_PACKAGES="cmake g++ make pkg-config libfltk1.3-dev libpng-dev libxft-dev libfontconfig-dev
  libxrender-dev libxcursor-dev libxfixes-dev libxext-dev libxinerama-dev libjpeg-dev zlib1g-dev
  fonts-dejavu-core"
# What the tests add: GoogleTest and Google Benchmark, an X server with a window
# manager and the X tools the end-to-end tests drive it with (xclip for the
# clipboard; Xephyr and xrandr for a screen that changes its size), the time zones the local-time tests convert in, the validators of the installed files and of the Debian package,
# libfaketime and strace for the test that sets the clock while the program runs,
# user-mode-linux for the one that steps a guest kernel's clock under it,
# the two launchers the autostart entry is tried with (GLib's gio and dex),
# and clang for the fuzzers (libclang-rt-dev is the runtime of the release's
# own clang: 14 on Debian 12, 19 on Debian 13), and i3, wmctrl and mount for
# the desktop matrix's light set (tests/desktops).
ABACINO_TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xserver-xephyr openbox xdotool xclip x11-utils x11-apps x11-xserver-utils
  i3-wm wmctrl mount tzdata imagemagick desktop-file-utils libglib2.0-bin dex appstream dpkg-dev file lintian clang libclang-rt-dev libfaketime strace user-mode-linux"

# The release this runs on, as "ID VERSION_ID" from /etc/os-release, e.g.
# "debian 13"; Debian's testing and unstable name no version.
abacino_release() {
    (. /etc/os-release 2>/dev/null && echo "${ID:-unknown} ${VERSION_ID:-}")
}

# What only some releases need, or name differently. The leap-second zones
# (right/UTC) are in tzdata up to Debian 12 and in tzdata-legacy from Debian 13.
case $(abacino_release) in
"debian "[0-9] | "debian 1"[0-2]) ;;
"debian "*) ABACINO_TEST_PACKAGES="$ABACINO_TEST_PACKAGES tzdata-legacy" ;;
esac

abacino_missing_packages() {
    local missing="" pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
            missing="$missing $pkg"
        fi
    done
    echo "${missing# }"
}

# Installs what is missing when run as root; otherwise prints the exact command
# and fails, since nothing can be built without it.
abacino_install_packages() {
    local missing
    missing=$(abacino_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: $missing"
        export DEBIAN_FRONTEND=noninteractive
        # Another apt at work (an unattended upgrade, a second ./test) holds
        # the locks: wait for it up to a quarter of an hour instead of failing.
        local wait="-o DPkg::Lock::Timeout=900"
        # shellcheck disable=SC2086
        apt-get $wait update -q >/dev/null || apt-get $wait update
        # shellcheck disable=SC2086
        apt-get $wait install -y -q --no-install-recommends $missing >/dev/null ||
            apt-get $wait install -y --no-install-recommends $missing
    else
        echo "Abacino needs these Debian packages. Install them with:"
        echo "  sudo apt-get install $missing"
        return 1
    fi
}

abacino_build() {
    cmake -S "$ABACINO_ROOT" -B "$ABACINO_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
        cmake --build "$ABACINO_ROOT/build" -j "$(nproc)"
}
