#!/usr/bin/env bash
# Builds Vorlen and starts it. Offline play needs no server.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target vorlen app
exec build/dev/bin/vorlen "$@"
