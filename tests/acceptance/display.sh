# SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that drive the real program on a virtual display.
# They set portna_pid (and wm_pid, for a window manager) as they start things,
# and define list_windows, the program's windows as a failure reports them.

work=$(mktemp -d)
xvfb_pid=
portna_pid=
failed=

# Ends what the script started; the scratch folder stays after a failure.
# For a script whose own tools match Japanese titles: they run in C.UTF-8,
# and the program gets the session's language, session_lang, Japanese where
# the locale is installed. Without it the program's texts are the same; only
# the C library's own messages would differ.
choose_session_lang() {
    export LC_ALL=C.UTF-8
    if locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
        session_lang=ja_JP.UTF-8
    else
        session_lang=C.UTF-8
    fi
}

cleanup() {
    local pid
    for pid in "$portna_pid" "${wm_pid:-}" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    [ -n "$failed" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
    failed=1
    echo "FAIL: $*"
    echo "windows:"
    list_windows | sed 's/^/  /'
    import -window root "$work/failure.png" 2>/dev/null && echo "screen: $work/failure.png"
    echo "program output:"
    sed 's/^/  /' "$work/portna.log"
    exit 1
}

# Polls COMMAND... every 50 ms for up to SECONDS.
poll() {
    local seconds=$1
    shift
    local tries=$((seconds * 20))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts openbox on the display, with Debian's own configuration whatever the
# user running the test has made of theirs, and waits until it manages the
# display (wm_pid). A loaded machine may take a while; a start that has not
# taken after that is tried once more before the script gives up.
start_wm() {
    local try
    for try in 1 2; do
        openbox --config-file /etc/xdg/openbox/rc.xml --sm-disable >>"$work/openbox.log" 2>&1 &
        wm_pid=$!
        poll 30 wm_running && return 0
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        wm_pid=
    done
    echo "openbox did not start"
    cat "$work/openbox.log"
    return 1
}

# With PORTNA_SHOTS set to a folder, keeps a picture of the screen there as NAME.png.
snap() {
    [ -z "${PORTNA_SHOTS:-}" ] || import -window root "$PORTNA_SHOTS/$1.png"
}

# One of the program's drop-down menus is open: an override-redirect window.
menu_open() {
    local id info
    for id in $(xdotool search --onlyvisible --pid "$portna_pid" 2>/dev/null || true); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        [[ $info == *"Override Redirect State: yes"* ]] && return 0
    done
    return 1
}

program_ended() { ! kill -0 "$portna_pid" 2>/dev/null; }

# Waits for the program to end after HOW, with status 0.
expect_end() {  # expect_end HOW
    poll 5 program_ended || fail "the program did not end after $1"
    local status=0
    wait "$portna_pid" || status=$?
    portna_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Whether WINDOW (its id in hex or decimal) is the active window.
active() { [ "$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*$')" = "$(printf '0x%x' "$1")" ]; }
# Keys to WINDOW, once it is the active window.
press() {
    local id=$1
    shift
    active "$id" || timeout 5 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    poll 3 active "$id" || fail "window $(xdotool getwindowname "$id") is not active"
    xdotool key "$@"
}

display_ready() { [ -s "$work/display" ]; }
display_answers() { xprop -root >/dev/null 2>&1; }

# Starts Xvfb with one screen of SIZE (width x height x depth), sets xvfb_pid
# and points DISPLAY at it, for the real X11 platform. No reset: a server
# resetting as its last client leaves (the check that it answers) would refuse
# a client connecting at that moment.
start_display() {
    Xvfb -displayfd 3 -noreset -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    poll 10 display_ready || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    poll 10 display_answers || { echo "the display $DISPLAY does not answer"; cat "$work/xvfb.log"; exit 1; }
    unset QT_QPA_PLATFORM
}
