#!/bin/sh
# The program keeps no data: the window (offscreen, with calculations) and a
# batch of vermada-calc run under strace, and fail on any file opened for
# writing or any socket other than the allowed local ones.
# Allowed, by name: fontconfig's cache files (the toolkit's own), and local
# connections to the X display and to glibc's name-service cache (nscd,
# asked when a user's home is looked up).  Exits 77 without strace.
set -eu
calc=$1
gui_tests=$2
command -v strace >/dev/null 2>&1 || { echo "skipped: strace is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
calls=open,openat,openat2,creat,socket,connect,bind,mkdir,rename,renameat,renameat2,unlink,unlinkat,truncate

trace() { # name command...
    name=$1
    shift
    strace -f -e trace=$calls -o "$work/$name.log" "$@" || true
}

printf '100000\t6\t30\tmonthly\n1000\tabc\t1\tyearly\n1e400\t1\t1\tdaily\n' > "$work/loans"
trace batch "$calc" --batch < "$work/loans" > "$work/out"
[ "$(wc -l < "$work/out")" -eq 3 ] || { echo "FAIL: the batch did not run"; exit 1; }

export QT_QPA_PLATFORM=offscreen
trace window "$gui_tests" results errorReportAndTheWindowGoesOn >/dev/null 2>&1
grep -q '+++ exited with 0 +++' "$work/window.log" || { echo "FAIL: the window tests did not pass under strace"; exit 1; }

status=0
for name in batch window; do
    # Files opened for writing, outside fontconfig's cache.
    writes=$(grep -E '(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|creat\(|truncate\(|rename|unlink' "$work/$name.log" |
             grep -v '/fontconfig/' || true)
    # Sockets: only local ones, connected only to the display or nscd.
    network=$(grep -E 'socket\(' "$work/$name.log" | grep -v 'socket(AF_UNIX' || true)
    local=$(grep -E '(connect|bind)\(' "$work/$name.log" |
            grep -v -E 'sun_path="(/tmp/\.X11-unix/X[0-9]+|/var/run/nscd/socket|@/tmp/\.X11-unix/X[0-9]+)"' || true)
    for finding in "$writes" "$network" "$local"; do
        if [ -n "$finding" ]; then
            echo "FAIL ($name):"
            echo "$finding" | head -n 20
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "no file written and no socket opened beyond the allowed ones (batch and window)"
exit "$status"
