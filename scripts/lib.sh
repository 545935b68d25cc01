# Shared by the scripts: package installation and a private Xvfb server.
# Source it; it defines functions only.

VISTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages that building and testing the library needs.
VISTREL_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    tcl8.6-dev tk8.6-dev tcl-dev tk-dev
    libgdk-pixbuf-2.0-dev
    libgtest-dev
)
# What running the suites and the demo needs: an X server, xdpyinfo (to wait
# for it) and fonts whose metrics do not depend on what else is installed.
# The demo's screenshot tool (imagemagick) is scripts/demo's own addition.
VISTREL_RUN_PACKAGES=(
    xvfb xauth x11-utils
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
    # Waits for the dpkg lock (the system's own updater may hold it just
    # after boot) instead of failing at once.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# install_armhf: the armhf cross compiler, qemu-user and the :armhf -dev
# packages, through Debian multiarch. One apt call, so that apt can move the
# amd64 twins of multiarch libraries to the same version in one go.
install_armhf() {
    local armhf=(
        tk8.6-dev:armhf tcl8.6-dev:armhf tk-dev:armhf tcl-dev:armhf
        libgdk-pixbuf-2.0-dev:armhf libgtest-dev:armhf libstdc++6:armhf
    )
    local tools=(crossbuild-essential-armhf qemu-user pkgconf:armhf binutils)
    if dpkg --print-foreign-architectures | grep -qx armhf && command -v qemu-arm >/dev/null &&
        dpkg-query -W -f='${Status}' libgdk-pixbuf-2.0-dev:armhf 2>/dev/null | grep -q "install ok installed" &&
        dpkg-query -W -f='${Status}' libgtest-dev:armhf 2>/dev/null | grep -q "install ok installed" &&
        dpkg-query -W -f='${Status}' tk-dev:armhf 2>/dev/null | grep -q "install ok installed"; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "the armhf build needs root once, to install its packages" >&2
        return 1
    fi
    echo "installing the armhf toolchain and libraries" >&2
    dpkg --print-foreign-architectures | grep -qx armhf || dpkg --add-architecture armhf
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    local all=("${VISTREL_BUILD_PACKAGES[@]}" "${tools[@]}" "${armhf[@]}")
    # Multiarch wants a library's amd64 and armhf copies at one version, so
    # apt upgrades the host's own copies (libc6 and the like) with them. The
    # apt output is hidden: say which, in one line.
    local upgrades
    upgrades=$(apt-get -s --no-install-recommends install "${all[@]}" 2>/dev/null |
        awk '$1 == "Inst" && $3 ~ /^\[/ && $2 !~ /:/ { print $2 }' | tr '\n' ' ')
    if [ -n "$upgrades" ]; then
        echo "armhf: multiarch needs the host's copies of these packages at the armhf versions, so they are upgraded: $upgrades" >&2
    fi
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
        -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
        "${all[@]}" >/dev/null
    # The armhf packages' install scripts cannot run armhf helpers without
    # binfmt, which leaves GdkPixbuf's loader cache empty (every format but
    # PNG and JPEG would then fail): rebuild it through qemu.
    local pixdir=/usr/lib/arm-linux-gnueabihf/gdk-pixbuf-2.0
    if [ -x "$pixdir/gdk-pixbuf-query-loaders" ]; then
        qemu-arm "$pixdir/gdk-pixbuf-query-loaders" \
            $(find "$pixdir/2.10.0/loaders" -name '*.so' | LC_ALL=C sort) >"$pixdir/2.10.0/loaders.cache.new"
        mv "$pixdir/2.10.0/loaders.cache.new" "$pixdir/2.10.0/loaders.cache"
    fi
}

# start_xvfb: when DISPLAY is unset, starts one Xvfb on a display number it
# picks itself (-displayfd), waits until it answers, exports DISPLAY and
# stops it by its process id when the script exits. The script must exit
# itself for that: a script that ends by exec-ing its last program would
# leave the server running.
start_xvfb() {
    if [ -n "${DISPLAY:-}" ]; then return 0; fi
    local numfile i n=""
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>"$numfile.log" &
    VISTREL_XVFB_PID=$!
    # Waited for, so that the server has gone when the script has.
    trap 'kill "$VISTREL_XVFB_PID" 2>/dev/null && wait "$VISTREL_XVFB_PID" 2>/dev/null || true' EXIT
    for i in $(seq 1 200); do
        n=$(tr -dc '0-9' <"$numfile")
        if [ -n "$n" ] && xdpyinfo -display ":${n}" >/dev/null 2>&1; then
            export DISPLAY=":${n}"
            rm -f "$numfile" "$numfile.log"
            return 0
        fi
        kill -0 "$VISTREL_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "could not start Xvfb:" >&2
    cat "$numfile.log" >&2
    return 1
}
