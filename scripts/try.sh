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
# Needs a display (X11 or Wayland).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--in-namespace" ]; then
    shift
    ip link set lo up
    build/tests/vzfakedevice "$@" &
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
