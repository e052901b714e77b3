#!/bin/sh
# scripts/install-deps against a fake dpkg database: which packages it asks
# apt-get for.  dpkg, dpkg-query, apt-get and id are stand-ins on PATH;
# dpkg-query matches as the real one does (PKG:ARCH never matches an
# Architecture: all package).
#   install-deps-test.sh SCRIPT
set -eu
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat > "$work/bin/dpkg" <<'FAKE'
#!/bin/sh
case "$1" in
    --print-architecture) echo amd64 ;;
    --print-foreign-architectures) [ -z "$FAKE_FOREIGN" ] || echo "$FAKE_FOREIGN" ;;
    --add-architecture) echo "add-architecture $2" >> "$FAKE_LOG" ;;
    *) echo "fake dpkg: $*" >&2; exit 2 ;;
esac
FAKE

# FAKE_DB lines: "NAME ARCH STATUS..."; "NAME - absent" for a package with
# no instance.  Names not in it are installed for amd64.
cat > "$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
format='${Package}\n'
pattern=""
while [ $# -gt 0 ]; do
    case "$1" in
        -W) ;;
        -f) format=$2; shift ;;
        -f=*|--showformat=*) format=${1#*=} ;;
        -*) echo "fake dpkg-query: $1" >&2; exit 2 ;;
        *) pattern=$1 ;;
    esac
    shift
done
name=${pattern%%:*}
want=""
case "$pattern" in *:*) want=${pattern#*:} ;; esac
lines=$(awk -v n="$name" '$1 == n' "$FAKE_DB")
[ -n "$lines" ] || lines="$name amd64 install ok installed"
found=0
echo "$lines" | { while read -r pkg arch status; do
    [ "$arch" != - ] || continue
    [ -z "$want" ] || [ "$arch" = "$want" ] || continue
    out=$(printf '%s' "$format" | sed -e "s/\${Status}/$status/g" -e "s/\${Architecture}/$arch/g" \
        -e "s/\${Package}/$pkg/g" -e "s/\${binary:Package}/$pkg:$arch/g")
    printf '%b' "$out"
    found=1
done
[ "$found" -eq 1 ]; } || { echo "dpkg-query: no packages found matching $pattern" >&2; exit 1; }
FAKE

cat > "$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $*" >> "$FAKE_LOG"
FAKE
printf '#!/bin/sh\necho 0\n' > "$work/bin/id"
chmod +x "$work/bin/"*

# Whether npm is a command decides whether --web asks for Debian's: a PATH
# of the tools the script and the stand-ins need, with npm or without.
mkdir "$work/tools" "$work/npm"
for tool in sh grep awk sed cat; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done
printf '#!/bin/sh\n' > "$work/npm/npm"
chmod +x "$work/npm/npm"
search_path=$PATH

failures=0
# check NAME OPTION FOREIGN EXPECTED DB...: install-deps OPTION on a machine
# with the foreign architectures FOREIGN and the database DB (one line per
# argument) must ask apt-get to install exactly EXPECTED ("-" for nothing)
# and, where EXPECTED starts with "+arm64 ", add that architecture first.
check() {
    name=$1 option=$2 foreign=$3 expected=$4
    shift 4
    : > "$work/log"
    printf '%s\n' "$@" > "$work/db"
    status=0
    PATH="$work/bin:$search_path" FAKE_DB="$work/db" FAKE_LOG="$work/log" FAKE_FOREIGN="$foreign" \
        sh "$script" $option > "$work/out" 2>&1 || status=$?
    asked=$(sed -n 's/^apt-get .* --no-install-recommends //p' "$work/log")
    grep -q '^add-architecture arm64$' "$work/log" && asked="+arm64 $asked"
    if [ "$status" -ne 0 ] || [ "${asked:--}" != "$expected" ]; then
        echo "FAIL $name: install-deps $option asked for '${asked:--}' (exit $status), expected '$expected'"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    fi
}

check "everything installed" "" arm64 - \
    "fonts-liberation2 all install ok installed" "lintian all install ok installed"
check "only the arm64 twin is installed" "" arm64 qt6-base-dev:amd64 \
    "qt6-base-dev arm64 install ok installed" "fonts-liberation2 all install ok installed"
check "both twins installed" "" arm64 - \
    "qt6-base-dev amd64 install ok installed" "qt6-base-dev arm64 install ok installed"
check "removed, its configuration kept" "" arm64 cmake:amd64 \
    "cmake amd64 deinstall ok config-files"
check "an arch-all package not installed" "" arm64 fonts-liberation2:amd64 \
    "fonts-liberation2 - absent"
check "--bench adds its peers" --bench arm64 galculator:amd64 \
    "galculator - absent"
check "--arm64: only the native twin is installed" --arm64 arm64 qt6-base-dev:arm64 \
    "qt6-base-dev amd64 install ok installed" \
    "libgl-dev amd64 install ok installed" "libgl-dev arm64 install ok installed" \
    "libgtest-dev arm64 install ok installed"
check "--arm64: the cross compiler is native" --arm64 arm64 g++-aarch64-linux-gnu:amd64 \
    "g++-aarch64-linux-gnu arm64 install ok installed" \
    "qt6-base-dev arm64 install ok installed" "libgl-dev arm64 install ok installed" \
    "libgtest-dev arm64 install ok installed"
check "--arm64 on a machine without arm64" --arm64 "" "+arm64 qt6-base-dev:arm64 libgl-dev:arm64 libgtest-dev:arm64" \
    "qt6-base-dev amd64 install ok installed"

search_path="$work/tools:$work/npm"
check "--web: everything there, npm with node" --web arm64 - \
    "emscripten all install ok installed" "googletest all install ok installed" "npm - absent"
check "--web: the browser missing" --web arm64 chromium:amd64 \
    "chromium - absent"
check "--web: Emscripten removed, its configuration kept" --web arm64 emscripten:amd64 \
    "emscripten all deinstall ok config-files"
search_path="$work/tools"
check "--web: node without npm" --web arm64 npm:amd64 \
    "npm - absent"
# The page built, not tested: no browser, no test sources, no npm, no Qt.
check "--web-build: only what builds the page" --web-build arm64 "cmake:amd64 emscripten:amd64" \
    "emscripten - absent" "cmake - absent" "chromium - absent" "googletest - absent" "npm - absent" \
    "qt6-base-dev - absent"

[ "$failures" -eq 0 ] || exit 1
echo "install-deps: 14 cases as expected"
