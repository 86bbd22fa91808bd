#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then cross-builds the Windows runner and runs its tests under wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
scripts/windows_stage.sh
