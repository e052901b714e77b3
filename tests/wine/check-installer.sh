#!/bin/bash
# The Windows installer under Wine, from outside: its version resource and
# manifest; installed silently to the default folder, then with /D= to
# another (the first copy goes), then again without /D= (the same folder is
# kept); what it installed run; a leftover uninstaller of another folder run
# (the install keeps its shortcut and key); then removed, waited for, with
# nothing left.  Each time its files, its one copy, its one Start-menu
# shortcut and its one uninstall key are checked.
#   check-installer.sh PREFIX INSTALLER ZIP WINDOW WINE-RUN-WORDS...
# WINDOW: OFF without the window, ON with it, or the outside test's program
# to drive the window started from its shortcut.
set -eu
prefix=$1 installer=$2 zip=$3 window=$4
shift 4
finder=
if [ "$window" != ON ] && [ "$window" != OFF ]; then
    finder=$window window=ON
fi
wine=("$@")

version=$(basename "$installer")
version=${version#vermada-} version=${version%-win64.exe}
default='C:\Program Files\Vermada' other='C:\VB' stale='C:\Stale'
programs="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
shortcut="$programs/Zorvan Loan Repayment Calculator.lnk"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
key="$uninstall\\Vermada"
files="COPYING.txt Uninstall.exe vermada-calc.exe"
[ "$window" = ON ] && files="$files Vermada.exe"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# C:\A\B as the prefix's folder.
unix() { local p=${1#C:\\}; echo "$prefix/drive_c/${p//\\//}"; }
value() { "${wine[@]}" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
registered() { "${wine[@]}" reg query "$key" >/dev/null 2>&1; }
# A field of an executable's version resource: its strings come key, value.
version_field() { wrestool -x --raw -t 16 "$1" 2>/dev/null | strings -el -n 2 | awk -v k="$2" 'found { print; exit } $0 == k { found = 1 }'; }
copies() { find "$prefix/drive_c" -iname vermada-calc.exe | sort; }

# The zip holds the same programs and licence, and the library for
# programs of its users.
listing=$(unzip -Z1 "$zip")
for f in COPYING.txt vermada-calc.exe vermada.dll lib/libvermada.dll.a include/vermada/vermada.h; do
    grep -qx "vermada-[0-9.]*-win64/$f" <<<"$listing" || fail "the zip lacks $f"
done

# An installer or uninstaller says what it is, from whom: the company of
# the programs' own version resources (publisher, once they are installed).
check_version_resource() {
    for field in ProductName CompanyName FileDescription ProductVersion FileVersion LegalCopyright; do
        [ -n "$(version_field "$1" $field)" ] || fail "$2 has no $field"
    done
    [ "$(version_field "$1" ProductName)" = Vermada ] || fail "$2 is of '$(version_field "$1" ProductName)'"
    [ "$(version_field "$1" ProductVersion)" = "$version" ] || fail "$2 is of version '$(version_field "$1" ProductVersion)'"
    [ "$(version_field "$1" CompanyName)" = "$publisher" ] || fail "$2 is from '$(version_field "$1" CompanyName)'"
}
# It draws itself at the screen's DPI, not scaled up blurred.
wrestool -x --raw -t 24 "$installer" 2>/dev/null | grep -Eq 'dpiAware[^>]*>true<' || fail "the installer is not DPI-aware"

# What an install in FOLDER must be: its files, the only copy, the one
# shortcut to its window and the one key naming it.
check_install() {
    local dir=$1 at
    at=$(unix "$dir")
    for f in $files; do
        [ -f "$at/$f" ] || fail "not installed in $dir: $f"
    done
    [ "$(copies)" = "$at/vermada-calc.exe" ] || fail "copies installed: $(copies | tr '\n' ' ')"
    local links
    links=$(find "$programs" -iname '*vermada*.lnk' -o -iname '*zorvan*.lnk' 2>/dev/null | wc -l)
    if [ "$window" = ON ]; then
        [ -f "$shortcut" ] || fail "no Start-menu shortcut"
        [ "$links" = 1 ] || fail "$links Start-menu shortcuts"
        { strings -a "$shortcut"; strings -el "$shortcut"; } | grep -qiF "$dir\\Vermada.exe" ||
            fail "the shortcut does not start $dir\\Vermada.exe"
    else
        [ "$links" = 0 ] || fail "a Start-menu shortcut without a window to start"
    fi
    local keys
    keys=$("${wine[@]}" reg query "$uninstall" 2>/dev/null | grep -ci vermada || true)
    [ "$keys" = 1 ] || fail "$keys uninstall keys"
    for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize NoModify NoRepair; do
        [ -n "$(value "$name")" ] || fail "the uninstall key lacks $name"
    done
    [ "$(value InstallLocation)" = "$dir" ] || fail "InstallLocation is '$(value InstallLocation)', not $dir"
    [ "$(value UninstallString)" = "\"$dir\\Uninstall.exe\"" ] || fail "UninstallString is '$(value UninstallString)'"
    [ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(value DisplayVersion)'"
    [ "$(value Publisher)" = "$publisher" ] || fail "Publisher is '$(value Publisher)'"
    [ "$(value NoModify)" = 0x1 ] || fail "NoModify is '$(value NoModify)'"
    local size
    size=$(value EstimatedSize)
    [ $((size)) -gt 0 ] || fail "EstimatedSize is '$size'"
    check_version_resource "$at/Uninstall.exe" "the uninstaller"
}

# Leftovers of an earlier run would prove nothing.
rm -rf "$(unix "$default")" "$(unix "$other")" "$(unix "$stale")" "$shortcut"
"${wine[@]}" reg delete "$key" /f >/dev/null 2>&1 || true

"${wine[@]}" "$installer" /S || fail "the installer exited with $?"
publisher=$(version_field "$(unix "$default")/vermada-calc.exe" CompanyName)
[ -n "$publisher" ] || fail "vermada-calc.exe names no company"
check_version_resource "$installer" "the installer"
check_install "$default"
# Apps & features names it as the Start menu does.
case "$(value DisplayName)" in
    'Vermada '?*' Zorvan Loan Repayment Calculator') ;;
    *) fail "DisplayName is '$(value DisplayName)'" ;;
esac

result=$("${wine[@]}" "$default\\vermada-calc.exe" 100000 6 30 monthly)
[ "$result" = $'599.56\r' ] || fail "the installed vermada-calc gives '$result'"

# Elsewhere: the first copy goes, with its shortcut and key.
"${wine[@]}" "$installer" /S "/D=$other" || fail "the installer to $other exited with $?"
[ ! -e "$(unix "$default")" ] || fail "the install moved to $other left $default behind"
check_install "$other"

# Again without /D=: where it is, not the default folder.
"${wine[@]}" "$installer" /S || fail "the installer exited with $?"
[ ! -e "$(unix "$default")" ] || fail "installed again in $default, not where it was"
check_install "$other"

# The window as the Start menu starts it: found by its caption, its program
# the installed one, a loan calculated, then closed.
if [ -n "$finder" ] && [ -f "$shortcut" ]; then
    "${wine[@]}" start /unix "$shortcut" || fail "the shortcut did not start: $?"
    "${wine[@]}" "$finder" --find "$other\\Vermada.exe" || fail "the window started from the shortcut"
fi

# A leftover uninstaller of another folder, run as a user would: it copies
# itself away, returns at once and removes its folder; the install stays.
mkdir -p "$(unix "$stale")"
cp "$(unix "$other")/Uninstall.exe" "$(unix "$stale")/"
"${wine[@]}" "$stale\\Uninstall.exe" /S || fail "the leftover uninstaller exited with $?"
for _ in $(seq 600); do
    [ -e "$(unix "$stale")" ] || break
    sleep 0.1
done
[ ! -e "$(unix "$stale")" ] || fail "the leftover uninstaller did not finish"
check_install "$other"

# Removed and waited for, as the README says: a copy of the uninstaller run
# with _?= removes the folder and returns when it has finished.
temp="$prefix/drive_c/windows/temp"
mkdir -p "$temp"
cp "$(unix "$other")/Uninstall.exe" "$temp/vermada-uninstall.exe"
"${wine[@]}" 'C:\windows\temp\vermada-uninstall.exe' /S "_?=$other" || fail "the uninstaller exited with $?"
rm -f "$temp/vermada-uninstall.exe"
[ ! -e "$(unix "$other")" ] || fail "left behind: $(cd "$(unix "$other")" && ls)"
[ ! -e "$shortcut" ] || fail "left behind: the Start-menu shortcut"
! registered || fail "left behind: the uninstall key"
[ -z "$(copies)" ] || fail "left behind: $(copies | tr '\n' ' ')"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "installed, moved, installed again in place, run and removed"
