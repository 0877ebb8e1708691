#!/usr/bin/env bash
# Takes a screenshot of the main window after a search among simulated devices,
# for the README, and a second one of the window on a laptop's 1366 x 768
# screen after a row click (OUTPUT with "-1366x768" before ".png").
#
#   scripts/screenshot.sh [OUTPUT.png]      (default: docs/screenshot.png)
#
# A second picture, OUTPUT with "_control_unit" before ".png", shows the window
# with a simulated control unit selected and its board form filled.
#
# Installs what is missing, builds, then runs everything inside a network
# namespace of its own whose only interface is lo: vzfakedevice with a few
# devices (one reporting another's address, one another's MAC address), the
# tool under a private Xvfb server, a click on "Refresh", about 3 s for the
# answers, a click on the first row and the picture, which is kept only when
# the table shows both the red (same address) and the yellow (same MAC)
# marks. Then the window is made 1366 x 768 (it must take that size), the
# first row is clicked again and the second picture taken; last a regular
# close of the window, whose exit code must be 0.
# Then, as steps of their own, the batch page after "Enable SSH" on every
# device (OUTPUT-batch.png), a control unit's form (OUTPUT_control_unit.png)
# and the camera dialog of a radar with two cameras (OUTPUT_cameras.png).
set -euo pipefail

readonly WINDOW_TITLE='Config Tool 5.57_UserVersion'
readonly SCREEN='2560x1600x24' # room for the control-unit form with all its rows
readonly FAKE_COUNT=5 # plus one device with a clashing address, one with a clashing MAC
readonly CONTROL_UNIT_MODEL='SGC-M7' # a control unit whose form shows every row

die() {
    echo "screenshot.sh: $*" >&2
    exit 1
}

# ---------------------------------------------------------------- on the host

