#!/usr/bin/env python3
"""Tries each hostile input on the real program and reports its peak memory and longest stall.

    xvfb-run -a -s '-screen 0 1920x1080x24' bench/hostile_inputs.py [--build build/hostile]
        [--runs 2] [--shots DIR] [scenario ...]

The program must read its back end from the environment (an optimised build configured with
-DVORLEN_API_BASE_FROM_ENVIRONMENT=ON); with --configure the script makes one in build/hostile.
For each scenario it starts fake_backend, bench/hostile_server.py in front of it, signs in as a
seeded account (the session stored as a sign-in leaves it when no keychain answers), starts
the program on a fresh home directory, walks to the screen that shows the input, and measures:

- peak resident memory: VmHWM of the program at the end;
- the longest stall of its UI thread, from outside: a _NET_WM_PING is sent to its window every
  10 ms, and a window's answer comes from the UI thread's event loop, so the longest wait for an
  answer is the longest time that thread did not come back to its events;
- what the user saw: a screenshot at the end (with --shots), and whether it still runs.
"""

import argparse
import ctypes
import ctypes.util
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hostile_server as hs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PHONE = "+22220000004"
PASSWORD = "vorlen123"

# ---------------------------------------------------------------------------------------------
# X: pings and a polite close, through libX11 (no module outside the standard library).


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("pad", ctypes.c_long * 24)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Picture:
    """A window's pixels: `rows` of three bytes (R, G, B) a pixel."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def at(self, x, y):
        return self.rows[y][3 * x:3 * x + 3]

    def save(self, path):
        with open(path, "wb") as out:
            out.write(hs.png_of_rows(self.width, self.height,
                                     b"".join(b"\x00" + row for row in self.rows), level=6))


CLIENT_MESSAGE = 33
# A window gone (the program ended) must not end the measuring: X errors are ignored.
_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
    lambda display, error: 0)
STRUCTURE_NOTIFY_MASK = 1 << 17


class X:
    def __init__(self):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_long, ctypes.POINTER(XEvent)]
        self.lib.XPending.argtypes = [ctypes.c_void_p]
        self.lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.lib.XFlush.argtypes = [ctypes.c_void_p]
        self.lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.lib.XSetErrorHandler(_X_ERROR_HANDLER)
        self.lib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.lib.XGetImage.restype = ctypes.POINTER(XImage)
        self.lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.lib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.dpy = self.lib.XOpenDisplay(None)
        if not self.dpy:
            raise RuntimeError("no X display: run under xvfb-run")
        self.root = self.lib.XDefaultRootWindow(self.dpy)
        self.protocols = self.lib.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.ping_atom = self.lib.XInternAtom(self.dpy, b"_NET_WM_PING", 0)
        self.delete_atom = self.lib.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        # The answer to a ping goes to the root window, to whoever listens for its structure.
        self.lib.XSelectInput(self.dpy, self.root, STRUCTURE_NOTIFY_MASK)
        self.lib.XSync(self.dpy, 0)

    def _message(self, window, first, second):
        event = XEvent()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.protocols
        event.client.format = 32
        event.client.l[0] = first
        event.client.l[1] = second
        event.client.l[2] = window
        self.lib.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(event))
        self.lib.XFlush(self.dpy)

    def ping(self, window, stamp):
        self._message(window, self.ping_atom, stamp)

    def close(self, window):
        self._message(window, self.delete_atom, 0)

    def pixels(self, window):
        """The window's pixels (a 24-bit screen, as Xvfb's is), or None when it is gone."""
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = (ctypes.c_uint() for _ in range(4))
        self.lib.XGetGeometry(self.dpy, window, *(ctypes.byref(v) for v in
                                                   (root, x, y, w, h, border, depth)))
        all_planes, z_pixmap = (1 << 64) - 1, 2
        image = self.lib.XGetImage(self.dpy, window, 0, 0, w.value, h.value, all_planes, z_pixmap)
        if not image:
            return None
        im = image.contents
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        rows = []
        for top in range(0, im.height * im.bytes_per_line, im.bytes_per_line):
            line = raw[top:top + im.width * 4]  # B, G, R, unused
            rgb = bytearray(im.width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(bytes(rgb))
        picture = Picture(im.width, im.height, rows)
        self.lib.XDestroyImage(image)
        return picture

    def grab(self, window, path):
        """Writes the window's pixels to `path` as a PNG."""
        picture = self.pixels(window)
        if picture:
            picture.save(path)
        return picture is not None

    def answers(self):
        """The stamps of the pings answered since the last call."""
        out = []
        event = XEvent()
        while self.lib.XPending(self.dpy):
            self.lib.XNextEvent(self.dpy, ctypes.byref(event))
            c = event.client
            if (event.type == CLIENT_MESSAGE and c.message_type == self.protocols
                    and c.l[0] == self.ping_atom):
                out.append(c.l[1])
        return out


