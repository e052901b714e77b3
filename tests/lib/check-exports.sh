#!/bin/sh
# The shared library's exported symbols against the functions its header
# declares: the same names, every one beginning vermada_, and the SONAME.
#   check-exports.sh LIBRARY HEADER SONAME
set -eu
library=$1 header=$2 soname=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# readelf reads any machine's ELF: a cross build's library too.
readelf --dyn-syms -W "$library" |
    awk '$5 == "GLOBAL" || $5 == "WEAK" || $5 == "GNU_UNIQUE" { if ($7 != "UND") { sub(/@.*/, "", $8); print $8 } }' |
    LC_ALL=C sort -u > "$work/exported"
sed -n 's/^VERMADA_API [^(]*[ *]\(vermada_[a-z_0-9]*\)(.*/\1/p' "$header" | LC_ALL=C sort -u > "$work/declared"
[ -s "$work/declared" ] || fail "no function found in $header"
if grep -v '^vermada_' "$work/exported" > "$work/foreign"; then
    fail "$(basename "$library") exports symbols outside the interface: $(tr '\n' ' ' < "$work/foreign")"
fi
diff -u "$work/declared" "$work/exported" || fail "the exports differ from the functions $(basename "$header") declares"
readelf -d "$library" | grep -q "Library soname: \[$soname\]" || fail "SONAME is not $soname: $(readelf -d "$library" | grep SONAME)"
echo "$(basename "$library"): $(wc -l < "$work/exported") symbols, those of $(basename "$header"); SONAME $soname"
