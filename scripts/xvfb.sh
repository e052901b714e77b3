# Sourced by the scripts that need a display of their own: starts Xvfb on a
# free display number, exports DISPLAY and sets XVFB_PID.
start_xvfb() {
    xvfb_fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_fd_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$xvfb_fd_file" ] && break
        sleep 0.05
    done
    [ -s "$xvfb_fd_file" ] || { echo "Xvfb did not start" >&2; rm -f "$xvfb_fd_file"; return 1; }
    DISPLAY=":$(head -n 1 "$xvfb_fd_file")"
    export DISPLAY
    rm -f "$xvfb_fd_file"
}
