#!/usr/bin/env bash
# Builds Vorlen under AddressSanitizer and UndefinedBehaviorSanitizer (preset "ci"), checks the
# co_await rule on its sources and runs every test; builds it again as ./run.sh does (preset "dev",
# optimised) and runs every test there too, since some faults show only optimised; then
# cross-builds the Windows runner and runs its tests under wine. In CI (CI=true) it also checks
# the formatting first and runs the fuzz targets last.
#
# Every stage runs even when an earlier one failed; a stage that needs a build that failed is
# skipped. The script ends with each stage's time and result and fails if any stage failed.
# VORLEN_TEST_ARGS passes further arguments to both ctest runs.
set -uo pipefail
cd "$(dirname "$0")"

jobs="${VORLEN_JOBS:-$(nproc)}"
read -r -a test_args <<<"${VORLEN_TEST_ARGS:-}"

declare -A result=()
stages=()
failed=0

# stage NAME [--needs STAGE...] -- COMMAND...
stage() {
    local name="$1" needs=() started=$SECONDS status
    shift
    while [ "$1" != -- ]; do
        [ "$1" = --needs ] || needs+=("$1")
        shift
    done
    shift
    for need in "${needs[@]}"; do
        if [ "${result[$need]:-}" != passed ]; then
            result[$name]=skipped
            stages+=("$(printf '%-16s %5s   skipped (%s did not pass)' "$name" - "$need")")
            failed=1
            return
        fi
    done
    echo "=== $name"
    "$@"
    status=$?
    if [ $status -eq 0 ]; then result[$name]=passed; else result[$name]="failed ($status)"; fi
    [ $status -eq 0 ] || failed=1
    stages+=("$(printf '%-16s %5d s %s' "$name" $((SECONDS - started)) "${result[$name]}")")
}

report() {
    echo "=== stages"
    [ ${#stages[@]} -eq 0 ] || printf 'stage %s\n' "${stages[@]}"
}
trap report EXIT

build() {
    local preset="$1"
    shift
    cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs" "$@"
}

stage setup -- scripts/setup.sh
[ "${result[setup]:-}" = passed ] || exit 1
if [ "${CI:-}" = true ]; then
    # Every tracked C++ file as clang-format writes it.
    stage format -- bash -c "git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror"
fi
stage "ci build" -- build ci --target vorlen_tests
stage "co_await check" --needs "ci build" -- scripts/check_co_await.py --build build/ci --jobs "$jobs"
# The whole matches played in real time run once, in the optimised build below.
stage "ci tests" --needs "ci build" -- ctest --preset ci -j "$jobs" -LE once "${test_args[@]}"
stage "dev build" -- build dev
stage "dev tests" --needs "dev build" -- ctest --preset dev -j "$jobs" --schedule-random "${test_args[@]}"
stage windows -- scripts/windows_stage.sh
if [ "${CI:-}" = true ]; then
    # A few seconds per fuzz target from the committed seed corpus.
    stage fuzz -- scripts/fuzz.sh 5
fi
exit $failed
