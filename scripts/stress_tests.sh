#!/usr/bin/env bash
# Runs the test programs as CI does, under stress: each program whole, shuffled, in one process,
# several copies at a time beside busy loops that keep every core loaded. A test that steps the
# virtual clock while a reply is still on its way, or waits a fixed time, fails here.
#
#   scripts/stress_tests.sh [options]
#     --rounds N      runs of each program (default 20)
#     --copies N      runs at the same time (default 4)
#     --hogs N        busy loops beside them (default 4)
#     --programs "A B" test programs (default "ui_tests app_core_tests tool_tests")
#     --filter F      --gtest_filter for every run (default: all but the whole matches run once)
#     --lag MS        the fake back end answers every request MS ms late, in real time
#     --sanitized     the sanitizer build's shards instead (ctest --preset ci -LE once, as CI runs
#                     them), --rounds times, --copies shards at a time, each round shuffled
#     --build DIR     the optimised build to run (default build/dev)
#
# Every run's seed is printed; a failure is run again alone with
#   QT_QPA_PLATFORM=offscreen build/dev/bin/ui_tests --gtest_shuffle --gtest_random_seed=SEED
# The logs stay in a folder named at the end. Stops by itself (each run has a time limit) and
# ends its busy loops however it ends. Builds nothing: build the programs first.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

rounds=20 copies=4 hogs=4 lag="" sanitized=0 build=build/dev filter=""
programs="ui_tests app_core_tests tool_tests"
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds="$2"; shift ;;
        --copies) copies="$2"; shift ;;
        --hogs) hogs="$2"; shift ;;
        --programs) programs="$2"; shift ;;
        --filter) filter="$2"; shift ;;
        --lag) lag="$2"; shift ;;
        --sanitized) sanitized=1 ;;
        --build) build="$2"; shift ;;
        -h | --help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

# A run that hangs ends here rather than holding the machine.
run_limit_s=1800
logs="$(mktemp -d /tmp/vorlen-stress.XXXXXX)"
pids=()

declare -A running=()
# Ends a process and all it started, held still meanwhile so that it starts nothing more.
kill_tree() {
    kill -STOP "$1" 2>/dev/null
    for child in $(pgrep -P "$1"); do kill_tree "$child"; done
    kill -TERM "$1" 2>/dev/null
    kill -CONT "$1" 2>/dev/null
}
stop_all() {
    # The runs still going (their time limits, ctest, the programs), then the busy loops.
    for pid in "${!running[@]}"; do kill_tree "$pid"; done
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap stop_all EXIT
trap 'echo "interrupted"; summary; exit 130' INT TERM

for _ in $(seq "$hogs"); do
    (while :; do :; done) &
    pids+=($!)
done

# The whole matches run once, alone, in CI: the names CMake gives the "once" label.
if [ -z "$filter" ]; then
    once="$(sed -n '/^set(VORLEN_ONCE_TESTS/,/)/p' tests/CMakeLists.txt |
        grep -oE '[A-Za-z0-9_]+\.[A-Za-z0-9_]+' | paste -sd: -)"
    filter="-$once"
fi
[ -z "$lag" ] || export VORLEN_FAKE_BACKEND_LAG_MS="$lag"
export QT_QPA_PLATFORM=offscreen

loads=()
load_now() { cut -d' ' -f1 /proc/loadavg; }

declare -a failures=()
runs=0

# The runs finished so far, the load they met and every failure with its seed.
summary() {
    loads+=("$(load_now)")
    local sorted
    sorted="$(printf '%s\n' "${loads[@]}" | sort -g)"
    echo "=== $runs runs, ${#failures[@]} failed; load (1 min) from $(head -1 <<<"$sorted") to" \
        "$(tail -1 <<<"$sorted"); logs in $logs"
    for failure in "${failures[@]}"; do echo "failed: $failure"; done
}

# run NAME SEED LOG COMMAND...: one run with its time limit; records a failure with its seed.
run() {
    local name="$1" seed="$2" log="$3" started=$SECONDS
    shift 3
    if timeout "$run_limit_s" "$@" >"$log" 2>&1; then
        echo "pass  $name seed $seed  $((SECONDS - started)) s  load $(load_now)"
        return 0
    fi
    echo "FAIL  $name seed $seed  $((SECONDS - started)) s  load $(load_now)  log $log"
    grep -E '^\[  FAILED  \] [A-Za-z0-9_/.]+( \(|$)|Failed  |\*\*\*Failed|Timeout|Exception' "$log" |
        sort -u | sed 's/^/      /' | head -20
    return 1
}

# The runs go out `copies` at a time; each finished one reports as it ends.
finish_one() {
    local done_pid
    wait -n -p done_pid
    local status=$?
    runs=$((runs + 1))
    loads+=("$(load_now)")
    [ $status -eq 0 ] || failures+=("${running[$done_pid]}")
    unset "running[$done_pid]"
}
start() {
    local label="$1"
    shift
    while [ "${#running[@]}" -ge "$copies" ]; do finish_one; done
    run "$@" &
    running[$!]="$label"
}

echo "stress: $rounds rounds, $copies at a time, $hogs busy loops${lag:+, replies ${lag} ms late}," \
    "logs in $logs, load $(load_now)"
if [ "$sanitized" = 1 ]; then
    # CTest gives the shards the sanitizers' options; Google Test reads the order from these.
    for round in $(seq "$rounds"); do
        seed=$((RANDOM % 99999 + 1))
        log="$logs/ci.$round.seed$seed.log"
        # In the background, so that an interruption ends the round at once.
        GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed \
            run "ci shards (round $round)" "$seed" "$log" \
            ctest --preset ci -LE once -j "$copies" --timeout "$run_limit_s" &
        running[$!]="ci shards round $round seed $seed ($log)"
        finish_one
    done
else
    for round in $(seq "$rounds"); do
        for program in $programs; do
            seed=$((RANDOM % 99999 + 1))
            log="$logs/$program.$round.seed$seed.log"
            start "$program seed $seed ($log)" "$program" "$seed" "$log" \
                "$build/bin/$program" --gtest_shuffle --gtest_random_seed="$seed" \
                --gtest_filter="$filter"
        done
    done
    while [ "${#running[@]}" -gt 0 ]; do finish_one; done
fi

summary
[ ${#failures[@]} -eq 0 ]
