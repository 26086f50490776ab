# Shared by scripts/test, scripts/demo and scripts/bench: where things live,
# installing what is missing, building, and the Wine set-up.
#
# Environment switches, the only ones the scripts read or pass to each other:
#   PELLMARK_BUILD_DIR   the caller's: the build folder (default: build/ in the tree)
#   PELLMARK_OWN_DISPLAY scripts/demo -> lib/run-demo: 1 when the demo runs on an
#                        Xvfb display that scripts/demo started for it (the
#                        default prefix, and the wineserver ends with the demo);
#                        unset on the caller's desktop (the desktop prefix)
#   WINEPREFIX           set here for every Wine program the scripts start
#   WINEDEBUG            the caller's value is kept; default -all
#   ASAN_OPTIONS, UBSAN_OPTIONS
#                        scripts/test -> the host tests; the caller's values are kept
#   DISPLAY              the caller's: scripts/demo starts Xvfb only without one
# The variables the tests themselves read (PELLMARK_THEME, PELLMARK_NO_CACHE,
# PELLMARK_SIMD, PELLMARK_ROUNDED, PELLMARK_TEST_*) are set by ctest per test,
# never by the scripts.

PELLMARK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PELLMARK_BUILD=${PELLMARK_BUILD_DIR:-$PELLMARK_ROOT/build}
PELLMARK_WIN_BUILD=$PELLMARK_BUILD/windows
PELLMARK_HOST_BUILD=$PELLMARK_BUILD/host
PELLMARK_FUZZ_BUILD=$PELLMARK_BUILD/fuzz
PELLMARK_WINE=/usr/lib/wine/wine64
PELLMARK_WINESERVER=/usr/lib/wine/wineserver
PELLMARK_XVFB_ARGS=(-a -s "-screen 0 1280x1024x24")

export WINEPREFIX=$PELLMARK_BUILD/wineprefix
export WINEDEBUG=${WINEDEBUG:--all}

PELLMARK_PACKAGES=(g++ make cmake pkgconf g++-mingw-w64-x86-64-posix wine64 xvfb xauth googletest fonts-dejavu-core libstb-dev)
# Only for the libFuzzer build (pellmark_build_fuzz): clang with its runtimes.
PELLMARK_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

pellmark_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    [ "$n" -gt 8 ] && n=8
    echo "$n"
}

pellmark_missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

# Installs the given packages (default: the build and test set) when any is
# missing; does nothing, not even apt-get update, when all are there.
pellmark_install() {
    local missing
    missing=$(pellmark_missing_packages "${@:-${PELLMARK_PACKAGES[@]}}")
    [ -z "$missing" ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: $(echo $missing)"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing || return 1
}

pellmark_build_windows() {
    if [ ! -f "$PELLMARK_WIN_BUILD/CMakeCache.txt" ]; then
        cmake -S "$PELLMARK_ROOT" -B "$PELLMARK_WIN_BUILD" \
            -DCMAKE_TOOLCHAIN_FILE="$PELLMARK_ROOT/cmake/mingw-w64-x86_64.cmake" || return 1
    fi
    cmake --build "$PELLMARK_WIN_BUILD" -j "$(pellmark_jobs)" "$@"
}

pellmark_build_host() {
    if [ ! -f "$PELLMARK_HOST_BUILD/CMakeCache.txt" ]; then
        cmake -S "$PELLMARK_ROOT" -B "$PELLMARK_HOST_BUILD" -DPELLMARK_SANITIZE=ON || return 1
    fi
    cmake --build "$PELLMARK_HOST_BUILD" -j "$(pellmark_jobs)" "$@"
}

# The libFuzzer targets: a host build of their own with clang.
pellmark_build_fuzz() {
    if [ ! -f "$PELLMARK_FUZZ_BUILD/CMakeCache.txt" ]; then
        CC=clang CXX=clang++ cmake -S "$PELLMARK_ROOT" -B "$PELLMARK_FUZZ_BUILD" -DPELLMARK_FUZZ=ON || return 1
    fi
    cmake --build "$PELLMARK_FUZZ_BUILD" -j "$(pellmark_jobs)" "$@"
}

# The default prefix serves our own Xvfb displays (tests, screenshots); a
# desktop with a window manager gets a prefix of its own. Managed says whether
# Wine lets a window manager manage the prefix's windows: not on our Xvfb
# displays, where no window manager runs and hiding or destroying a managed
# window waits about two seconds for an answer that never comes.
PELLMARK_PREFIX_MANAGED=N
pellmark_use_desktop_prefix() {
    export WINEPREFIX=$PELLMARK_BUILD/wineprefix-desktop
    PELLMARK_PREFIX_MANAGED=Y
}

# Every setting pellmark_wine_prefix makes, as one line. It is stored in the
# prefix when the set-up is done; a prefix whose stamp differs (an older set-up,
# a changed setting) is set up again. Change the version when a step changes
# in a way the settings below do not show.
pellmark_prefix_stamp() {
    echo "pellmark prefix set-up 2: ShowCrashDialog=0 Managed=$PELLMARK_PREFIX_MANAGED"
}

# Creates and configures the Wine prefix on first use, or again when its
# stamp is not the current one. Must run with an X display: a prefix or server
# set up without one keeps Wine's null display driver, and every later window
# creation fails.
pellmark_wine_prefix() {
    local stamp_file=$WINEPREFIX/.pellmark-configured stamp
    stamp=$(pellmark_prefix_stamp)
    mkdir -p "$WINEPREFIX"
    [ "$(cat "$stamp_file" 2>/dev/null)" = "$stamp" ] && return 0
    [ -f "$WINEPREFIX/system.reg" ] || "$PELLMARK_WINE" wineboot -i >/dev/null 2>&1
    # A faulting program must end, not wait on a dialog nobody sees. The stamp
    # is written only when every setting took, so a failed step is tried again.
    "$PELLMARK_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 &&
        "$PELLMARK_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ \
            /d "$PELLMARK_PREFIX_MANAGED" /f >/dev/null 2>&1 &&
        echo "$stamp" >"$stamp_file"
}
