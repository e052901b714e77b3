#!/bin/sh
# Builds the consumer programs against an installed prefix, the way a
# library's users do, and runs them: through find_package (the C program
# with the shared library, the C++ one with the static one) or through
# pkg-config (both with the shared library).
#   consume-installed.sh cmake|pkg-config PREFIX SOURCES WORK
set -eu
way=$1 prefix=$2 sources=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
pc=$(find "$prefix" -name vermada.pc)
libdir=$(dirname "$(dirname "$pc")")
# A program built against a private prefix finds its library as any does.
export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

if [ "$way" = cmake ]; then
    cmake -S "$sources" -B "$work" -G Ninja "-DCMAKE_PREFIX_PATH=$prefix" \
        ${CC:+"-DCMAKE_C_COMPILER=$CC"} ${CXX:+"-DCMAKE_CXX_COMPILER=$CXX"} > "$work/configure.log" ||
        { cat "$work/configure.log"; exit 1; }
    cmake --build "$work" > "$work/build.log" || { cat "$work/build.log"; exit 1; }
    # The static library's program must not need the shared one.
    if readelf -d "$work/cpp_consumer" | grep -q 'libvermada'; then
        echo "FAIL: cpp_consumer, linked with the static library, needs libvermada" >&2
        exit 1
    fi
else
    export PKG_CONFIG_PATH="$libdir/pkgconfig"
    [ "$(pkg-config --modversion vermada)" = 1.0.0 ] || { echo "FAIL: pkg-config --modversion vermada" >&2; exit 1; }
    # shellcheck disable=SC2046
    ${CC:-cc} -std=c11 -Wall -Wextra -Wpedantic -Werror -o "$work/c_consumer" "$sources/consumer.c" \
        $(pkg-config --cflags --libs vermada)
    # shellcheck disable=SC2046
    ${CXX:-c++} -std=c++17 -Wall -Wextra -Wpedantic -Werror -o "$work/cpp_consumer" "$sources/consumer.cpp" \
        $(pkg-config --cflags --libs vermada)
fi
"$work/c_consumer"
"$work/cpp_consumer"
