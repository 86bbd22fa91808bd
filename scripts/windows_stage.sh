#!/usr/bin/env bash
# Cross-builds the Windows runner, its fake engine and its tests with mingw-w64 and runs the
# tests under wine with its null graphics driver: no display is needed, root is fine.
# VORLEN_SKIP_WINE=1 skips the stage on a developer machine; in CI (CI=true) it never skips.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${VORLEN_SKIP_WINE:-0}" = 1 ]; then
    if [ "${CI:-}" = true ]; then
        echo "windows stage: VORLEN_SKIP_WINE is not honoured in CI" >&2
        exit 1
    fi
    echo "windows stage: SKIPPED because VORLEN_SKIP_WINE=1"
    exit 0
fi

started=$SECONDS
scripts/setup.sh --windows

build="$PWD/build/windows"
export WINEPREFIX="$PWD/build/wine/prefix" WINEARCH=win64 WINEDEBUG=-all
# No .NET or HTML engine: the prefix is made faster and nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/vorlen-ready" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
    wineserver --wait
    touch "$WINEPREFIX/vorlen-ready"
fi

cmake -S runner/windows -B "$build" -G Ninja --toolchain "$PWD/runner/windows/mingw-w64.cmake" >/dev/null
cmake --build "$build"

# The Qt engine host needs Qt for Windows, which Debian does not have: its code is at least
# type-checked with the mingw compiler against Debian's Qt headers.
qt=/usr/include/x86_64-linux-gnu/qt6
# Qt's headers are system headers there, as in the Linux build: the warnings are for our code.
x86_64-w64-mingw32-g++-posix -fsyntax-only -std=c++20 -Wall -Wextra -Wshadow -Wconversion -Werror \
    -Wno-attributes -DUNICODE -D_UNICODE -DVORLEN_ENGINE_BUILD -Irunner/windows \
    -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui" -isystem "$qt/QtWidgets" \
    runner/windows/qt_host/engine_host.cpp
ctest --test-dir "$build" --output-on-failure
wineserver --kill || true
echo "windows stage: passed in $((SECONDS - started)) s"
