#!/usr/bin/env python3
"""Start-up time and memory of the real program.

Runs the built program again and again on one virtual X server, each time from exec until it
writes the ready line (the first real screen is shown), and reads its resident memory once it
is up. The first run warms the disk cache and is not counted. Each run starts with empty
settings, so it opens on the sign-in landing. With --stored-account the settings hold the
account of an earlier sign-in, so start-up also asks the keychain for its token.

    xvfb-run -a -s '-screen 0 1920x1080x24' bench/startup_bench.py [--stored-account] [build/dev] [runs]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

READY = b"VORLEN_UI_READY"
# Written when no secret service answers; start-up waits for that answer to load the session.
NO_KEYCHAIN = b"no secret service answers"
SETTLE_S = 1.0
TIMEOUT_S = 30.0


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmRSS")


# What a sign-in leaves in the preferences besides the token (QSettings ini quoting).
STORED_ACCOUNT = '[General]\nvorlen.auth.player="{\\"id\\":\\"p9\\",\\"displayName\\":\\"Mina\\"}"\n'


def store_account(home):
    folder = os.path.join(home, "config", "Vorlen", "Vorlen")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "preferences.ini"), "w") as ini:
        ini.write(STORED_ACCOUNT)


def one_run(program, home):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"))
    env.pop("QT_QPA_PLATFORM", None)
    ready = threading.Event()
    keychain = []
    started = time.perf_counter()
    process = subprocess.Popen([program], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               env=env)

    def watch():
        for line in process.stderr:
            if NO_KEYCHAIN in line:
                keychain.append(time.perf_counter() - started)
            if READY in line:
                ready.set()
        # Keep draining so the program never blocks on a full pipe.

    threading.Thread(target=watch, daemon=True).start()
    if not ready.wait(TIMEOUT_S):
        process.kill()
        raise RuntimeError("no ready line within %.0f s" % TIMEOUT_S)
    elapsed = time.perf_counter() - started
    at_ready = resident_mb(process.pid)
    time.sleep(SETTLE_S)
    settled = resident_mb(process.pid)
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    return elapsed, at_ready, settled, keychain[0] if keychain else None


def main():
    args = sys.argv[1:]
    stored_account = "--stored-account" in args
    args = [a for a in args if a != "--stored-account"]
    build = args[0] if len(args) > 0 else "build/dev"
    runs = int(args[1]) if len(args) > 1 else 10
    program = os.path.join(build, "bin", "vorlen")
    if not os.environ.get("DISPLAY"):
        sys.exit("needs an X display: run under xvfb-run")
    with tempfile.TemporaryDirectory() as home:
        if stored_account:
            store_account(home)
        one_run(program, home)  # warms the disk cache
        results = [one_run(program, home) for _ in range(runs)]
    times = [r[0] for r in results]
    print("runs: %d" % runs)
    print("exec to ready: median %.3f s (min %.3f, max %.3f)"
          % (statistics.median(times), min(times), max(times)))
    print("resident memory at ready: median %.1f MB"
          % statistics.median(r[1] for r in results))
    print("resident memory 1 s later: median %.1f MB"
          % statistics.median(r[2] for r in results))
    waits = [r[3] for r in results if r[3] is not None]
    if waits:
        print("no secret service here: its absence was known after a median %.3f s"
              % statistics.median(waits))


if __name__ == "__main__":
    main()
