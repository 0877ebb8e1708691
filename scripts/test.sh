#!/usr/bin/env bash
# The test command. Installs what is missing, then:
#   1. builds the program, the tests and the benchmarks into build/ and runs
#      the whole suite;
#   2. builds the program and the tests with AddressSanitizer,
#      UndefinedBehaviorSanitizer and LeakSanitizer into build-asan/ and runs
#      the whole suite again (any finding fails the test that shows it);
#   3. builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and
#      runs each for a short fixed time from its seeds, side by side on the
#      machine's cores (scripts/fuzz.sh).
# Every test runs inside a network namespace of its own (only a loopback
# interface), so that no test can reach a real network. Fails when any step
# fails.
#
#   VZ_FUZZ_SECONDS   seconds per fuzz target (default 20)
#   VZ_FUZZ_JOBS      fuzz targets run at a time (default: nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
./scripts/deps.sh
jobs=$(nproc)

if ! unshare -rn true 2>/dev/null; then
    echo "error: cannot create a private network namespace (unshare -rn); refusing to run the tests on the host network" >&2
    exit 1
fi

run_suite() { # BUILD_DIR
    (cd "$1" && unshare -rn bash -c 'ip link set lo up && ctest --output-on-failure -j"$0"' "$jobs")
}

echo "== normal build and suite"
./scripts/build.sh
run_suite build

echo "== sanitizer build (ASan, UBSan, LSan) and suite"
# -O1 -g1 keeps the build short and the stacks readable.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    -DVZ_SANITIZE=ON -DVZ_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# Whole allocation stacks, so that the suppressions of Qt's own leaks match.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$repo/scripts/lsan.supp:print_suppressions=0"
run_suite build-asan

echo "== fuzz targets"
./scripts/fuzz.sh
