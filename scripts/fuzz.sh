#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/fuzz_<topic>.cpp) with clang into
# build-fuzz/ and runs each for a fixed time, starting from its seeds in
# fuzz/corpus/fuzz_<topic>/ (the seeds are only read; new inputs go to a
# temporary folder). A crash, a leak, a sanitizer finding or a failed check
# fails the run.
#
#   scripts/fuzz.sh [TARGET...]      (default: every target)
#   VZ_FUZZ_SECONDS   seconds per target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
seconds=${VZ_FUZZ_SECONDS:-20}

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVZ_FUZZ=ON -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCH=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in fuzz/fuzz_*.cpp; do
        [ -e "$src" ] || continue
        targets+=("$(basename "$src" .cpp)")
    done
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz.sh: no fuzz targets"; exit 0; }
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/vzfuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$repo/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
failed=()
for t in "${targets[@]}"; do
    seeds="$repo/fuzz/corpus/$t"
    mkdir -p "$work/$t"
    args=("$work/$t")
    [ -d "$seeds" ] && args+=("$seeds")
    echo "-- $t (${seconds}s)"
    # In a namespace of its own: whatever a target does, nothing leaves the machine.
    if ! (cd "$work" && unshare -rn "$repo/build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=0 "${args[@]}" >"$work/$t.log" 2>&1); then
        tail -n 60 "$work/$t.log"
        failed+=("$t")
    else
        grep -E '^Done|#[0-9]+.*DONE' "$work/$t.log" | tail -n 1 || true
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: failed: ${failed[*]}" >&2
    exit 1
fi
