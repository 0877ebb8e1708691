#!/usr/bin/env bash
# Configures and builds into build/.
#
#   scripts/build.sh              everything: program, tests, benchmarks
#   scripts/build.sh TARGET...    only these targets (and what they need)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -eq 0 ]; then
    cmake --build build -j"$(nproc)"
else
    cmake --build build -j"$(nproc)" --target "$@"
fi
