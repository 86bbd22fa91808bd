#!/usr/bin/env bash
# Builds Vorlen under AddressSanitizer and UndefinedBehaviorSanitizer (preset "ci"), checks the
# co_await rule on its sources and runs every test; builds it again as ./run.sh does (preset "dev",
# optimised) and runs every test there too, since some faults show only optimised; then
# cross-builds the Windows runner and runs its tests under wine. Says how long each stage took at
# the end. VORLEN_TEST_ARGS passes further arguments to both ctest runs.
set -euo pipefail
cd "$(dirname "$0")"

jobs="${VORLEN_JOBS:-$(nproc)}"
read -r -a test_args <<<"${VORLEN_TEST_ARGS:-}"
stages=()
report() {
    [ ${#stages[@]} -eq 0 ] || printf 'stage %s\n' "${stages[@]}"
}
trap report EXIT

stage() {
    local name="$1" started=$SECONDS
    shift
    echo "=== $name"
    "$@"
    stages+=("$(printf '%-16s %5d s' "$name" $((SECONDS - started)))")
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
}

stage setup scripts/setup.sh
stage "ci build" build ci
stage "co_await check" scripts/check_co_await.py --build build/ci --jobs "$jobs"
stage "ci tests" ctest --preset ci -j "$jobs" "${test_args[@]}"
stage "dev build" build dev
stage "dev tests" ctest --preset dev -j "$jobs" --schedule-random "${test_args[@]}"
stage windows scripts/windows_stage.sh
