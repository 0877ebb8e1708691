#!/usr/bin/env bash
# Runs one test program on a private X server of 1366 x 768 (Xvfb), with the
# xcb platform and the fonts a desktop uses, instead of the offscreen platform:
#
#   scripts/xvfb-test.sh PROGRAM [ARGUMENTS...]
#
# The server picks a free display, listens on no TCP port, and only holders of
# its cookie may connect; it is stopped when the program ends. Exits 77 (the
# test is reported as skipped) when Xvfb or xauth is missing; scripts/deps.sh
# installs both.
set -euo pipefail

readonly SCREEN='1366x768x24'

[ $# -ge 1 ] || { echo "usage: scripts/xvfb-test.sh PROGRAM [ARGUMENTS...]" >&2; exit 2; }
for tool in Xvfb xauth; do
    command -v "$tool" >/dev/null || { echo "xvfb-test.sh: $tool is not installed, skipped" >&2; exit 77; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vzxtest.XXXXXX")
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 700 "$tmp/runtime"

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$tmp/xauthority"
xauth -q -f "$tmp/xauthority" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
Xvfb -displayfd 3 -auth "$tmp/xauthority" -nolisten tcp -noreset -screen 0 "$SCREEN" \
    3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 150); do
    grep -q '^[0-9][0-9]*$' "$tmp/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q '^[0-9][0-9]*$' "$tmp/display" 2>/dev/null; then
    echo "xvfb-test.sh: Xvfb did not start:" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
fi
display=$(head -n 1 "$tmp/display")
xauth -q -f "$tmp/xauthority" add ":$display" MIT-MAGIC-COOKIE-1 "$cookie"

export DISPLAY=":$display" XAUTHORITY="$tmp/xauthority" XDG_RUNTIME_DIR="$tmp/runtime"
export QT_QPA_PLATFORM=xcb
# No desktop session: no session bus for the platform's accessibility and
# menu services to open (nor one started on its behalf).
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-session-bus"
"$@"
