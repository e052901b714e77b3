#!/bin/sh
# Installs into a temporary DESTDIR and checks what lands there: the exact
# file list, the desktop entry, the AppStream data, the icon and the manual
# pages; in package mode, the .deb instead: its contents, its architecture
# against its programs', its dependencies, lintian's verdict, and its
# programs run from the unpacked tree.
#   check-install.sh [--hardened] [--emulator CMD] BUILD install|package [CONFIG]
# --hardened: the build has Debian's hardening flags, and lintian must find
# every feature in the programs and no section a stripped binary drops.
# --emulator: runs the unpacked programs under CMD (a cross build's).
# Exits 77 (skipped) when a checking tool is missing.
set -eu
hardened=0
emulator=""
while [ $# -gt 0 ]; do
    case "$1" in
        --hardened) hardened=1; shift ;;
        --emulator) emulator=$2; shift 2 ;;
        *) break ;;
    esac
done
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lintian_rules.sh"
mode=${2:-install}
# The configuration to install and package, for multi-config generators.
config=${3:-}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
    done
}
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$mode" = install ]; then
    need desktop-file-validate appstreamcli man identify
    # The programs' component, the vermada package's: check-library-packages.sh has the library's.
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr --component Unspecified ${config:+--config "$config"} >/dev/null
    (cd "$work/root" && find . -type f -o -type l | sed 's/^\.//' | LC_ALL=C sort) > "$work/files"
    diff -u "$here/expected-files.txt" "$work/files" || fail "installed files differ from the expected list"

    share="$work/root/usr/share"
    desktop-file-validate "$share/applications/org.vermada.Vermada.desktop" || fail "desktop entry"
    appstreamcli validate --no-net "$share/metainfo/org.vermada.Vermada.metainfo.xml" >"$work/as" 2>&1 \
        || { cat "$work/as"; fail "AppStream metainfo"; }
    icon="$share/icons/hicolor/32x32/apps/org.vermada.Vermada.png"
    [ "$(identify -format '%wx%h' "$icon")" = 32x32 ] || fail "icon is not 32x32"
    colours=$(identify -format '%k' "$icon")
    [ "$colours" -le 16 ] || fail "icon has $colours colours, more than 16"
    for page in "$share"/man/man1/*.1.gz; do
        warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man $page: $warnings"
    done
    # The usage in the manual page is the program's own.
    zcat "$share/man/man1/vermada-calc.1.gz" | grep -q 'B \\-\\-batch' || fail "manual page lacks --batch"
    echo "install: $(wc -l < "$work/files") files as expected; validators and man pass"
else
    need cpack dpkg-deb lintian readelf
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB ${config:+-C "$config"} >/dev/null) || fail "cpack"
    deb=$(ls "$work"/vermada_*.deb)
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort > "$work/contents"
    diff -u "$here/expected-files.txt" "$work/contents" || fail "package contents differ from the install"
    dpkg-deb -x "$deb" "$work/root"
    bin="$work/root/usr/bin"

    # The label a cross build must not take from the build machine.
    arch=$(dpkg-deb -f "$deb" Architecture)
    for program in "$bin"/*; do
        machine=$(readelf -h "$program" | sed -n 's/^ *Machine: *//p')
        case "$machine" in
            AArch64) machine_arch=arm64 ;;
            "Advanced Micro Devices X86-64") machine_arch=amd64 ;;
            *) machine_arch="unknown ($machine)" ;;
        esac
        [ "$machine_arch" = "$arch" ] || fail "package is $arch, $(basename "$program") is $machine_arch"
        if readelf -S "$program" | grep -q -e ' \.symtab' -e ' \.comment'; then
            fail "$(basename "$program") is not stripped of its symbols and .comment"
        fi
    done
    case "$(basename "$deb")" in
        *_"$arch".deb) ;;
        *) fail "$(basename "$deb") is not named for its architecture $arch" ;;
    esac

    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
        echo "$depends" | grep -q "\b$library (>= " || fail "package does not depend on $library: $depends"
    done
    case "$depends" in *fonts-*) fail "package depends on a font package, though the font is built in: $depends" ;; esac

    # The programs as installed, with no build tree beside them.
    out=$($emulator "$bin/vermada-calc" 100000 6 30 monthly) || fail "vermada-calc from the package exits with $?"
    [ "$out" = 599.56 ] || fail "vermada-calc from the package gives '$out', not 599.56"
    status=0
    QT_QPA_PLATFORM=offscreen timeout 5 $emulator "$bin/Vermada" >"$work/window" 2>&1 || status=$?
    [ "$status" -eq 124 ] || { cat "$work/window"; fail "Vermada from the package exits with $status before 5 s"; }

    # Information tags too: that is where lintian names a missing hardening
    # feature and an unneeded section.
    lintian --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
    if grep -q '^E:' "$work/lintian"; then cat "$work/lintian"; fail "lintian reports errors"; fi
    lintian_built_clean "$work/lintian" "$hardened"
    echo "package: $(basename "$deb") ($arch) matches the install and runs;" \
        "lintian: $(grep -c '^W:' "$work/lintian" || true) warnings, no errors$lintian_hardened"
fi
