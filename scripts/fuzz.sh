#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz") and runs each for a few seconds from its committed
# seed corpus: ./scripts/fuzz.sh [seconds per target, default 5]. New inputs go to a scratch
# folder, never into the corpus; a crash leaves its input as crash-* in the working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for corpus in fuzz/corpus/*/; do
    target="$(basename "$corpus")_fuzz"
    mkdir -p "$scratch/$target"
    echo "fuzzing $target for ${seconds}s"
    log="$scratch/$target.log"
    if ! "build/fuzz/bin/$target" -max_total_time="$seconds" -max_len=65536 \
        "$scratch/$target" "$corpus" >"$log" 2>&1; then
        cat "$log"
        exit 1
    fi
    grep -E '^#[0-9]+ *DONE' "$log" || tail -n 1 "$log"
done
