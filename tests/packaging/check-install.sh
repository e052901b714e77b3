#!/bin/sh
# Installs into a temporary DESTDIR and checks what lands there: the exact
# file list, the desktop entry, the AppStream data, the icon and the manual
# pages; with --package, also the .deb's contents and lintian's verdict.
# Exits 77 (skipped) when a checking tool is missing.
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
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
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr ${config:+--config "$config"} >/dev/null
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
    need cpack dpkg-deb lintian
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB ${config:+-C "$config"} >/dev/null) || fail "cpack"
    deb=$(ls "$work"/vermada_*.deb)
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort > "$work/contents"
    diff -u "$here/expected-files.txt" "$work/contents" || fail "package contents differ from the install"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "$depends" | grep -q 'libqt6widgets6' || fail "package does not depend on Qt Widgets: $depends"
    case "$depends" in *fonts-*) fail "package depends on a font package, though the font is built in: $depends" ;; esac
    lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
    if grep -q '^E:' "$work/lintian"; then cat "$work/lintian"; fail "lintian reports errors"; fi
    echo "package: $(basename "$deb") matches the install; lintian: $(grep -c '^W:' "$work/lintian" || true) warnings, no errors"
fi
