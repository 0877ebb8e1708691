#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite inside a
# network namespace of its own (only a loopback interface), so that no test can
# reach a real network. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh
cd build
run_ctest='ip link set lo up && ctest --output-on-failure -j"$(nproc)"'
if unshare -rn true 2>/dev/null; then
    exec unshare -rn bash -c "$run_ctest"
else
    echo "error: cannot create a private network namespace (unshare -rn); refusing to run the tests on the host network" >&2
    exit 1
fi
