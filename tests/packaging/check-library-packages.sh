#!/bin/sh
# The library's Debian packages beside vermada's: libvermada1,
# libvermada-dev and, where the Python module is built, python3-vermada.
# Packs BUILD with cpack into a temporary folder, then checks each
# package's files against expected-library-files.txt, its architecture,
# dependencies and control files, its binaries stripped and the shared
# library's exports, lintian's verdict (no error or warning), and on the
# build machine's own architecture a C program and the Python package run
# from the unpacked packages.
#   check-library-packages.sh [--hardened] BUILD [CONFIG]
# --hardened: lintian must find every hardening feature in the binaries.
# Exits 77 (skipped) when a checking tool is missing.
set -eu
hardened=0
if [ "${1:-}" = --hardened ]; then
    hardened=1
    shift
fi
build=$(cd "$1" && pwd)
config=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lintian_rules.sh"
source_dir=$(cd "$here/../.." && pwd)

for tool in cpack dpkg-deb dpkg-architecture lintian readelf; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB ${config:+-C "$config"} >/dev/null) || fail "cpack"

packages="libvermada1 libvermada-dev"
grep -q 'CPACK_COMPONENTS_ALL "[^"]*python' "$build/CPackConfig.cmake" && packages="$packages python3-vermada"
deb_of() { ls "$work/$1"_*.deb 2>/dev/null || fail "cpack made no $1 package"; }

arch=$(dpkg-deb -f "$(deb_of libvermada1)" Architecture)
multiarch=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
# The exported targets' file of the configuration packed, in lower case.
targets_config=$(printf '%s' "${config:-$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")}" | tr 'A-Z' 'a-z')
extension=""
for package in $packages; do
    deb=$(deb_of "$package")
    case "$(basename "$deb")" in
        "${package}_"*"_$arch.deb") ;;
        *) fail "$(basename "$deb") is not named for $package on $arch" ;;
    esac
    dpkg-deb -x "$deb" "$work/root"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort > "$work/$package.files"
    if [ "$package" = python3-vermada ]; then
        extension=$(sed -n 's|.*/_vermada\(\..*\.so\)$|\1|p' "$work/$package.files")
    fi
    awk -v p="$package" '$1 == p { print $2 }' "$here/expected-library-files.txt" |
        sed -e "s|<multiarch>|$multiarch|" -e "s|<config>|${targets_config:-noconfig}|" \
            -e "s|<python-extension>|$extension|" | LC_ALL=C sort > "$work/$package.expected"
    diff -u "$work/$package.expected" "$work/$package.files" || fail "$package holds other files than expected"
done
root=$work/root
libdir=$root/usr/lib/$multiarch

# The names a program finds the library by, and its interface.
[ "$(readlink "$libdir/libvermada.so.1")" = libvermada.so.1.0.0 ] || fail "libvermada.so.1 does not name libvermada.so.1.0.0"
[ "$(readlink "$libdir/libvermada.so")" = libvermada.so.1 ] || fail "libvermada.so does not name libvermada.so.1"
sh "$source_dir/tests/lib/check-exports.sh" "$libdir/libvermada.so.1.0.0" "$root/usr/include/vermada/vermada.h" \
    libvermada.so.1 >/dev/null || fail "the packaged library's exports"
machine=$(readelf -h "$libdir/libvermada.so.1.0.0" | sed -n 's/^ *Machine: *//p')
case "$machine" in
    AArch64) machine_arch=arm64 ;;
    "Advanced Micro Devices X86-64") machine_arch=amd64 ;;
    *) machine_arch="unknown ($machine)" ;;
esac
[ "$machine_arch" = "$arch" ] || fail "the packages are $arch, the library is $machine_arch"
for binary in "$libdir/libvermada.so.1.0.0" $(find "$root/usr/lib/python3" -name '*.so' 2>/dev/null); do
    if readelf -S "$binary" | grep -q -e ' \.symtab' -e ' \.comment' -e ' \.debug_'; then
        fail "$(basename "$binary") is not stripped of its symbols, .comment and debugging sections"
    fi
done
if readelf -S "$libdir/libvermada.a" | grep -q -e ' \.comment' -e ' \.debug_'; then
    fail "libvermada.a keeps .comment or debugging sections"
fi

page=$root/usr/share/man/man3/vermada.3.gz
if command -v man >/dev/null 2>&1; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
fi
zcat "$page" | grep -q '^\.BI "int vermada_calculate(' || fail "vermada(3) lacks vermada_calculate"

# Their relations and control files.
control() { dpkg-deb -f "$(deb_of "$1")" "$2"; }
for library in libc6 libstdc++6; do
    control libvermada1 Depends | grep -q "\b$library (>= " || fail "libvermada1 does not depend on $library"
done
[ "$(control libvermada-dev Depends)" = "libvermada1 (= $(control libvermada1 Version))" ] ||
    fail "libvermada-dev depends on '$(control libvermada-dev Depends)', not on libvermada1 of its version"
case " $packages " in *" python3-vermada "*)
    control python3-vermada Depends | grep -q 'python3 (>= 3\.[0-9]*~), python3 (<< 3\.[0-9]*), python3-numpy' ||
        fail "python3-vermada does not depend on its Python and numpy: $(control python3-vermada Depends)" ;;
esac
dpkg-deb -e "$(deb_of libvermada1)" "$work/control"
[ "$(cat "$work/control/shlibs")" = "libvermada 1 libvermada1 (>= $(control libvermada1 Version))" ] ||
    fail "libvermada1's shlibs: $(cat "$work/control/shlibs")"
grep -qx 'activate-noawait ldconfig' "$work/control/triggers" || fail "libvermada1 does not trigger ldconfig"

# Built against the unpacked packages and run from them, where they are for
# this machine.
if [ "$arch" = "$(dpkg --print-architecture)" ]; then
    ${CC:-cc} -std=c11 -o "$work/c_consumer" "$source_dir/tests/lib/consumer/consumer.c" -I"$root/usr/include" \
        -L"$libdir" -lvermada
    LD_LIBRARY_PATH=$libdir "$work/c_consumer" >/dev/null || fail "a C program against the packages"
    case " $packages " in *" python3-vermada "*)
        out=$(PYTHONPATH=$root/usr/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 \
              /usr/bin/python3 -c 'import vermada; print(vermada.calculate("100000", "6", "30", 12))') ||
            fail "the Python package from python3-vermada"
        [ "$out" = 599.56 ] || fail "the Python package gives '$out', not 599.56" ;;
    esac
    ran="; they build and run"
else
    ran=""
fi

# Warnings too, and the information tags that name a missing hardening feature.
debs=$(for package in $packages; do deb_of "$package"; done)
# shellcheck disable=SC2086
lintian --display-info --tag-display-limit 0 $debs >"$work/lintian" 2>&1 || true
if grep -q '^[EW]:' "$work/lintian"; then cat "$work/lintian"; fail "lintian reports errors or warnings"; fi
lintian_built_clean "$work/lintian" "$hardened"
echo "packages: $packages ($arch) hold their files$ran; lintian: no errors or warnings$lintian_hardened"