class StallMeter:
    """Pings the window every 10 ms, one ping in flight at a time, and keeps each wait."""

    def __init__(self, window):
        self.window = int(window)
        self.waits = []  # (sent at, seconds until answered)
        self.open_since = None
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        x = X()
        stamp = 0
        sent = None
        while not self._stop.is_set():
            now = time.monotonic()
            if sent is None:
                stamp += 1
                sent = now
                self.open_since = now
                x.ping(self.window, stamp)
            for answered in x.answers():
                if answered == stamp and sent is not None:
                    self.waits.append((sent, time.monotonic() - sent))
                    sent = None
                    self.open_since = None
            time.sleep(0.002 if sent is not None else 0.010)

    def stop(self):
        self._stop.set()
        self._thread.join(2)

    def longest(self, since=0.0, until=float("inf")):
        """The longest wait of the pings sent from `since` to `until`."""
        waits = [w for t, w in self.waits if since <= t < until]
        if self.open_since is not None and since <= self.open_since < until:
            waits.append(time.monotonic() - self.open_since)  # still unanswered
        return max(waits) if waits else None

    def unanswered(self):
        """How long the ping in flight has waited; 0 when none waits."""
        since = self.open_since
        return time.monotonic() - since if since is not None else 0.0

    def over(self, seconds, since=0.0):
        return sum(1 for t, w in self.waits if t >= since and w > seconds)


# ---------------------------------------------------------------------------------------------
# The program and its servers.


def fake_backend(build, *options):
    """`options` are more of fake_backend's own, e.g. ("--rounds", "1")."""
    proc = subprocess.Popen([os.path.join(build, "bin", "fake_backend"), "--port", "0",
                             "--ai-delay-ms", "300", "--round-pause-ms", "1500", *options],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    origin = proc.stdout.readline().strip()
    if not origin.startswith("http://127.0.0.1:"):
        proc.kill()
        raise RuntimeError("fake_backend did not start")
    port = int(origin.split(":")[2].split("/")[0])
    return proc, port


def sign_in(port, phone=PHONE):
    """Signs in at the game server as a seeded account; returns (token, player)."""
    request = urllib.request.Request(
        f"http://127.0.0.1:{port}/vorlen/auth/login",
        data=json.dumps({"phone": phone, "password": PASSWORD}).encode(),
        headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        body = json.loads(reply.read())
    return body["token"], body["player"]


def ini_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def signed_in_home(tmp, token, player):
    """A home directory whose settings hold the session a sign-in leaves when no keychain
    answers: the account in the preferences, the token beside it."""
    folder = os.path.join(tmp, "config", "Vorlen", "Vorlen")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "preferences.ini"), "w") as ini:
        ini.write("[General]\n")
        ini.write(f"vorlen.auth.player={ini_text(json.dumps(player, separators=(',', ':')))}\n")
        ini.write(f"vorlen.auth.token={ini_text(token)}\n")
    return tmp


