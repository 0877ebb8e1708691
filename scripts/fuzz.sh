#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/fuzz_<topic>.cpp) with clang into
# build-fuzz/ and runs each for a fixed time, starting from its seeds in
# fuzz/corpus/fuzz_<topic>/ and, for the targets that read whole files, the
# whole-file seeds written at build time into build-fuzz/fuzz/seeds/ (the
# seeds are only read; new inputs go to a temporary folder). The targets run side by side, as many at a time as the
# machine has cores, each in a network namespace of its own. A crash, a leak,
# a sanitizer finding or a failed check fails the run; the log of every
# failed target is shown.
#
#   scripts/fuzz.sh [TARGET...]      (default: every target)
#   VZ_FUZZ_SECONDS   seconds per target (default 20)
#   VZ_FUZZ_JOBS      targets run at a time, and build jobs (default: nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
seconds=${VZ_FUZZ_SECONDS:-20}
jobs=${VZ_FUZZ_JOBS:-$(nproc)}
case "$jobs" in '' | *[!0-9]* | 0) echo "fuzz.sh: VZ_FUZZ_JOBS takes a positive number" >&2; exit 2 ;; esac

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
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/vzfuzz.XXXXXX")
cleanup() {
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$repo/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# One target: its own folder for new inputs, its own log, its own namespace
# (whatever a target does, nothing leaves the machine). Writes its exit code
# to <target>.rc when it ends.
run_target() { # TARGET
    local t=$1 seeds="$repo/fuzz/corpus/$1" whole="$repo/build-fuzz/fuzz/seeds/$1" rc=0
    mkdir -p "$work/$t"
    local args=("$work/$t")
    [ -d "$seeds" ] && args+=("$seeds")
    [ -d "$whole" ] && args+=("$whole")
    local began=$SECONDS
    (cd "$work" && unshare -rn "$repo/build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=0 "${args[@]}" >"$work/$t.log" 2>&1) || rc=$?
    echo $((SECONDS - began)) >"$work/$t.time"
    # Renamed into place, so that the loop below never reads a half-written code.
    echo "$rc" >"$work/$t.rc.part" && mv "$work/$t.rc.part" "$work/$t.rc"
}

# Reports a target that has ended; the log of a failed one in full detail.
failed=()
total=0   # the targets' own times added up
report() { # TARGET
    local t=$1 rc took
    rc=$(cat "$work/$t.rc")
    took=$(cat "$work/$t.time")
    total=$((total + took))
    if [ "$rc" -ne 0 ]; then
        echo "-- $t: FAILED after ${took}s (exit code $rc); its log:"
        tail -n 60 "$work/$t.log"
        failed+=("$t")
    else
        echo "-- $t (${took}s): $(grep -E '^Done|#[0-9]+.*DONE' "$work/$t.log" | tail -n 1 || true)"
    fi
}

start=$SECONDS
echo "fuzz.sh: ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
declare -A running=()   # pid -> target
next=0
while [ $next -lt ${#targets[@]} ] || [ ${#running[@]} -gt 0 ]; do
    while [ $next -lt ${#targets[@]} ] && [ ${#running[@]} -lt "$jobs" ]; do
        run_target "${targets[$next]}" &
        running[$!]=${targets[$next]}
        next=$((next + 1))
    done
    # Whichever target ends first frees its slot.
    wait -n || true
    for pid in "${!running[@]}"; do
        if [ -e "$work/${running[$pid]}.rc" ]; then
            wait "$pid" 2>/dev/null || true
            report "${running[$pid]}"
            unset "running[$pid]"
        fi
    done
done
echo "fuzz.sh: done in $((SECONDS - start))s (the targets' own times add up to ${total}s)"
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: failed: ${failed[*]}" >&2
    exit 1
fi
