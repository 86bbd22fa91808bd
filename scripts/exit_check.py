#!/usr/bin/env python3
"""Ends the real program of the sanitizer build while it is in use, and reports what it said.

    xvfb-run -a -s '-screen 0 1920x1080x24' scripts/exit_check.py [--build build/ci]

Signs in as a seeded account of the local game server, walks the program to a screen (the
home, the leaderboard, a live table just joined so its socket is still connecting, a table
being played), then closes its window or sends SIGTERM. Each run must end with status 0 within
a minute and with nothing from AddressSanitizer, LeakSanitizer, UBSan or Qt's thread checks on
its standard error. Exits 1 when a run does not.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import hostile_inputs as hi  # noqa: E402
import hostile_server as hs  # noqa: E402

FAULT_MARKS = ["AddressSanitizer", "LeakSanitizer", "runtime error:",
               "QThread: Destroyed while thread", "terminate called"]
WALKS = {
    "home": (),
    "leaderboard": ("leaderboard",),
    "table connecting": ("online", "quick_match"),
    "table in play": ("online", "quick_match", 4),
}


def run(build, walk, how):
    scenario = hs.Scenario()
    backend, port = hi.fake_backend(build)
    proxy = hs.HostileProxy(port, scenario)
    api = f"http://127.0.0.1:{proxy.start()}/vorlen"
    tmp = tempfile.mkdtemp(prefix="exit-check-")
    try:
        token, player = hi.sign_in(port)
        home = hi.signed_in_home(tmp, token, player)
        err_path = os.path.join(tmp, "stderr")
        with open(err_path, "wb") as err:
            # A bus that is not there: with none at all, libdbus starts one through the X server,
            # and that start can hang Qt's accessibility for minutes on a bare Xvfb.
            proc = hi.launch(build, home, api, err, bus=f"unix:path={tmp}/no-bus")
        started = time.monotonic()
        if not hi.wait_ready(proc, err_path, timeout=120):
            status = proc.poll()
            proc.kill()
            with open(err_path, "rb") as said:
                text = said.read().decode("utf-8", "replace")
            return (f"not shown (status {status} after {time.monotonic() - started:.1f} s)", 0.0,
                    0, [mark for mark in FAULT_MARKS if mark in text], text)
        window = None
        while window is None and time.monotonic() - started < 150:
            window = hi.window_of(proc.pid)
            time.sleep(0.05)
        time.sleep(3)
        for step in walk:
            hi.tap(window, step)
            time.sleep(3)
        frames = scenario.frames_sent
        asked = time.monotonic()
        if how == "close":
            hi.X().close(int(window))
        else:
            proc.send_signal(signal.SIGTERM)
        try:
            status = proc.wait(60)
        except subprocess.TimeoutExpired:
            proc.kill()
            status = "still running after 60 s"
        with open(err_path, "rb") as said:
            text = said.read().decode("utf-8", "replace")
        faults = [mark for mark in FAULT_MARKS if mark in text]
        return status, time.monotonic() - asked, frames, faults, text
    finally:
        backend.kill()
        backend.wait()
        proxy.stop()
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "ci"))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run under xvfb-run -a -s '-screen 0 1920x1080x24'")
    os.environ["LSAN_OPTIONS"] = (f"suppressions={ROOT}/tests/lsan.supp:print_suppressions=0")
    failed = False
    for name, walk in WALKS.items():
        for how in ("close", "SIGTERM"):
            status, took, frames, faults, text = run(args.build, walk, how)
            print(f"{name} + {how}: status {status} in {took:.1f} s, table frames received "
                  f"{frames}, faults {', '.join(faults) or 'none'}", flush=True)
            if status != 0 or faults:
                failed = True
                print(text[-4000:])
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
