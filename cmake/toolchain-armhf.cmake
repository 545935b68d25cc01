# Cross build for 32-bit ARM hard-float Linux on a Debian amd64 machine with
# multiarch: the armhf libraries live in /usr/lib/arm-linux-gnueabihf, so the
# "sysroot" is the host's own /. scripts/lib.sh (install_armhf) installs the
# cross compiler, qemu-user and the :armhf -dev packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

# Debian's cross compiler defaults (armv7-a, VFPv3-D16, -mfloat-abi=hard)
# match the distribution's armhf libraries; no flags are added.
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# GCC notes every function that passes certain structs by value that their
# passing "changed in GCC 7.1". That concerns mixing with objects built by GCC
# older than 7.1, which Debian's armhf libraries are not; the hundreds of
# notes would only bury real warnings.
set(CMAKE_C_FLAGS_INIT "-Wno-psabi")
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")

set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkgconf:armhf provides the triplet-prefixed pkg-config that reads the armhf
# .pc files; the environment covers a plain pkg-config run from a build step.
find_program(PKG_CONFIG_EXECUTABLE NAMES arm-linux-gnueabihf-pkg-config REQUIRED)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/lib/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Target programs (test discovery, ctest) run under user-mode qemu. No -L:
# the binaries ask for the multiarch loader /lib/ld-linux-armhf.so.3, which
# finds the armhf libraries itself; pointing qemu at the cross toolchain's
# separate glibc would mix two builds of it.
find_program(QEMU_ARM NAMES qemu-arm qemu-arm-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_ARM}")
