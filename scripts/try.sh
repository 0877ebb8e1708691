#!/usr/bin/env bash
# Tries the program without hardware: simulated devices and the program run
# together inside a network namespace of their own (only a loopback
# interface), so that nothing reaches a real network. The simulated devices
# stop when the program ends.
#
#   scripts/try.sh [vzfakedevice options]
#   (default: --count 5 --duplicate-ip --duplicate-mac, seven devices as in
#   the README's picture)
#
# The simulated devices take firmware upgrades in either protocol; images
# that fit them are written into build/try-firmware/.
#
# Needs a display (X11 or Wayland); under Xvfb, e.g. `Xvfb :1 &` and
# `DISPLAY=:1 scripts/try.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--in-namespace" ]; then
    shift
    ip link set lo up
    # Firmware images that fit the simulated models, for trying an upgrade.
    build/tests/vzfakedevice --firmware build/try-firmware "$@" &
    fake=$!
    trap 'kill "$fake" 2>/dev/null || true; wait "$fake" 2>/dev/null || true' EXIT
    build/VzConfigTool
    exit $?
fi

./scripts/deps.sh
./scripts/build.sh VzConfigTool vzfakedevice
[ $# -gt 0 ] || set -- --count 5 --duplicate-ip --duplicate-mac
unshare=(unshare -n)
[ "$(id -u)" -ne 0 ] && unshare=(unshare -rn)
"${unshare[@]}" true 2>/dev/null || {
    echo "try.sh: cannot create a private network namespace (${unshare[*]}); refusing to run on the host network" >&2
    exit 1
}
exec "${unshare[@]}" -- "$0" --in-namespace "$@"
