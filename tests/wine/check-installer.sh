#!/bin/bash
# The Windows installer under Wine: installed silently, what it installed
# run, then removed silently; its files, Start-menu shortcut and uninstall
# key checked before and after.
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

folder="$prefix/drive_c/Program Files/Vermada"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zorvan Loan Repayment Calculator.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vermada'
files="COPYING.txt Uninstall.exe vermada-calc.exe"
[ "$window" = ON ] && files="$files Vermada.exe"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
value() { "${wine[@]}" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
installed() { [ -e "$folder" ] || [ -e "$shortcut" ] || "${wine[@]}" reg query "$key" >/dev/null 2>&1; }

# The zip holds the same programs and licence.
listing=$(unzip -Z1 "$zip")
for f in COPYING.txt vermada-calc.exe; do
    grep -qx "vermada-[0-9.]*-win64/$f" <<<"$listing" || fail "the zip lacks $f"
done

# Leftovers of an earlier run would prove nothing.
if installed; then
    rm -rf "$folder" "$shortcut"
    "${wine[@]}" reg delete "$key" /f >/dev/null 2>&1 || true
fi

"${wine[@]}" "$installer" /S || fail "the installer exited with $?"
for f in $files; do
    [ -f "$folder/$f" ] || fail "not installed: $f"
done
if [ "$window" = ON ]; then
    [ -f "$shortcut" ] || fail "no Start-menu shortcut"
else
    [ ! -e "$shortcut" ] || fail "a Start-menu shortcut without a window to start"
fi
for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize NoModify NoRepair; do
    [ -n "$(value "$name")" ] || fail "the uninstall key lacks $name"
done
[ "$(value DisplayVersion)" = 1.0.0 ] || fail "DisplayVersion is '$(value DisplayVersion)'"
[ "$(value NoModify)" = 0x1 ] || fail "NoModify is '$(value NoModify)'"
size=$(value EstimatedSize)
[ $((size)) -gt 0 ] || fail "EstimatedSize is '$size'"

result=$("${wine[@]}" 'C:\Program Files\Vermada\vermada-calc.exe' 100000 6 30 monthly)
[ "$result" = $'599.56\r' ] || fail "the installed vermada-calc gives '$result'"

# The window as the Start menu starts it: found by its caption, its program
# the installed one, a loan calculated, then closed.
if [ -n "$finder" ] && [ -f "$shortcut" ]; then
    "${wine[@]}" start /unix "$shortcut" || fail "the shortcut did not start: $?"
    "${wine[@]}" "$finder" --find 'C:\Program Files\Vermada\Vermada.exe' ||
        fail "the window started from the shortcut"
fi

# The uninstaller copies itself away and returns at once: wait for it.
"${wine[@]}" 'C:\Program Files\Vermada\Uninstall.exe' /S || fail "the uninstaller exited with $?"
for _ in $(seq 600); do
    installed || break
    sleep 0.1
done
[ ! -e "$folder" ] || fail "left behind: $(cd "$folder" && ls)"
[ ! -e "$shortcut" ] || fail "left behind: the Start-menu shortcut"
! "${wine[@]}" reg query "$key" >/dev/null 2>&1 || fail "left behind: the uninstall key"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "installed, run and removed"
