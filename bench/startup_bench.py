#!/usr/bin/env python3
"""Start-up time and memory of the real program.

Runs the built program again and again on one virtual X server, each time from exec until it
writes the ready line (the first real screen is shown), and reads its resident memory once it
is up. The first run warms the disk cache and is not counted. Each run starts with empty
settings, so it opens on the sign-in landing.

With --stored-account the program starts signed in: the local game server (bin/fake_backend of
the same build) runs on a free port, a seeded account signs in there, and each run's settings
hold its session as an older version stored it (the account and the token in the preferences,
so no keychain is needed). The build must read VORLEN_API_BASE from the environment: configure
one with -DVORLEN_API_BASE_FROM_ENVIRONMENT=ON (bench/hostile_inputs.py --configure makes
build/hostile). Besides the ready line (the signed-in home on screen), each run then reports
when the home is complete with the server's content: the last change of the window's pixels
before they rest for a second. AisleRiot's dealt cards are measured in the same runs.

    xvfb-run -a -s '-screen 0 1920x1080x24' bench/startup_bench.py [--stored-account] [build/dev] [runs]
"""

import ctypes
import hashlib
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window  # noqa: E402  (the X server reader and AisleRiot's measure)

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


# A seeded account of the local game server and its password (tools/fake_backend).
SEEDED_PHONE = "+22220000001"
SEEDED_PASSWORD = "vorlen123"
STORED_PLAYER_KEYS = ("id", "tag", "phone", "displayName", "countryCode", "city", "avatarUrl")


def ini_text(value):
    """A value as QSettings writes it into an ini file."""
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


class GameServer:
    """The local game server of the build, on a free port, and a session signed in there."""

    def __init__(self, build):
        # A build that does not read VORLEN_API_BASE goes to its built-in back end and shows
        # "no connection": whatever is measured then is not the signed-in program.
        cache = os.path.join(build, "CMakeCache.txt")
        if os.path.exists(cache):
            with open(cache, encoding="utf-8") as f:
                if "VORLEN_API_BASE_FROM_ENVIRONMENT:BOOL=ON" not in f.read():
                    raise RuntimeError(f"{build} does not read VORLEN_API_BASE: configure it with "
                                       "-DVORLEN_API_BASE_FROM_ENVIRONMENT=ON")
        self.process = subprocess.Popen([os.path.join(build, "bin", "fake_backend"), "--port",
                                         "0"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self.base = self.process.stdout.readline().decode().strip()
        if not self.base.startswith("http://127.0.0.1:"):
            self.stop()
            raise RuntimeError("the local game server did not start")
        request = urllib.request.Request(
            self.base + "/auth/login",
            json.dumps({"phone": SEEDED_PHONE, "password": SEEDED_PASSWORD}).encode(),
            {"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as reply:
            session = json.load(reply)
        self.token = session["token"]
        # The account as the program stores it after a sign-in.
        player = {key: session["player"].get(key, "") for key in STORED_PLAYER_KEYS}
        self.player = json.dumps(player, ensure_ascii=False, separators=(",", ":"))

    def store_session(self, home):
        """The session in the preferences, as an older version stored it."""
        folder = os.path.join(home, "config", "Vorlen", "Vorlen")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "preferences.ini"), "w", encoding="utf-8") as ini:
            ini.write("[General]\nvorlen.auth.player=%s\nvorlen.auth.token=%s\n"
                      % (ini_text(self.player), ini_text(self.token)))

    def stop(self):
        self.process.terminate()
        self.process.wait(5)


def window_picture(screen, window):
    """A digest of the window's pixels, or None while it cannot be read."""
    attributes = real_window.Screen.Attributes()
    if not screen.x.XGetWindowAttributes(screen.display, window, ctypes.byref(attributes)):
        return None
    image = screen.x.XGetImage(screen.display, window, 0, 0, attributes.width, attributes.height,
                               0xFFFFFFFF, 2)
    if not image:
        return None
    data = ctypes.string_at(image.contents.data,
                            image.contents.bytes_per_line * image.contents.height)
    screen.x.XDestroyImage(image)
    return hashlib.md5(data).digest()


def settled_at(screen, pid, started, quiet_s=1.0, limit_s=10.0):
    """Seconds from `started` to the window's last change before it rests for `quiet_s`."""
    window = None
    last, changed = None, None
    deadline = time.perf_counter() + limit_s
    while time.perf_counter() < deadline:
        if window is None:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                   capture_output=True, text=True).stdout.split()
            window = int(found[-1]) if found else None
        picture = window_picture(screen, window) if window else None
        now = time.perf_counter()
        if picture is not None and picture != last:
            last, changed = picture, now
        elif changed is not None and now - changed >= quiet_s:
            return changed - started
        time.sleep(0.005)
    return None


def one_run(program, home, server=None, screen=None):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"))
    env.pop("QT_QPA_PLATFORM", None)
    if server:
        server.store_session(home)
        env["VORLEN_API_BASE"] = server.base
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
    complete = settled_at(screen, process.pid, started) if server else None
    time.sleep(SETTLE_S)
    settled = resident_mb(process.pid)
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    return elapsed, at_ready, settled, keychain[0] if keychain else None, complete


def main():
    args = sys.argv[1:]
    stored_account = "--stored-account" in args
    args = [a for a in args if a != "--stored-account"]
    build = args[0] if len(args) > 0 else "build/dev"
    runs = int(args[1]) if len(args) > 1 else 10
    program = os.path.join(build, "bin", "vorlen")
    if not os.environ.get("DISPLAY"):
        sys.exit("needs an X display: run under xvfb-run")
    print("load: %s" % open("/proc/loadavg").read().strip())
    server = GameServer(build) if stored_account else None
    screen = real_window.Screen()
    results, theirs = [], []
    try:
        with tempfile.TemporaryDirectory() as home:
            one_run(program, home, server, screen)  # warms the disk cache
            for _ in range(runs):
                results.append(one_run(program, home, server, screen))
                theirs.append(real_window.shown_ms(["/usr/games/sol"], dict(os.environ, HOME=home),
                                                   ".", screen)[1])
    finally:
        if server:
            server.stop()
    times = [r[0] for r in results]
    anchor = [t / 1000 for t in theirs if t is not None]

    def against_anchor(value):
        if not anchor:
            return ""
        return ", AisleRiot's dealt cards %.3f s, ratio %.2f" % (
            statistics.median(anchor), statistics.median(anchor) / value)

    print("runs: %d" % runs)
    print("exec to ready: median %.3f s (min %.3f, max %.3f)%s"
          % (statistics.median(times), min(times), max(times),
             against_anchor(statistics.median(times))))
    complete = [r[4] for r in results if r[4] is not None]
    if complete:
        print("exec to the home complete with the server's content: median %.3f s "
              "(min %.3f, max %.3f)%s" % (statistics.median(complete), min(complete),
                                         max(complete), against_anchor(statistics.median(complete))))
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
