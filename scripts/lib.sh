# Shared by the scripts: package installation and a private Xvfb server.
# Source it; it defines functions only.

VISTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages that building and testing the library needs.
VISTREL_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    tcl8.6-dev tk8.6-dev tcl-dev tk-dev
    libgdk-pixbuf-2.0-dev libgdk-pixbuf2.0-bin
    libgtest-dev libgmock-dev
)
# What running the suites and the demo needs: an X server, fonts whose
# metrics do not depend on what else is installed, a screenshot tool.
VISTREL_RUN_PACKAGES=(
    xvfb xauth x11-utils x11-apps
    fonts-liberation fonts-dejavu-core
)

# What scripts/bench adds: Google Benchmark, and the Python peer's tkinter
# and Pillow (with its Tk bridge), which also make the benchmark images.
VISTREL_BENCH_PACKAGES=(
    libbenchmark-dev
    python3 python3-tk python3-pil python3-pil.imagetk
)

# install_packages PKG...: installs those not yet installed, as root.
install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing Debian packages: ${missing[*]} (run as root, or install them first)" >&2
        return 1
    fi
    echo "installing: ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# start_xvfb: when DISPLAY is unset, starts one Xvfb on a free display,
# waits until it answers, exports DISPLAY and stops it when the script exits.
# Several runs may start at once: a display another server took is skipped.
start_xvfb() {
    if [ -n "${DISPLAY:-}" ]; then return 0; fi
    local n i
    for n in $(seq 90 199); do
        [ -e "/tmp/.X${n}-lock" ] && continue
        [ -e "/tmp/.X11-unix/X${n}" ] && continue
        Xvfb ":${n}" -screen 0 1280x1024x24 -nolisten tcp >"/tmp/vistrel-xvfb-${n}.log" 2>&1 &
        VISTREL_XVFB_PID=$!
        for i in $(seq 1 100); do
            if ! kill -0 "$VISTREL_XVFB_PID" 2>/dev/null; then break; fi
            if xdpyinfo -display ":${n}" >/dev/null 2>&1; then
                trap 'kill "$VISTREL_XVFB_PID" 2>/dev/null || true' EXIT
                export DISPLAY=":${n}"
                return 0
            fi
            sleep 0.1
        done
        kill "$VISTREL_XVFB_PID" 2>/dev/null || true
    done
    echo "could not start Xvfb (see /tmp/vistrel-xvfb-*.log)" >&2
    return 1
}