host_main() {
    local repo out
    repo=$(cd "$(dirname "$0")/.." && pwd)
    case "${1:-}" in
    -h | --help)
        sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    esac
    [ $# -le 1 ] || die "usage: scripts/screenshot.sh [OUTPUT.png]"
    if [ $# -eq 1 ]; then
        out=$(realpath -m -- "$1")
    else
        out="$repo/docs/screenshot.png"
    fi
    cd "$repo"

    ./scripts/deps.sh
    # Beyond the build and run packages: input events, grabbing and checking
    # the picture, and closing the window the way a window manager does.
    local packages=(xdotool imagemagick python3 python3-xlib) missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    ./scripts/build.sh

    [ -x build/VzConfigTool ] || die "build/VzConfigTool was not built"
    [ -x build/tests/vzfakedevice ] || die "build/tests/vzfakedevice was not built"
    [ -x build/tests/vzcamerashot ] || die "build/tests/vzcamerashot was not built"
    mkdir -p "$(dirname "$out")"

    local host_ns
    host_ns=$(readlink /proc/self/ns/net)
    local unshare=(unshare -n)
    [ "$(id -u)" -ne 0 ] && unshare=(unshare -rn)
    "${unshare[@]}" true 2>/dev/null \
        || die "cannot create a private network namespace (${unshare[*]}); refusing to run on the host network"
    exec "${unshare[@]}" -- "$0" --in-namespace "$host_ns" "$out"
}

# ------------------------------------------------------ inside the namespace

tmp=""
fake_pid=""
xvfb_pid=""
app_pid=""

stop_process() { # PID: ends one process this script started
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    stop_process "$app_pid"
    stop_process "$fake_pid"
    stop_process "$xvfb_pid"
    if [ $status -ne 0 ] && [ -n "$tmp" ]; then
        local log
        for log in fake.log app.log xvfb.log; do
            [ -s "$tmp/$log" ] && { echo "--- $log" >&2; tail -n 30 "$tmp/$log" >&2; }
        done
    fi
    [ -n "$tmp" ] && rm -rf "$tmp"
    exit $status
}

# Waits up to SECONDS for COMMAND to succeed.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

alive() { kill -0 "$1" 2>/dev/null; }
app_ended() { ! alive "$app_pid"; }

# Pixels of exactly one colour inside a region of a picture.
count_colour() { # PICTURE GEOMETRY COLOUR
    /usr/bin/convert "$1" -crop "$2" +repage -alpha off -fill black +opaque "$3" -fill white -opaque "$3" \
        -format '%[fx:round(mean*w*h)]' info:
}

grab() { # FILE: the main window alone
    import -silent -window "$window" "$1"
}

namespace_main() {
    local host_ns=$1 out=$2
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    # Never on the host's network: a namespace of our own, lo its only link.
    [ "$(readlink /proc/self/ns/net)" != "$host_ns" ] || die "not inside a network namespace of its own"
    ip link set lo up
    local links
    links=$(ip -o link show | awk -F': ' '{print $2}' | tr '\n' ' ')
    [ "$links" = "lo " ] || die "the namespace has other links than lo: $links"

    tmp=$(mktemp -d "${TMPDIR:-/tmp}/vzscreenshot.XXXXXX")
    mkdir -m 700 "$tmp/runtime"

    # Simulated devices on 127.0.0.2 and up.
    build/tests/vzfakedevice --count "$FAKE_COUNT" --duplicate-ip --duplicate-mac >"$tmp/fake.log" 2>&1 &
    fake_pid=$!
    local devices=$((FAKE_COUNT + 2))
    wait_for 15 grep -q "^device $devices:" "$tmp/fake.log" \
        || die "vzfakedevice did not start its $devices devices"
    alive "$fake_pid" || die "vzfakedevice stopped"

    # A private X server: it picks a free display, and only holders of the
    # cookie may connect.
    local cookie display
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$tmp/xauthority"
    xauth -q -f "$tmp/xauthority" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
    Xvfb -displayfd 3 -auth "$tmp/xauthority" -nolisten tcp -noreset -screen 0 "$SCREEN" \
        3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for 15 grep -q '^[0-9][0-9]*$' "$tmp/display" || die "Xvfb did not start"
    display=$(head -n 1 "$tmp/display")
    xauth -q -f "$tmp/xauthority" add ":$display" MIT-MAGIC-COOKIE-1 "$cookie"
    export DISPLAY=":$display" XAUTHORITY="$tmp/xauthority" XDG_RUNTIME_DIR="$tmp/runtime"
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

    build/VzConfigTool >"$tmp/app.log" 2>&1 &
    app_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${WINDOW_TITLE//./\\.}\$" | head -n 1) \
        || die "no window titled \"$WINDOW_TITLE\" appeared"
    sleep 1
    alive "$app_pid" || die "VzConfigTool stopped"
    xdotool windowfocus --sync "$window"

    # The device table's viewport is the largest white area of the window,
    # empty before the first search.
    grab "$tmp/before.png"
    local viewport
    viewport=$(/usr/bin/convert "$tmp/before.png" -alpha off -fill black +opaque white \
        -define connected-components:verbose=true -define connected-components:area-threshold=20000 \
        -connected-components 4 null: \
        | awk '$NF ~ /^(gray\(255\)|srgb\(255,255,255\)|white)$/ && $4 > best { best = $4; box = $2 } END { print box }')
    [[ "$viewport" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || die "cannot find the device table"
    local vw=${BASH_REMATCH[1]} vh=${BASH_REMATCH[2]} vx=${BASH_REMATCH[3]} vy=${BASH_REMATCH[4]}
    if [ "$vw" -lt 200 ] || [ "$vh" -lt 150 ]; then
        die "cannot find the device table (found $viewport)"
    fi

    # Refresh: focus the (empty) table, Tab to the next widget in the tab
    # order, the "Refresh" button, and press it.
    xdotool mousemove --window "$window" $((vx + vw / 2)) $((vy + vh / 2)) click 1
    sleep 0.3
    xdotool key Tab
    sleep 0.3
    xdotool key space
    sleep 3 # the tool gathers answers for 2 s

    local red yellow
    marks_shown() {
        grab "$tmp/after.png"
        red=$(count_colour "$tmp/after.png" "$viewport" 'rgb(255,0,0)')
        yellow=$(count_colour "$tmp/after.png" "$viewport" 'rgb(255,255,0)')
        [ "$red" -gt 100 ] && [ "$yellow" -gt 100 ]
    }
    wait_for 10 marks_shown || die "the table shows no red and yellow marks after the search (red $red px, yellow $yellow px)"

    # Select the first row: its details and board block are read from the device.
    xdotool mousemove --window "$window" $((vx + vw / 4)) $((vy + 8)) click 1
    sleep 2
    xdotool mousemove 0 "$(( $(xdotool getdisplaygeometry | cut -d' ' -f2) - 1 ))" # off the window
    sleep 0.5
    alive "$app_pid" || die "VzConfigTool stopped"
    local others
    others=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$window" || true)
    if [ -n "$others" ]; then
        local w names=""
        for w in $others; do names+=" \"$(xdotool getwindowname "$w" 2>/dev/null || true)\""; done
        die "another window is open:$names"
    fi
    marks_shown || die "the marks went away after selecting the first row (red $red px, yellow $yellow px)"
    cp "$tmp/after.png" "$tmp/shot.png"

    # A laptop's screen: the whole window in 1366 x 768, then a row click.
    xdotool windowmove --sync "$window" 0 0
    xdotool windowsize --sync "$window" 1366 768 || true
    sleep 1
    local size
    size=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
    [ "$size" = "1366x768" ] || die "the window does not take 1366 x 768 (it is $size)"
    # The table keeps its place at the window's top left: click its first row.
    xdotool mousemove --window "$window" $((vx + 40)) $((vy + 8)) click 1
    sleep 2
    xdotool mousemove 0 "$(( $(xdotool getdisplaygeometry | cut -d' ' -f2) - 1 ))"
    sleep 0.5
    alive "$app_pid" || die "VzConfigTool stopped at 1366 x 768"
    grab "$tmp/small.png"

    close_app

    mv -f "$tmp/shot.png" "$out"
    echo "Saved $out ($(identify -format '%wx%h' "$out"); red $red px, yellow $yellow px)"
    local small_out="${out%.png}-1366x768.png"
    mv -f "$tmp/small.png" "$small_out"
    echo "Saved $small_out ($(identify -format '%wx%h' "$small_out"))"

    batch_picture "${out%.png}-batch.png"
    control_unit_session "${out%.png}_control_unit.png"
    camera_shot "${out%.png}_cameras.png"
}

# Closes the window as a window manager would, and expects a clean exit.
close_app() {
    /usr/bin/python3 - "$window" <<'EOF'
import os, sys
from Xlib import X, display, protocol
# The server listens on its abstract socket, private to this network
# namespace; a socket file in /tmp/.X11-unix may belong to another
# namespace's server, so it is never used.
exists = os.path.exists
os.path.exists = lambda path: False if str(path).startswith('/tmp/.X11-unix/') else exists(path)
d = display.Display()
w = d.create_resource_object('window', int(sys.argv[1]))
protocols = d.intern_atom('WM_PROTOCOLS')
delete = d.intern_atom('WM_DELETE_WINDOW')
if delete not in (w.get_wm_protocols() or []):
    sys.exit("the window does not take WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
w.send_event(event, event_mask=X.NoEventMask)
d.flush()
EOF
    wait_for 15 app_ended || die "VzConfigTool did not end after its window was closed"
    local code=0
    wait "$app_pid" || code=$?
    app_pid=""
    [ "$code" -eq 0 ] || die "VzConfigTool ended with exit code $code"
}

# The second picture: only control units answer, the first row is selected
# and its board block read into the control-unit form. Uses the table's
# place found by the first session.
control_unit_session() {
    local out=$1
    stop_process "$fake_pid"
    fake_pid=""
    build/tests/vzfakedevice --model "$CONTROL_UNIT_MODEL" --count 2 >"$tmp/fake.log" 2>&1 &
    fake_pid=$!
    wait_for 15 grep -q "^device 2:" "$tmp/fake.log" || die "vzfakedevice did not start its control units"
    grep -q "^device 1:.*control-unit board" "$tmp/fake.log" || die "the simulated device is no control unit"

    build/VzConfigTool >"$tmp/app.log" 2>&1 &
    app_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${WINDOW_TITLE//./\\.}\$" | head -n 1) \
        || die "no window titled \"$WINDOW_TITLE\" appeared"
    sleep 1
    alive "$app_pid" || die "VzConfigTool stopped"
    xdotool windowfocus --sync "$window"

    # Refresh as in the first session, then the first row.
    xdotool mousemove --window "$window" $((vx + vw / 2)) $((vy + vh / 2)) click 1
    sleep 0.3
    xdotool key Tab
    sleep 0.3
    xdotool key space
    sleep 3.5 # the tool gathers answers for 2 s
    xdotool mousemove --window "$window" $((vx + vw / 4)) $((vy + 8)) click 1
    sleep 2
    xdotool mousemove 0 "$(( $(xdotool getdisplaygeometry | cut -d' ' -f2) - 1 ))" # off the window
    sleep 0.5
    alive "$app_pid" || die "VzConfigTool stopped"
    local others
    others=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$window" || true)
    [ -z "$others" ] || die "another window is open over the control unit's form"
    grab "$tmp/shot.png"
    close_app

    mv -f "$tmp/shot.png" "$out"
    echo "Saved $out ($(identify -format '%wx%h' "$out"))"
}

# The camera dialog of a radar with two cameras: two simulated devices (the
# second a radar whose two cameras answer on ports 4008 and 4108), and
# vzcamerashot, which runs the main window on the same X server, searches,
# selects that radar, presses the camera button and saves the dialog once
# both cameras have been read.
camera_shot() { # OUTPUT
    local out=$1
    stop_process "$fake_pid"
    fake_pid=""
    build/tests/vzfakedevice --count 2 >"$tmp/fake.log" 2>&1 &
    fake_pid=$!
    wait_for 15 grep -q "^device 2:.*2 camera(s)" "$tmp/fake.log" \
        || die "vzfakedevice did not start a radar with two cameras"
    # The X server resets once the tool's window has gone: wait until it takes clients again.
    wait_for 15 xdotool getdisplaygeometry >/dev/null 2>&1 || die "the X server does not take clients any more"
    timeout 60 build/tests/vzcamerashot "$tmp/cameras.png" >"$tmp/app.log" 2>&1 \
        || die "vzcamerashot failed (exit $?): $(tail -n 3 "$tmp/app.log")"
    [ -s "$tmp/cameras.png" ] || die "vzcamerashot saved no picture"
    stop_process "$fake_pid"
    fake_pid=""
    mv -f "$tmp/cameras.png" "$out"
    echo "Saved $out ($(identify -format '%wx%h' "$out"))"
}

# The batch page (second tab) after "Enable SSH" on every device that its own
# search found: the tool is started again beside the same simulated devices.
batch_picture() { # OUTPUT
    local out=$1
    build/VzConfigTool >"$tmp/app.log" 2>&1 &
    app_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${WINDOW_TITLE//./\\.}\$" | head -n 1) \
        || die "batch page: no window titled \"$WINDOW_TITLE\" appeared"
    sleep 1
    alive "$app_pid" || die "batch page: VzConfigTool stopped"
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+Tab
    sleep 0.5

    # The page's device table is the largest white area; the row of buttons
    # and the second row of operations lie fixed distances above it.
    grab "$tmp/batch-before.png"
    local viewport
    viewport=$(/usr/bin/convert "$tmp/batch-before.png" -alpha off -fill black +opaque white \
        -define connected-components:verbose=true -define connected-components:area-threshold=20000 \
        -connected-components 4 null: \
        | awk '$NF ~ /^(gray\(255\)|srgb\(255,255,255\)|white)$/ && $4 > best { best = $4; box = $2 } END { print box }')
    [[ "$viewport" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || die "batch page: cannot find the device table"
    local vx=${BASH_REMATCH[3]} vy=${BASH_REMATCH[4]}
    local buttons=$((vy - 169)) commands=$((vy - 104))
    [ "$buttons" -gt 0 ] || die "batch page: cannot find the device table (found $viewport)"

    xdotool mousemove --window "$window" 263 "$buttons" click 1 # "Search"
    sleep 3                                                      # answers come for 2 s
    xdotool mousemove --window "$window" $((vx + 40)) $((vy - 8)) click 1 # the header's "Select all" box
    sleep 0.3
    xdotool mousemove --window "$window" 140 "$commands" click 1 # "Enable SSH"
    sleep 0.3
    xdotool mousemove --window "$window" 855 "$buttons" click 1 # "Start Processing"
    sleep 2
    xdotool mousemove 0 "$(($(xdotool getdisplaygeometry | cut -d' ' -f2) - 1))" # off the window
    sleep 0.5
    alive "$app_pid" || die "batch page: VzConfigTool stopped"
    grab "$tmp/batch.png"

    # Every found device shows a status text.
    local status
    status=$(/usr/bin/convert "$tmp/batch.png" -crop "130x150+$((vx + 920))+$vy" +repage -alpha off \
        -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
    [ "$status" -gt 600 ] || die "batch page: no status texts after the run ($status dark px)"

    close_app

    mv -f "$tmp/batch.png" "$out"
    echo "Saved $out ($(identify -format '%wx%h' "$out"); status texts $status px)"
}

if [ "${1:-}" = "--in-namespace" ]; then
    [ $# -eq 3 ] || die "--in-namespace takes the host's namespace and the output file"
    cd "$(dirname "$0")/.."
    namespace_main "$2" "$3"
else
    host_main "$@"
fi