def launch(build, home, api, stderr, bus=None):
    """`bus` is the session bus address the program is given; without one it has none, and the
    stored token is read."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_RUNTIME_DIR=home, VORLEN_API_BASE=api, QT_QPA_PLATFORM="xcb",
               QT_LOGGING_RULES="vorlen.*.info=true")
    if bus:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus
    else:
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)  # no keychain: the stored token is read
    return subprocess.Popen([os.path.join(build, "bin", "vorlen")], env=env,
                            stdout=subprocess.DEVNULL, stderr=stderr)


def wait_ready(proc, err_path, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if proc.poll() is not None:
            return False
        with open(err_path, "rb") as f:
            if b"VORLEN_UI_READY" in f.read():
                return True
        time.sleep(0.01)
    return False


def window_of(pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout.split()
    return out[-1] if out else None


def status_kb(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except FileNotFoundError:
        pass
    return None


def click(window, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1"])


def scroll(window, x, y, times, pace=0.02, button=5):
    """`times` wheel steps (button 5 down, 4 up), one every `pace` seconds."""
    subprocess.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y)])
    if times > 0:
        subprocess.run(["xdotool", "click", "--repeat", str(times), "--delay",
                        str(round(pace * 1000)), str(button)])


def shot(window, path):
    """A PNG of the window as the X server holds it (Xvfb keeps every window's pixels)."""
    X().grab(int(window), path)


def start_program(build, api, token, player, tmp, prepare=None, result=None):
    home = signed_in_home(tmp, token, player)
    if prepare:
        prepare(home)
    err_path = os.path.join(tmp, "stderr")
    err = open(err_path, "wb")
    started = time.monotonic()
    proc = launch(build, home, api, err)
    if not wait_ready(proc, err_path):
        proc.kill()
        raise RuntimeError("the program never showed its first screen")
    if result is not None:
        result["ready_s"] = time.monotonic() - started
    window = None
    ready = time.monotonic()
    while window is None and time.monotonic() - ready < 20:
        window = window_of(proc.pid)
        time.sleep(0.05)
    return proc, window, err_path


# ---------------------------------------------------------------------------------------------
# Where things are in the window the program opens by default (1187x1024, Arabic, right to
# left), as window coordinates.

HOME_WINDOW = (1187, 1024)
TAPS = {
    "leaderboard": (1141, 104),
    "friends": (1141, 216),
    "notifications": (94, 53),
    "online": (515, 222),
    "live": (515, 530),
    "tournaments": (802, 530),
    "quick_match": (606, 141),  # on the online menu
}
LIST_AT = (590, 600)  # the middle of a list screen: where the wheel scrolls it


class Case:
    def __init__(self, name, what, setup, walk=(), watch=8.0, scroll=0, close=False, pace=0.02,
                 to_end=False, exit_limit=120):
        self.name = name
        self.what = what
        self.setup = setup  # (Scenario) -> None: installs the hostile input
        self.walk = walk  # taps (names in TAPS, or (x, y)), each followed by a pause
        self.watch = watch  # seconds to look on after the walk
        self.scroll = scroll  # wheel steps down the list, after the walk
        self.pace = pace  # seconds between two wheel steps
        self.to_end = to_end  # scroll until the list moves no more, then measure its end
        self.close = close  # close the window at the end and time the exit
        self.exit_limit = exit_limit  # seconds the exit is waited for before the program is killed


def reply(path, make):
    def setup(sc):
        sc.replies[path] = make
    return setup


def key_list(upstream, key):
    return (upstream or {}).get(key) or []


def pictures(serve):
    def setup(sc):
        sc.pictures = serve
    return setup


def both(*setups):
    def setup(sc):
        for s in setups:
            s(sc)
    return setup


def leaderboard_with_avatars(count, prefix):
    def make(upstream):
        entries = multiplied_entries(upstream, count)
        for i, e in enumerate(entries):
            e["avatarUrl"] = f"/hostile/{prefix}/{i}"
        return {"entries": entries}
    return make


def multiplied_entries(upstream, count):
    return hs.multiplied(key_list(upstream, "entries"), count, "playerId")


def cached(make):
    """One made picture served for every address."""
    made = []

    def serve(path):
        if not made:
            made.append(make())
        return made[0]
    return serve


def first_seated(change):
    """A frame filter that changes the first seated snapshot with cards in hand."""
    state = {"done": False}

    def filt(frame):
        if (not state["done"] and isinstance(frame, dict) and frame.get("seat", -1) >= 0
                and frame.get("myHand")):
            state["done"] = True
            frame = dict(frame)
            change(frame)
        return [frame]
    return filt


def snapshot_flood(seconds, per_second):
    async def flood(frame, send):
        import asyncio
        end = time.monotonic() + seconds
        batch, pause = (per_second // 100, 0.01) if per_second >= 100 else (1, 1 / per_second)
        try:
            while time.monotonic() < end:
                await send([frame] * batch)
                await asyncio.sleep(pause)
        except ConnectionError:
            pass  # the program gave the connection up, as a flood too far behind should
    return flood


def setup_frames(filt=None, flood=None):
    def setup(sc):
        sc.frame_filter = filt
        sc.flood = flood
    return setup


def padded(frame, size):
    """The frame with an unknown member that makes it `size` bytes: numbers, the costliest to
    parse per byte."""
    out = dict(frame)
    out["pad"] = [7] * (size // 2)
    return out


def home_content(banners=None, news=None, length=None):
    """The home's /content with `banners` banners (one picture for all) or `news` news
    items in place of the server's own; each news `length` letters long when given."""
    def make(upstream):
        out = dict(upstream or {})
        if banners is not None:
            out["banners"] = [{"image": "/hostile/b"}] * banners
        if news is not None:
            body = (lambda i: hs.prose(i, length)) if length else (
                lambda i: "Un court texte de nouvelle.")
            out["news"] = [{"title": f"Nouvelle {i}", "body": body(i)} for i in range(news)]
        return out
    return make


def notifications(count, length=None):
    """`count` notifications, all unread; each body `length` letters long when given, in French
    (even seeds): Arabic letters, escaped in JSON, would take the reply past the 8 MiB the
    program reads of one."""
    def make(upstream):
        items = hs.multiplied(key_list(upstream, "items"), count, "id", hs.NOTIFICATION)
        if length:
            items = [dict(item, body=hs.prose(2 * i, length)) for i, item in enumerate(items)]
        return {"items": items, "unread": count}
    return make


TABLE_WALK = ("online", "quick_match", 6)

CASES = [
    Case("baseline", "nothing hostile: home, then the leaderboard", lambda sc: None,
         walk=("leaderboard",), scroll=20),
    Case("reply_200mb", "a 200 MB leaderboard reply",
         lambda sc: sc.raw_replies.__setitem__("/leaderboard", hs.BigBody(200 * hs.MIB)),
         walk=("leaderboard",), watch=20),
    Case("png_ztxt", "2 MiB PNG, 272 zTXt chunks, as 50 leaderboard avatars",
         both(reply("/leaderboard", leaderboard_with_avatars(50, "z")),
              pictures(cached(hs.ztxt_bomb_png))),
         walk=("leaderboard",), scroll=10, watch=15),
    Case("avatars_2000", "200 avatars of 2000x2000 (15 KB files) on the leaderboard",
         both(reply("/leaderboard", leaderboard_with_avatars(200, "a")),
              pictures(lambda path: hs.big_avatar_png(int(path.rsplit("/", 1)[1])))),
         walk=("leaderboard",), scroll=120, watch=10),
    Case("leaderboard_10k", "10,000 full leaderboard entries, each with an avatar",
         both(reply("/leaderboard", leaderboard_with_avatars(10000, "b")),
              pictures(cached(lambda: hs.png(64, 64)))),
         walk=("leaderboard",), scroll=60, watch=10),
    Case("leaderboard_100k_empty", "100,000 empty leaderboard entries",
         reply("/leaderboard", lambda up: {"entries": [{}] * 100000}),
         walk=("leaderboard",), scroll=60, watch=10),
    Case("friends_20k", "20,000 friends (and 5,000 requests each way)",
         reply("/me/friends", lambda up: {
             "friends": hs.multiplied(key_list(up, "friends"), 20000, "id", hs.FRIEND),
             "incoming": hs.multiplied([], 5000, "id", hs.FRIEND),
             "outgoing": hs.multiplied([], 5000, "id", hs.FRIEND)}),
         walk=("friends",), scroll=60, watch=10),
    Case("notifications_20k", "20,000 notifications", reply("/me/notifications",
                                                            notifications(20000)),
         walk=("notifications",), scroll=60, watch=10),
    Case("live_tables_20k", "20,000 live tables (asked again every 15 s)",
         reply("/tables/live", lambda up: {
             "tables": hs.multiplied(key_list(up, "tables"), 20000, "tableId", hs.LIVE_TABLE)}),
         walk=("live",), scroll=60, watch=35),
    Case("bracket_20k", "a cup bracket of 20,000 matches",
         reply("/me/tournament", lambda up: hs.bracket(20000)),
         walk=("tournaments",), scroll=60, watch=10),
    Case("bracket_20k_registering", "the same bracket while the cup is not played (not drawn)",
         reply("/me/tournament", lambda up: dict(hs.bracket(20000), phase="registering")),
         walk=("tournaments",), watch=30),
    Case("jpeg_scans", "2 MiB progressive JPEG, ~64,500 scans, as 50 avatars; then close",
         both(reply("/leaderboard", leaderboard_with_avatars(50, "j")),
              pictures(cached(lambda: hs.progressive_jpeg(64500, side=96)))),
         walk=("leaderboard",), watch=3, close=True),
    Case("jpeg_canvas", "progressive JPEG 16000x16000 in 0.5 MB, 99 scans, as 50 avatars; then "
         "close", both(reply("/leaderboard", leaderboard_with_avatars(50, "c")),
                       pictures(cached(hs.progressive_jpeg_canvas))),
         walk=("leaderboard",), watch=12, close=True),
    Case("hand_33", "a snapshot with 33 cards in hand",
         setup_frames(first_seated(lambda f: f.__setitem__("myHand", ["SA"] * 33))),
         walk=TABLE_WALK, watch=15),
    Case("hand_counts_100k", "a snapshot with handCounts 100000",
         setup_frames(first_seated(lambda f: f.__setitem__("handCounts", [100000] * 4))),
         walk=TABLE_WALK, watch=15),
    Case("hand_counts_max", "a snapshot with handCounts 2^31-1",
         setup_frames(first_seated(lambda f: f.__setitem__("handCounts", [2**31 - 1] * 4))),
         walk=TABLE_WALK, watch=15),
    Case("snapshot_flood", "the seated snapshot sent 1,000 times a second for 60 s",
         setup_frames(flood=snapshot_flood(60, 1000)), walk=TABLE_WALK, watch=75),
    Case("big_frames", "table frames padded to 1,000,000 bytes, 20 a second for 30 s",
         setup_frames(flood=lambda frame, send: snapshot_flood(30, 20)(padded(frame, 999000),
                                                                         send)),
         walk=TABLE_WALK, watch=40),
]


# ---------------------------------------------------------------------------------------------
# Long names and titles, redirects out of the API, a fresh preferences lock from another machine.

NAME_AND_TITLE_KEYS = {"displayName", "name", "title", "nextTitle", "label", "unit", "tier",
                       "tag", "city", "creatorName", "body"}


def long_texts(*paths):
    def setup(sc):
        for path in paths:
            sc.replies[path] = lambda up: hs.with_long_texts(up or {}, NAME_AND_TITLE_KEYS)
    return setup


def long_seat_names(frame):
    """Every frame with its seats' names 30,000 letters long (four of them, written as JSON
    escapes, stay under the table socket's 1 MiB frame limit)."""
    if isinstance(frame, dict):
        frame = hs.with_long_texts(frame, {"name", "displayName"}, 30000)
    return [frame]


def redirect(path, location):
    def setup(sc):
        sc.redirects = {path: location}
    return setup


def fresh_foreign_lock(home):
    """preferences.ini.lock as a save on another machine writes it, a moment before the start."""
    folder = os.path.join(home, "config", "Vorlen", "Vorlen")
    with open(os.path.join(folder, "preferences.ini.lock"), "w") as lock:
        lock.write("4242\nvorlen\nanother-machine\n0123456789abcdef\nfedcba9876543210\n")


CASES += [
    Case("long_names_home", "100,000 Arabic letters in every name and title of the start-up "
         "replies (stats, honours, content)",
         long_texts("/me/stats", "/honors", "/content"), watch=10),
    Case("long_names_table", "30,000 Arabic letters in the seats' names of every table frame",
         setup_frames(long_seat_names), walk=TABLE_WALK, watch=15),
    Case("redirect_encoded_slash", "/me/stats redirected to /vorlen/..%2F..%2Foutside/x",
         redirect("/me/stats", "/vorlen/..%2F..%2Foutside/x"), watch=5),
    Case("redirect_backslash", "/me/stats redirected to /vorlen/..\\..\\outside/z",
         redirect("/me/stats", "/vorlen/..\\..\\outside/z"), watch=5),
    Case("preferences_lock", "a preferences.ini.lock of another machine, fresh at the start",
         lambda sc: setattr(sc, "prepare_home", fresh_foreign_lock), watch=5, close=True),
]


# Pictures of extreme shape, and home content beyond any real home.
NEWS_CARD = (182, 294)  # the home's news card, under the banners at the top of its side column
CASES += [
    # Not hostile: what 200 rows of avatars cost the window, beside the cases below.
    Case("avatars_small_200", "200 avatars of 64x64 on the leaderboard; then close",
         both(reply("/leaderboard", leaderboard_with_avatars(200, "s")),
              pictures(cached(lambda: hs.png(64, 64)))),
         walk=("leaderboard",), scroll=120, watch=10, close=True),
    Case("avatar_ribbons", "200 avatars of 1,000,000x16 (47 KB PNGs) on the leaderboard; then "
         "close", both(reply("/leaderboard", leaderboard_with_avatars(200, "r")),
                       pictures(cached(lambda: hs.png(1000000, 16)))),
         walk=("leaderboard",), scroll=120, watch=10, close=True),
    Case("avatar_columns", "200 avatars of 16x1,000,000 (47 KB PNGs) on the leaderboard; then "
         "close", both(reply("/leaderboard", leaderboard_with_avatars(200, "k")),
                       pictures(cached(lambda: hs.png(16, 1000000)))),
         walk=("leaderboard",), scroll=120, watch=10, close=True),
    Case("webp_4000", "50 avatars, each a lossless WebP of 4000x4000 in 34 bytes; then close",
         both(reply("/leaderboard", leaderboard_with_avatars(50, "w")),
              pictures(cached(lambda: hs.lossless_webp(4000, 4000)))),
         walk=("leaderboard",), scroll=20, watch=10, close=True),
    Case("banners_100k", "/content with 100,000 banners (2.5 MB); then close",
         both(reply("/content", home_content(banners=100000)),
              pictures(cached(lambda: hs.png(700, 300)))),
         watch=15, close=True),
    Case("news_20k", "/content with 20,000 news items, then a tap on the news card; then close",
         reply("/content", home_content(news=20000)), walk=(NEWS_CARD,), scroll=40, watch=15,
         close=True),
]


# Lists a server can lengthen: a conversation (its poll every 3 s), the store's three lists, the
# VIP plans and the missions, each opened from the home and then the window closed.
STORE_NAV = (1141, 160)
VIP_CARD = (802, 376)
MISSIONS_CARD = (515, 376)
DM_BUTTON = (88, 222)  # the message button of the only friend, on the friends screen
ONLY_FRIEND = dict(hs.FRIEND, id="f-0")


def conversation(count, length=None):
    """`count` messages with the only friend, newest first, of a few lengths (each its own text
    of `length` letters when given)."""
    def text(i):
        if length:
            return hs.prose(count - i, length)
        return f"Message {count - i} : " + "une partie ce soir ? " * (1 + i % 6)

    def make(upstream):
        return {"items": [{"id": f"m{i}", "from": "f-0" if i % 3 else "me", "to": "me",
                           "text": text(i), "createdAt": "2026-12-15T10:00:00Z"}
                          for i in range(count)]}
    return make


def conversation_case(count, length=None):
    name, what = f"dm_{count}", f"a conversation of {count} messages"
    if length:
        name, what = f"{name}x{length}", f"{what} of {length:,} letters each"
    return Case(name, f"{what}, polled every 3 s; then close",
                both(reply("/me/friends", lambda up: {"friends": [ONLY_FRIEND]}),
                     reply("/me/messages/with/f-0", conversation(count, length))),
                walk=("friends", DM_BUTTON), watch=10, close=True)


def store_list_case(name, path, key, count, walk, same="id"):
    """The server's own records of `key` multiplied to `count`, each `same` made its own (the
    missions keep their ids, which the program knows, and take a number beside them)."""
    return Case(f"{name}_{count}", f"{count} {name} at {path}; then close",
                reply(path, lambda up: {key: hs.multiplied(key_list(up, key), count, same)}),
                walk=walk, watch=8, close=True)


LIST_CASES = [conversation_case(n) for n in (500, 2000, 20000)]
LIST_CASES += [conversation_case(50, length) for length in (2000, 4000)]
for _count in (1000, 100000):
    LIST_CASES += [
        store_list_case("tickets", "/store/tickets", "tickets", _count, (STORE_NAV,)),
        store_list_case("packs", "/store/diamond-packs", "packs", _count, (STORE_NAV,)),
        store_list_case("bundles", "/store/gift-bundles", "bundles", _count, (STORE_NAV,)),
        store_list_case("vip_plans", "/store/vip", "plans", _count, (VIP_CARD,)),
        store_list_case("missions", "/me/missions", "missions", _count, (MISSIONS_CARD,),
                        same="seq"),
    ]
CASES += LIST_CASES


# A connection that never ends its header block, and a bloated preferences file.

def endless(path, kind):
    def setup(sc):
        sc.endless = {path: kind}
        sc.timed_path = "/me/friends"  # asked after the walk: how long it waited
    return setup


def bloated_preferences(write):
    """preferences.ini with the session and `write`'s lines after it."""
    def prepare(home):
        with open(os.path.join(home, "config", "Vorlen", "Vorlen", "preferences.ini"), "a") as ini:
            write(ini)
    return lambda sc: setattr(sc, "prepare_home", prepare)


CASES += [
    Case("endless_headers", "/content answers a header block that never ends; then Friends; "
         "then close", endless("/content", "headers"), walk=(4, "friends"), watch=8, close=True),
    Case("endless_continue", "/content answers \"100 Continue\" for ever; then Friends; then "
         "close", endless("/content", "continue"), walk=(4, "friends"), watch=8, close=True),
    Case("preferences_100mb", "preferences.ini with a 100 MB value; then close",
         bloated_preferences(lambda ini: ini.write("big=" + "v" * (100 * hs.MIB) + "\n")),
         watch=5, close=True),
    Case("preferences_1m_keys", "preferences.ini with a million keys; then close",
         bloated_preferences(lambda ini: ini.writelines(f"k{i}=1\n" for i in range(1000000))),
         watch=5, close=True),
]




# The tournaments page with events and registered players beyond any real cup; at every poll one
# event gains a player, as a busy server's answers do. No two events have the same fee, so no
# card's figures read like another's.
def tournament(events=0, players=0):
    answers = [0]

    def event(i):
        fee = 10 + i % 491
        joined = 1 + i % 7 + (answers[0] if i == 0 else 0)
        return {"id": f"e{i}", "title": f"Coupe du soir {i}", "entryFee": fee, "size": 8,
                "players": joined, "pool": fee * joined, "startsInSeconds": 7200 + i,
                "creatorName": "Sidi"}

    def make(upstream):
        answers[0] += 1
        out = dict(upstream or {}, phase="registering")
        out["events"] = [event(i) for i in range(events)]
        out["players"] = [{"name": f"Joueur {i}", "avatar": ""} for i in range(players)]
        return out
    return make


CASES += [
    Case(f"tournaments_{name}", f"/me/tournament with {what}; scrolled, then close",
         reply("/me/tournament", tournament(**lists)), walk=("tournaments",), scroll=60,
         watch=10, close=True)
    for name, what, lists in [
        ("0", "no events (what the screen itself costs)", {"events": 0}),
        ("players_20k", "20,000 registered players", {"players": 20000}),
    ]
]
# The events, the card that creates one and the daily cup's card, scrolled to the end at a
# steady twenty wheel steps a second (and in bursts as fast as the wheel goes): the last card made
# and the blank under it.
CASES += [
    Case(f"tournaments_{events}{name}", f"/me/tournament with {events:,} events; scrolled to "
         f"the end {how}, then close", reply("/me/tournament", tournament(events=events)),
         walk=("tournaments",), pace=pace, to_end=True, watch=5, close=True)
    for events in (30, 100, 200, 500, 1000)
    for name, how, pace in [("", "at twenty wheel steps a second", 0.05),
                            ("_burst", "in bursts of 50 wheel steps", 0.0)]
    if events in (200, 500) or not name
]



# ---------------------------------------------------------------------------------------------
# The end of a list scrolled as far as it goes: the last card the user reaches (its title read
# from the screen by tesseract, where installed) and the rows of background under it.

LIST_SPAN = (56, HOME_WINDOW[1])  # window rows the list screen's list takes, under its top bar
CARD_SPAN = (230, 957)  # window columns of the cards and their shadows
SCROLL_BAR = (212, 224)  # window columns of the list's scroll bar, left of the cards
EVENT_TITLE = re.compile(r"soir\s*(\d+)")


def bare_rows(picture):
    """The list's rows, top to bottom: True for a row of background only across the cards (the
    page's background is a gradient from top to bottom: each row is its own colour, the colour
    at the window's edge)."""
    left, right = CARD_SPAN
    return [picture.rows[y][3 * left:3 * right] == picture.at(8, y) * (right - left)
            for y in range(*LIST_SPAN)]


def scroll_place(picture):
    """What moves as the list scrolls, and nothing else (the cards' countdowns tick): where the
    cards are and the scroll bar's handle."""
    left, right = SCROLL_BAR
    return (tuple(bare_rows(picture)),
            b"".join(row[3 * left:3 * right] for row in picture.rows[slice(*LIST_SPAN)]))


def blank_under(picture):
    """Rows of background from the list's bottom up to the last card's bottom edge."""
    rows = bare_rows(picture)
    return next((i for i, bare in enumerate(reversed(rows)) if not bare), len(rows))


def answering(meter, most=30):
    """Waits until the window answers its pings again (after wheel steps it queued)."""
    end = time.monotonic() + most
    while meter.unanswered() > 0.05 and time.monotonic() < end:
        time.sleep(0.02)
    time.sleep(0.15)


def scroll_to_end(window, meter, pace, most=6000):
    """Wheel steps down (ten at a time at `pace`, or bursts of fifty at once without one) until
    three rounds move nothing, the scroll bar included; returns how many were sent."""
    x, sent, still, before = X(), 0, 0, None
    chunk = 10 if pace else 50
    while sent < most and still < 3:
        scroll(window, *LIST_AT, chunk, pace)
        sent += chunk
        answering(meter)
        picture = x.pixels(int(window))
        now = picture and scroll_place(picture)
        still = still + 1 if now == before else 0
        before = now
    return sent


def last_card(window, meter, shots_path=None):
    """What the end of the list shows: the wheel steps up to the last card, their pixels, the
    blank under the card and the card's title."""
    x = X()
    picture = x.pixels(int(window))
    if shots_path:
        picture.save(shots_path)

    def step_up():
        scroll(window, *LIST_AT, 1, button=4)
        answering(meter)
        return x.pixels(int(window))

    height = LIST_SPAN[1] - LIST_SPAN[0]
    up, blank = 0, blank_under(picture)
    while blank >= height and up < 2000:
        picture = step_up()
        up += 1
        blank = blank_under(picture)
    # Further up until the card shows whole, and the wheel step's pixels on the way.
    seen, more, step = blank, 0, None
    while True:
        rows = bare_rows(picture)
        bottom = len(rows) - blank_under(picture)
        top = next((y + 1 for y in range(bottom - 1, -1, -1) if rows[y]), 0)
        if up and step is None and more:
            step = (seen - blank_under(picture)) // more
        if (top > 0 and (step or not up)) or more == 20:
            break
        picture = step_up()
        more += 1
    card = picture.rows[LIST_SPAN[0] + top:LIST_SPAN[0] + bottom]
    return {"blank_px": seen + up * (step or 0), "steps_up": up, "step_px": step,
            "card_px": bottom - top, "cut": top == 0,
            "card": Picture(picture.width, len(card), card)}


def read_title(card):
    """The event title on the card ("" for a card without one, None without tesseract); read
    once the program has ended, so that tesseract's work weighs on no figure."""
    if not shutil.which("tesseract") or not card.height:
        return None
    with tempfile.NamedTemporaryFile(suffix=".png") as png:
        card.save(png.name)
        text = subprocess.run(["tesseract", png.name, "-", "--psm", "6"], capture_output=True,
                              text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
    found = EVENT_TITLE.search(text)
    return f"Coupe du {found.group(0)}" if found else ""


CREATE_CARD_MOST_PX = 150  # the card that creates an event is one row high; the cup's is 207


def end_text(end):
    """One line on the end of a list scrolled to its end."""
    title = read_title(end["card"])
    if title:
        what = f"\"{title}\""
    elif title is None:
        what = "unread (no tesseract)"
    elif end["cut"]:
        what = "not an event, cut by the list's top"
    else:
        what = ("the create card" if end["card_px"] < CREATE_CARD_MOST_PX else
                "the daily cup's card (the list's end)")
    steps = (f" = {end['steps_up']} wheel steps of {end['step_px']} px up to the card"
             if end["steps_up"] else "")
    return (f"scrolled {end['sent']} wheel steps to the end; last card: {what}, {end['card_px']} "
            f"px high; blank under it: {end['blank_px']} px{steps} (window {HOME_WINDOW[0]}x"
            f"{HOME_WINDOW[1]})")


# Long texts, each its own: the news sheet and the notifications, scrolled; and the honour board,
# asked at every start, with more categories or more players than any week has.
HONOURS_ALL = (69, 393)  # the honour board's "see all" on the home


def honours(categories=1, entries=None):
    """The server's first category made `categories` categories of one player each, or given
    `entries` players."""
    def make(upstream):
        first = key_list(upstream, "categories")[0]
        rows = first["entries"]
        if entries:
            rows = [dict(row, rank=i + 1) for i, row in
                    enumerate(hs.multiplied(rows, entries, "playerId"))]
        elif categories > 1:
            rows = rows[:1]
        return dict(upstream, categories=[dict(first, id=f"{first['id']}-{i}", entries=rows)
                                          for i in range(categories)])
    return make


CASES += [
    Case("news_200x4000", "/content with 200 news of 4,000 letters, the news sheet scrolled; "
         "then close", reply("/content", home_content(news=200, length=4000)),
         walk=(NEWS_CARD,), scroll=600, watch=10, close=True),
    Case("notifications_1500x4000", "1,500 notifications of 4,000 letters, scrolled; then close",
         reply("/me/notifications", notifications(1500, 4000)), walk=("notifications",),
         scroll=600, watch=10, close=True),
    Case("honours_20k_categories", "/honors with 20,000 categories (asked at every start); "
         "then close", reply("/honors", honours(categories=20000)), watch=15, close=True,
         exit_limit=200),
    Case("honours_20k_entries", "/honors with one category of 20,000 players, its \"see all\" "
         "opened and scrolled; then close", reply("/honors", honours(entries=20000)),
         walk=(HONOURS_ALL,), scroll=60, watch=15, close=True, exit_limit=200),
]


def tap(window, step):
    """A tap by name or at (x, y); a number waits that many seconds."""
    if isinstance(step, (int, float)):
        time.sleep(step)
        return
    x, y = TAPS[step] if isinstance(step, str) else step
    click(window, x, y)


def run_case(case, build, shots=None, look=False):
    sc = hs.Scenario()
    case.setup(sc)
    backend, port = fake_backend(build)
    proxy = hs.HostileProxy(port, sc)
    api = f"http://127.0.0.1:{proxy.start()}/vorlen"
    tmp = tempfile.mkdtemp(prefix="hostile-")
    proc = None
    result = {"case": case.name}
    try:
        token, player = sign_in(port)
        proc, window, err_path = start_program(build, api, token, player, tmp,
                                               getattr(sc, "prepare_home", None), result)
        meter = StallMeter(window)
        time.sleep(2.0)  # the home's own start
        result["rss_home_mb"] = (status_kb(proc.pid, "VmRSS") or 0) / 1024
        walk_from = time.monotonic()
        result["walk_from"] = walk_from
        for i, step in enumerate(case.walk):
            tap(window, step)
            time.sleep(2.5)
            if look and shots:
                shot(window, os.path.join(shots, f"{case.name}-step{i}.png"))
        walked = time.monotonic()
        if case.scroll:
            scroll(window, *LIST_AT, case.scroll, case.pace)
        if case.to_end:
            sent = scroll_to_end(window, meter, case.pace)
            result["end"] = dict(last_card(window, meter, shots and os.path.join(
                shots, f"{case.name}-end.png")), sent=sent)
        rss, peak = [], 0
        end = time.monotonic() + case.watch
        while time.monotonic() < end and proc.poll() is None:
            rss.append((status_kb(proc.pid, "VmRSS") or 0) / 1024)
            peak = max(peak, status_kb(proc.pid, "VmHWM") or 0)
            time.sleep(0.25)
        result["alive"] = proc.poll() is None
        result["exit_code"] = proc.poll()
        if shots and result["alive"]:
            shot(window, os.path.join(shots, f"{case.name}.png"))
        result["peak_mb"] = max(peak, status_kb(proc.pid, "VmHWM") or 0) / 1024
        result["rss_end_mb"] = rss[-1] if rss else None
        result["rss_every_s"] = [round(v) for v in rss[::4]]
        result["stall_ms"] = round((meter.longest(walk_from) or 0) * 1000)
        # The walk's own stall: its taps open the screens, before any scrolling.
        result["walk_stall_ms"] = round((meter.longest(walk_from, walked) or 0) * 1000)
        result["stalls_over_1s"] = meter.over(1.0, walk_from)
        result["stalls_over_500ms"] = meter.over(0.5, walk_from)
        # A ping unanswered for seconds at the end: the window is frozen, not slow.
        result["frozen_s"] = meter.unanswered()
        if case.close and result["alive"]:
            closed = time.monotonic()
            X().close(int(window))
            try:
                proc.wait(case.exit_limit)
                result["exit_s"] = time.monotonic() - closed
            except subprocess.TimeoutExpired:
                result["exit_s"] = None
                result["exit_limit"] = case.exit_limit
        meter.stop()
        result["pictures_asked"] = sc.picture_requests
        result["frames_sent"] = sc.frames_sent
        result["largest_game_frame"] = sc.largest_game_frame
        result["token_sent_outside"] = getattr(sc, "token_sent_outside", 0)
        result["asked"] = sum(sc.hits.get(p, 0) for p in list(sc.replies) + list(sc.raw_replies))
        timed = getattr(sc, "timed_path", None)
        if timed:
            asked_at = sc.first_hit.get(timed)
            result["timed_asked_s"] = (asked_at - walk_from) if asked_at else None
        with open(err_path, "rb") as f:
            lines = f.read().decode("utf-8", "replace").splitlines()
        result["log"] = [l for l in lines if not any(w in l for w in (
            "UI_READY", "secret service", "Sfx", "PulseAudio", "vorlen.api:"))][-6:]
    finally:
        end_run(proc, backend, proxy, tmp)
    return result


def end_run(proc, backend, proxy, tmp):
    """Stops the program (when it started), the back end and the proxy; removes the home."""
    if proc and proc.poll() is None:
        proc.kill()
        proc.wait()
    backend.kill()
    backend.wait()
    proxy.stop()
    shutil.rmtree(tmp, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "hostile"))
    parser.add_argument("--configure", action="store_true",
                        help="configure and build the program in --build first")
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--shots", help="a folder for a screenshot of each case's end")
    parser.add_argument("--look", action="store_true", help="a screenshot after each tap too")
    parser.add_argument("--verbose", action="store_true", help="resident memory each second")
    parser.add_argument("cases", nargs="*", help="cases to run (all by default): " +
                        ", ".join(c.name for c in CASES))
    args = parser.parse_args()
    if args.configure:
        subprocess.run(["cmake", "-S", ROOT, "-B", args.build, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_UNITY_BUILD=ON",
                        "-DVORLEN_API_BASE_FROM_ENVIRONMENT=ON", "-DVORLEN_BUILD_TESTS=OFF",
                        "-DVORLEN_BUILD_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", args.build, "-j3", "--target", "vorlen",
                        "fake_backend"], check=True)
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run under xvfb-run -a -s '-screen 0 1920x1080x24'")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    chosen = [c for c in CASES if not args.cases or c.name in args.cases]
    print(f"load: {open('/proc/loadavg').read().strip()}; {os.cpu_count()} cores", flush=True)
    for case in chosen:
        for run in range(args.runs):
            r = run_case(case, args.build, args.shots, args.look)
            exit_text = f", exit {r['exit_s']:.2f} s" if r.get("exit_s") is not None else ""
            if r.get("exit_limit"):
                exit_text = f", NO EXIT within {r['exit_limit']} s (killed)"
            if r["frozen_s"] > 1:
                exit_text = f", FROZEN (a ping unanswered for {r['frozen_s']:.1f} s)" + exit_text
            print(f"{case.name} #{run + 1}: peak {r['peak_mb']:.0f} MB (home "
                  f"{r['rss_home_mb']:.0f}, end {r['rss_end_mb'] or 0:.0f}), longest stall "
                  f"{r['stall_ms']} ms ({r['stalls_over_500ms']} over 0.5 s, "
                  f"{r['stalls_over_1s']} over 1 s; "
                  f"{r['walk_stall_ms']} ms as the walk opened its screens), "
                  f"{'running' if r['alive'] else 'ENDED (%s)' % r['exit_code']}{exit_text}; pictures asked "
                  f"{r['pictures_asked']}, replies asked {r['asked']}, frames sent "
                  f"{r['frames_sent']} (the game's largest {r['largest_game_frame']} B); load "
                  f"{open('/proc/loadavg').read().split()[0]}", flush=True)
            print(f"    first screen after {r.get('ready_s', 0):.2f} s; requests that took the "
                  f"token outside the API: {r['token_sent_outside']}", flush=True)
            if "end" in r:
                if args.shots:
                    r["end"]["card"].save(os.path.join(args.shots, f"{case.name}-card.png"))
                print("    " + end_text(r["end"]), flush=True)
            if "timed_asked_s" in r:
                asked = r["timed_asked_s"]
                print("    the later request " + (f"reached the server {asked:.2f} s after the "
                      "walk began" if asked is not None else "never reached the server"),
                      flush=True)
            if args.verbose:
                print("    resident MB, each second: " + " ".join(map(str, r["rss_every_s"])))
            for line in r["log"]:
                print("    " + line[:200], flush=True)


if __name__ == "__main__":
    main()
