#!/usr/bin/env python3
"""Measures the table in the real program under a virtual X display.

Run it inside Xvfb, e.g.
    xvfb-run -a -s '-screen 0 1920x1080x24' bench/real_window.py startup build/bench/bin 7
    xvfb-run -a -s '-screen 0 1920x1080x24' bench/real_window.py play build/bench/bin 600

The table is measured in the program itself, reached as a user reaches it (home, then a click on
quick play), and in a program of its own that opens straight onto the offline match
(bench/table_window.cpp).

startup: starts the table program N times and reports exec -> first frame painted on screen (ms).
compare: starts the table program and AisleRiot (sol) alternately N times: exec -> window viewable,
         and exec -> first painted (a column of the window's pixels read from the X server is no
         longer one flat colour), measured the same way for both.
floor:   the same for S seconds of bench/frame_floor.cpp, a box crossing the window on the same
         frame clock with nothing else to do: the gaps between its frames are those the window
         system and the machine make, the floor under the table's.
home:    starts the program N times with a guest stored, clicks quick play the moment the home
         is on screen, and reports exec -> home ready, -> first table frame, -> the deal's first
         frame and -> table fully shown, beside AisleRiot's first painted cards in the same runs.
realplay: as play, but in the program reached through the home.
tournaments: the program signed in on the local game server (a build that reads VORLEN_API_BASE,
         see bench/startup_bench.py), its tournaments screen opened from the home and left at
         rest for S seconds: wake-ups (voluntary context switches of all its threads) per second
         between the screen's polls, and its share of a core.
play:    lets the offline match play itself for S seconds with the window at 1920x1080 and
         reports resident memory over time, CPU per animated frame, the gaps between frames (and
         the worst of them with the frames around them), the share of a core while only the turn
         bar drains and the wake-ups while the table rests.
keys:    as play, with a player at the keyboard: a key every 150 ms (right, right, left, enter),
         sent through the X server's test extension; then KPatience (kpat, run under its own
         session bus) playing its own demo (D) for a fifth of the time, its process CPU per
         painted frame (the window's damage reports counted, for the table too) in the same run.
The program writes one line per painted frame to VORLEN_FRAME_LOG (see app/ui/table/frame_log.h),
and one per event that kept its UI thread over 8 ms to VORLEN_LOOP_LOG (see bench/table_window.cpp).
"""

import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def launch(bindir, log, args=(), program="vorlen", loop_log=None, home=None, stderr=None):
    env = dict(os.environ, VORLEN_FRAME_LOG=log, QT_QPA_PLATFORM="xcb")
    if loop_log:
        env["VORLEN_LOOP_LOG"] = loop_log
    if home:
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
    env.pop("QT_LOGGING_RULES", None)
    return subprocess.Popen([os.path.join(bindir, program), *args], env=env,
                            stdout=subprocess.DEVNULL, stderr=stderr or subprocess.DEVNULL)


# Where quick play is on the home, in the window the program opens by default (width, height),
# and in the window made 1920 x 1080 before the click (realplay).
HOME_WINDOW = (1187, 1024)
QUICK_PLAY = (801, 185)
FULL_WINDOW = (1920, 1080)
QUICK_PLAY_FULL = (1272, 170)


def guest_home(tmp):
    """A home directory whose settings open the program on the home screen as a guest."""
    folder = os.path.join(tmp, "config", "Vorlen", "Vorlen")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "preferences.ini"), "w") as ini:
        ini.write("[General]\nguest_mode=true\n")
    return tmp


def window_size(wid):
    out = subprocess.run(["xdotool", "getwindowgeometry", str(wid)], capture_output=True,
                         text=True).stdout
    for line in out.splitlines():
        if "Geometry:" in line:
            w, h = line.split()[-1].split("x")
            return int(w), int(h)
    return None


def open_table(bindir, tmp, log, loop_log=None, args=(), full=False):
    """Starts the program on its home and clicks quick play as soon as the home is on screen;
    with `full`, once the window is 1920 x 1080 and the home laid out again, so that the table
    is laid out once, at that size. Returns the process, the exec time (ms since the epoch) and
    the home's ready time."""
    err = open(os.path.join(tmp, "stderr"), "wb")
    start = time.time_ns() // 1_000_000
    proc = launch(bindir, log, args, loop_log=loop_log, home=guest_home(tmp), stderr=err)
    ready = None
    deadline = time.time() + 30
    while ready is None and time.time() < deadline:
        with open(os.path.join(tmp, "stderr"), "rb") as f:
            if b"VORLEN_UI_READY" in f.read():
                ready = time.time_ns() // 1_000_000 - start
        if ready is None:
            time.sleep(0.002)
    wid = window_id(proc.pid)
    if ready is None or not wid:
        stop(proc)
        raise RuntimeError("the home never came")
    expected, click = (FULL_WINDOW, QUICK_PLAY_FULL) if full else (HOME_WINDOW, QUICK_PLAY)
    if full:
        subprocess.run(["xdotool", "windowmove", wid, "0", "0"])
        subprocess.run(["xdotool", "windowsize", wid, str(FULL_WINDOW[0]), str(FULL_WINDOW[1])])
        time.sleep(1.0)
    if window_size(wid) != expected:
        stop(proc)
        raise RuntimeError(f"the window is {window_size(wid)}, not {expected}: "
                           "the place of quick play must be measured again")
    subprocess.run(["xdotool", "mousemove", "--window", wid, str(click[0]), str(click[1]),
                    "click", "1"])
    return proc, start, ready


def through_home(bindir, runs):
    """exec -> home, -> first table frame, -> the deal's first frame and -> table fully shown,
    beside AisleRiot. A build whose page change faded the pages shows the table whole only once
    the change logged its end ("page end"); one that changes pages at once shows it live from its
    first frame."""
    screen = Screen()
    homes, firsts, deals, shown, theirs = [], [], [], [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "frames.log")
            proc, start, ready = open_table(bindir, tmp, log)
            deadline = time.time() + 20
            while not frames(log, ticks=False) and time.time() < deadline:
                time.sleep(0.005)
            time.sleep(0.6)  # the deal's first frames (and a page change, where there is one)
            rows = frames(log)
            stop(proc)
            table = [r for r in rows if r[3].split()[:1] != ["page"] and r[2] > 0]
            page = [r for r in rows if r[3].split()[:1] == ["page"]]
            if not table:
                continue
            homes.append(ready)
            firsts.append(table[0][0] - start)
            dealt = [r for r in table if "deal" in r[3].split()]
            deals.append(dealt[0][0] - start if dealt else None)
            shown.append(max([table[0][0]] + [r[0] for r in page if r[3] == "page end"]) - start)
            theirs.append(shown_ms(["/usr/games/sol"], dict(os.environ, HOME=tmp), ".", screen)[1])
        change = ""
        if page:
            faded = [r for r in page if r[3] not in ("page end", "page pictured")]
            change = (f"; page change frames {len(faded)} (paint CPU "
                      f"{sum(r[1] for r in faded) / 1000:.1f} ms)")
        print(f"home {homes[-1]} ms, first table frame {firsts[-1]} ms, deal's first frame "
              f"{deals[-1]} ms, table shown {shown[-1]} ms{change}; "
              f"aisleriot painted {theirs[-1]} ms")
    if not homes:
        return
    anchor = [t for t in theirs if t is not None]
    for what, values in (("home", homes), ("first table frame", firsts),
                         ("deal's first frame", [d for d in deals if d is not None]),
                         ("table shown", shown)):
        if not values:
            continue
        line = f"median {what}: {statistics.median(values)} ms"
        if anchor:
            line += (f", aisleriot {statistics.median(anchor)} ms, ratio "
                     f"{statistics.median(anchor) / statistics.median(values):.2f}")
        print(line)


def frames(log, ticks=True):
    """The frame log's rows (time ms, paint µs, pixels, what moved, what took the time);
    without `ticks`, only the frames that painted something."""
    rows = []
    try:
        with open(log) as f:
            for line in f:
                parts = line.split(maxsplit=3)
                if len(parts) == 4 and (ticks or int(parts[2]) > 0):
                    names, _, costs = parts[3].partition(" | ")
                    rows.append((int(parts[0]), int(parts[1]), int(parts[2]), names.strip(),
                                 costs.strip()))
    except FileNotFoundError:
        pass
    return rows


def moving(row):
    """The parts that moved in a frame, without the rebuild it may also show."""
    return [part for part in row[3].split() if part not in ("-", "rebuild")]


def rebuilt(row):
    return "rebuild" in row[3].split()


def long_events(log):
    """The loop log's rows: (start ms, duration ms, what), one per event that ran over 8 ms."""
    try:
        with open(log) as f:
            return [(int(p[0]), int(p[1]) / 1000, " ".join(p[2:])) for p in map(str.split, f)
                    if len(p) >= 4]
    except FileNotFoundError:
        return []


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def thread_wakeups(pid):
    """Voluntary context switches, thread by thread: a thread that goes back to sleep, once for
    each wake-up. Preemptions (other work on a busy machine) are left out."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                counts[task] = next(int(line.split()[1]) for line in f
                                    if line.startswith("voluntary_ctxt_switches"))
        except (FileNotFoundError, StopIteration):
            pass
    return counts


def switches(pid):
    return sum(thread_wakeups(pid).values())


def stop(proc):
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def startup(bindir, runs):
    """exec -> first table frame painted on screen, by the table program that opens on it."""
    results = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "frames.log")
            start = time.time_ns() // 1_000_000
            proc = launch(bindir, log, ["30"], program="table_window")
            deadline = time.time() + 20
            while not frames(log, ticks=False) and time.time() < deadline:
                time.sleep(0.005)
            rows = frames(log, ticks=False)
            time.sleep(1.5)  # let the opening deal run, to count its frames
            dealt = [r for r in frames(log, ticks=False) if "deal" in r[3]]
            stop(proc)
        if rows:
            results.append(rows[0][0] - start)
            print(f"exec -> first painted table: {results[-1]} ms "
                  f"(first paint {rows[0][1] / 1000:.1f} ms CPU); deal frames in 1.5 s: {len(dealt)}")
    if results:
        print(f"median {statistics.median(results)} ms over {len(results)} runs, "
              f"min {min(results)} max {max(results)}")


class Screen:
    """Reads a column of a window's pixels from the X server (libX11 through ctypes)."""

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                    ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                    ("bits_per_pixel", ctypes.c_int)]

    class Attributes(ctypes.Structure):
        _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                    ("height", ctypes.c_int), ("rest", ctypes.c_byte * 256)]

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XGetImage.restype = ctypes.POINTER(Screen.XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        # A window not mapped yet answers BadMatch: ignored, it is asked again.
        self.ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda *_: 0)
        self.x.XSetErrorHandler(self.ignore)
        self.display = self.x.XOpenDisplay(None)

    def painted(self, window):
        """Whether the window's middle column shows more than one colour."""
        attributes = Screen.Attributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return False
        if attributes.width < 2 or attributes.height < 2:
            return False
        image = self.x.XGetImage(self.display, window, attributes.width // 2, 0, 1,
                                 attributes.height, 0xFFFFFFFF, 2)
        if not image:
            return False
        row = image.contents.bytes_per_line
        pixels = {bytes(image.contents.data[y * row:y * row + 3]) for y in range(image.contents.height)}
        self.x.XDestroyImage(image)
        return len(pixels) > 1


def shown_ms(command, env, name, screen):
    """Milliseconds from exec until a window of the program is viewable on the display, and
    until it shows what it painted."""
    start = time.time_ns() // 1_000_000
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = painted = None
    window = None
    deadline = time.time() + 30
    while painted is None and time.time() < deadline:
        if window is None:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid),
                                    "--name", name], capture_output=True, text=True).stdout.split()
            if found:
                seen = time.time_ns() // 1_000_000 - start
                window = int(found[-1])
        if window is not None and screen.painted(window):
            painted = time.time_ns() // 1_000_000 - start
        else:
            time.sleep(0.002)
    stop(proc)
    return seen, painted


def compare(bindir, runs):
    """Vorlen against AisleRiot (sol), alternately, each to its first viewable and painted window."""
    screen = Screen()
    ours, theirs = [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as tmp:
            env = dict(os.environ, VORLEN_FRAME_LOG=os.path.join(tmp, "f.log"),
                       QT_QPA_PLATFORM="xcb", HOME=tmp)
            ours.append(shown_ms([os.path.join(bindir, "table_window"), "30"], env, "Vorlen",
                                 screen))
            theirs.append(shown_ms(["/usr/games/sol"], dict(os.environ, HOME=tmp), ".", screen))
        print(f"viewable / painted: vorlen {ours[-1][0]} / {ours[-1][1]} ms, "
              f"aisleriot {theirs[-1][0]} / {theirs[-1][1]} ms")
    for what, k in (("viewable", 0), ("painted", 1)):
        a = [v[k] for v in ours if v[k] is not None]
        b = [v[k] for v in theirs if v[k] is not None]
        if a and b:
            print(f"median {what}: vorlen {statistics.median(a)} ms, aisleriot "
                  f"{statistics.median(b)} ms, ratio {statistics.median(b) / statistics.median(a):.2f}")


class Pid:
    """A process started by another (KPatience under its session bus), polled by its id."""

    def __init__(self, pid):
        self.pid = pid

    def poll(self):
        return None if os.path.exists(f"/proc/{self.pid}") else 0


def visible_window(*criteria):
    """The last visible window xdotool finds by `criteria` ("--pid", pid or "--class", name)."""
    for _ in range(2000):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", *criteria],
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[-1]
        time.sleep(0.005)
    return None


def window_id(pid):
    return visible_window("--pid", str(pid))


class Keyboard:
    """Presses keys on the display's focused window (libXtst through ctypes)."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.t = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                             ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(None)

    def press(self, name):
        """Presses a key, or a chord such as "Control_L+n" (each key down, then all up)."""
        codes = [self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(key.encode()))
                 for key in name.split("+")]
        for code in codes:
            self.t.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.t.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XFlush(self.display)


class Damage:
    """Counts a window's repaints as the X server reports them (libXdamage through ctypes): one
    report each time the window goes from undamaged to damaged, the damage then cleared."""

    def __init__(self, window):
        self.x = ctypes.CDLL("libX11.so.6")
        self.d = ctypes.CDLL("libXdamage.so.1")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.d.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        self.d.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.d.XDamageCreate.restype = ctypes.c_ulong
        self.d.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                           ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(None)
        base, error = ctypes.c_int(), ctypes.c_int()
        self.d.XDamageQueryExtension(self.display, ctypes.byref(base), ctypes.byref(error))
        self.notify = base.value  # XDamageNotify is the extension's first event
        self.damage = self.d.XDamageCreate(self.display, int(window), 3)  # report non-empty
        self.x.XFlush(self.display)
        self.event = (ctypes.c_long * 24)()
        self.count = 0

    def poll(self):
        """Reads the reports that arrived; returns the count so far."""
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(self.event))
            if ctypes.cast(self.event, ctypes.POINTER(ctypes.c_int))[0] == self.notify:
                self.count += 1
                self.d.XDamageSubtract(self.display, self.damage, 0, 0)
        self.x.XFlush(self.display)
        return self.count


def cpu_per_damaged_frame(samples):
    """Median process CPU (ms) per repaint over the 1 s windows with 30 repaints or more;
    samples are (time ms, cpu s, repaints so far)."""
    per = [(b[1] - a[1]) * 1000 / (b[2] - a[2]) for a, b in zip(samples, samples[1:])
           if b[2] - a[2] >= 30]
    return (statistics.median(per), len(per)) if per else (None, 0)


KEYS = ("Right", "Right", "Left", "Return")


def kpat_demo(seconds):
    """KPatience playing its demo for S seconds at 1920 x 1080: process CPU per repaint."""
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                   XDG_DATA_HOME=os.path.join(tmp, "data"), QT_QPA_PLATFORM="xcb")
        # Without a session bus KPatience ends at start; Debian installs it in /usr/games.
        kpat = shutil.which("kpat") or "/usr/games/kpat"
        session = subprocess.Popen(["dbus-run-session", kpat, "--gametype", "klondike"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid = visible_window("--class", "kpat")
        if not wid:
            stop(session)
            print("kpat: no window")
            return
        proc = Pid(int(subprocess.run(["xdotool", "getwindowpid", wid], capture_output=True,
                                      text=True).stdout))
        subprocess.run(["xdotool", "windowmove", wid, "0", "0"])
        subprocess.run(["xdotool", "windowsize", wid, "1920", "1080"])
        subprocess.run(["xdotool", "windowfocus", "--sync", wid])
        time.sleep(2)
        damage = Damage(wid)
        keyboard = Keyboard()
        samples = []
        start = next_at = time.time()
        # D starts and stops the demo (Game > Demo). It stops with the game, won or stuck: then a
        # new deal (Ctrl+N, Enter to abandon the one on the table) and the demo again.
        keyboard.press("d")
        while time.time() - start < seconds and proc.poll() is None:
            if len(samples) >= 3 and samples[-1][2] == samples[-3][2]:
                for key in ("Control_L+n", "Return", "d"):
                    keyboard.press(key)
                    time.sleep(0.5)
            samples.append((time.time_ns() // 1_000_000, cpu_seconds(proc.pid), damage.poll()))
            next_at += 1.0
            while time.time() < next_at:
                damage.poll()
                time.sleep(0.005)
        rss = rss_mb(proc.pid)
        os.kill(proc.pid, signal.SIGTERM)
        stop(session)
    cpu, windows = cpu_per_damaged_frame(samples)
    if cpu is None:
        print(f"kpat demo: no second with 30 repaints in {len(samples)} s")
    else:
        print(f"kpat demo: process CPU per repaint median {cpu:.2f} ms over {windows} windows, "
              f"RSS at end {rss:.1f} MB")


def play(bindir, seconds, program="table_window", keys=False):
    tmp = tempfile.mkdtemp()
    log = os.path.join(tmp, "frames.log")
    loop_log = os.path.join(tmp, "loop.log")
    if program == "vorlen":
        proc = open_table(bindir, tmp, log, loop_log, full=True)[0]
    else:
        proc = launch(bindir, log, [str(seconds + 30)], program=program, loop_log=loop_log)
    wid = window_id(proc.pid)
    if wid and program != "vorlen":
        subprocess.run(["xdotool", "windowmove", wid, "0", "0"])
        subprocess.run(["xdotool", "windowsize", wid, "1920", "1080"])
    keyboard = damage = None
    if keys and wid:
        subprocess.run(["xdotool", "windowfocus", "--sync", wid])
        keyboard, damage = Keyboard(), Damage(wid)
    samples = []  # (time ms, cpu s, rss MB, switches)
    repaints = []  # (time ms, cpu s, repaints so far)
    start = time.time()
    next_at = start
    pressed = 0
    while time.time() - start < seconds and proc.poll() is None:
        now_ms, cpu = time.time_ns() // 1_000_000, cpu_seconds(proc.pid)
        samples.append((now_ms, cpu, rss_mb(proc.pid), switches(proc.pid)))
        next_at += 1.0
        if not keyboard:
            time.sleep(max(0.0, next_at - time.time()))
            continue
        repaints.append((now_ms, cpu, damage.poll()))
        while time.time() < next_at:
            keyboard.press(KEYS[pressed % len(KEYS)])
            pressed += 1
            step_end = min(next_at, time.time() + 0.15)
            while time.time() < step_end:
                damage.poll()
                time.sleep(0.005)
    stop(proc)
    report(samples, frames(log), long_events(loop_log))
    if keyboard:
        cpu, windows = cpu_per_damaged_frame(repaints)
        print(f"  keys pressed: {pressed}; process CPU per repaint (damage reports, 1 s windows "
              f"with >= 30): " + (f"median {cpu:.2f} ms over {windows} windows" if cpu else "none"))
        kpat_demo(max(30, seconds // 5))


# Where the tournaments card is on the signed-in home in a 1920 x 1080 window.
TOURNAMENTS_FULL = (1272, 386)


def tournaments_at_rest(bindir, seconds):
    """Wake-ups per second of the tournaments screen at rest, between its polls."""
    from startup_bench import GameServer  # noqa: E402  (it reads this module too)
    server = GameServer(os.path.dirname(os.path.abspath(bindir)))
    tmp = tempfile.mkdtemp()
    try:
        server.store_session(tmp)
        env_home = dict(HOME=tmp, XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                        XDG_DATA_HOME=os.path.join(tmp, "data"),
                        XDG_CACHE_HOME=os.path.join(tmp, "cache"))
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", VORLEN_API_BASE=server.base, **env_home)
        proc = subprocess.Popen([os.path.join(bindir, "vorlen")], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid = window_id(proc.pid)
        if not wid:
            stop(proc)
            raise RuntimeError("no window")
        subprocess.run(["xdotool", "windowmove", wid, "0", "0"])
        subprocess.run(["xdotool", "windowsize", wid, str(FULL_WINDOW[0]), str(FULL_WINDOW[1])])
        time.sleep(3)
        subprocess.run(["xdotool", "mousemove", "--window", wid, str(TOURNAMENTS_FULL[0]),
                        str(TOURNAMENTS_FULL[1]), "click", "1"])
        time.sleep(5)  # the first answer
        if os.environ.get("VORLEN_BENCH_SHOT"):
            subprocess.run(["import", "-window", "root", os.environ["VORLEN_BENCH_SHOT"]])
        # Thread by thread: a pool thread that ends takes its count away.
        windows = []
        last, last_cpu = thread_wakeups(proc.pid), cpu_seconds(proc.pid)
        started = time.time()
        for k in range(int(seconds)):
            time.sleep(max(0.0, started + k + 1 - time.time()))
            now = thread_wakeups(proc.pid)
            windows.append(sum(n - last.get(t, 0) for t, n in now.items()))
            last = now
        cpu = cpu_seconds(proc.pid) - last_cpu
        stop(proc)
    finally:
        server.stop()
    # The screen polls every 3 s: two seconds in three have no poll, so the quietest two thirds
    # of the seconds are those between polls.
    quiet = sorted(windows)[:max(1, 2 * len(windows) // 3)]
    print(f"{len(windows)} s on the tournaments screen: {sum(windows) / len(windows):.1f} "
          f"wake-ups/s in all, {statistics.mean(quiet):.1f}/s in the seconds between polls "
          f"(each second: {' '.join(str(w) for w in windows)}); {100 * cpu / seconds:.2f} % of "
          f"a core")


def events_between(events, begin, end):
    return [e for e in events if begin - 1 <= e[0] < end]


def report(samples, rows, events):
    if not samples:
        print("the program ended before its window was sampled (did the display start?)")
        return
    painted = sum(1 for r in rows if r[2] > 0)
    print(f"samples {len(samples)}, frames {painted}, ticks with nothing to repaint "
          f"{len(rows) - painted}")
    for at in (5, 60, 120, 300, 600):
        if at < len(samples):
            print(f"  RSS at {at:4d} s: {samples[at][2]:6.1f} MB")
    print(f"  RSS at end ({len(samples) - 1} s): {samples[-1][2]:.1f} MB, "
          f"peak {max(s[2] for s in samples):.1f} MB")
    paints = [r[1] / 1000 for r in rows if moving(r) and r[2] > 0]
    if paints:
        paints.sort()
        print(f"  paint CPU per animated frame: median {statistics.median(paints):.2f} ms, "
              f"p95 {paints[int(0.95 * (len(paints) - 1))]:.2f} ms")
    # The frames whose own work passed 8 ms, the costliest first.
    heavy = sorted((r for r in rows if r[1] > 8000), key=lambda r: -r[1])
    print(f"  frames whose paint passed 8 ms: {len(heavy)} of {painted}")
    for row in heavy[:8]:
        print(f"    {row[0] - rows[0][0]:7d} ms  {row[1] / 1000:6.2f} ms CPU  {row[2]:8d} px  "
              f"{row[3]}  [{row[4]}]")
    # Which parts of the table took the time of the frames over 4 ms, in all.
    parts = {}
    for row in rows:
        if row[1] > 4000:
            for cost in row[4].split():
                name, _, micros = cost.partition("=")
                parts.setdefault(name, []).append(int(micros) / 1000)
    if parts:
        print("  in frames over 4 ms: " + ", ".join(
            f"{name} {len(v)}x max {max(v):.1f} ms" for name, v in
            sorted(parts.items(), key=lambda kv: -max(kv[1]))))
    rebuilds = [r for r in rows if rebuilt(r)]
    if rebuilds:
        print(f"  frames showing a rebuild: {len(rebuilds)}, paint CPU median "
              f"{statistics.median(r[1] for r in rebuilds) / 1000:.2f} ms, painted "
              f"{statistics.median(r[2] for r in rebuilds):.0f} px median")
    gaps = [(b[0] - a[0], i) for i, (a, b) in enumerate(zip(rows, rows[1:])) if moving(a)]
    if gaps:
        gaps.sort()
        print(f"  gap between animated frames: median {statistics.median(g for g, _ in gaps)} ms, "
              f"p99 {gaps[int(0.99 * (len(gaps) - 1))][0]} ms, worst {gaps[-1][0]} ms")
        # What was painted around the worst gaps: time, paint CPU, painted pixels, what moved.
        for gap, i in reversed(gaps[-3:]):
            print(f"  gap of {gap} ms after:")
            for row in rows[max(0, i - 1):i + 2]:
                print(f"    {row[0] - rows[0][0]:7d} ms  {row[1] / 1000:6.2f} ms CPU  "
                      f"{row[2]:8d} px  {row[3]}")
            for at, ms, what in events_between(events, rows[i][0], rows[i + 1][0]):
                print(f"    {at - rows[0][0]:7d} ms  UI thread busy {ms:.1f} ms: {what}")
        # A gap with no long event on the UI thread (logged by table_window only) and no long
        # paint of the frame that ends it was spent waiting, not working.
        late = [(g, i) for g, i in gaps if g > 20]
        busy_late = sum(1 for _, i in late if rows[i + 1][1] > 8000
                        or events_between(events, rows[i][0], rows[i + 1][0]))
        print(f"  gaps over 20 ms: {len(late)}, {busy_late} with the UI thread busy over 8 ms")
    busy, turn, rest = [], [], []
    for a, b in zip(samples, samples[1:]):
        inside = [r for r in rows if a[0] <= r[0] < b[0] and r[2] > 0]
        secs = (b[0] - a[0]) / 1000
        cpu = (b[1] - a[1]) / secs
        wakes = (b[3] - a[3]) / secs
        if len(inside) >= 30:
            busy.append((b[1] - a[1]) * 1000 / len(inside))
            if all(moving(r) == ["turnbar"] for r in inside):
                turn.append((cpu, len(inside) / secs, wakes))
        elif not inside:
            rest.append((cpu, wakes))
    if busy:
        print(f"  process CPU per animated frame (1 s windows with >= 30 frames): "
              f"median {statistics.median(busy):.2f} ms over {len(busy)} windows")
    if turn:
        print(f"  while only the turn bar drains: {100 * statistics.median(t[0] for t in turn):.1f} % "
              f"of a core, {statistics.median(t[1] for t in turn):.0f} frames/s, "
              f"{statistics.median(t[2] for t in turn):.0f} context switches/s "
              f"({len(turn)} windows)")
    if rest:
        print(f"  while nothing moves: {100 * statistics.median(r[0] for r in rest):.1f} % of a core, "
              f"{statistics.median(r[1] for r in rest):.0f} context switches/s ({len(rest)} windows)")


if __name__ == "__main__":
    mode, bindir, amount = sys.argv[1], sys.argv[2], int(sys.argv[3])
    if mode == "startup":
        startup(bindir, amount)
    elif mode == "compare":
        compare(bindir, amount)
    elif mode == "floor":
        play(bindir, amount, program="frame_floor")
    elif mode == "home":
        through_home(bindir, amount)
    elif mode == "realplay":
        play(bindir, amount, program="vorlen")
    elif mode == "tournaments":
        tournaments_at_rest(bindir, amount)
    elif mode == "keys":
        play(bindir, amount, keys=True)
    else:
        play(bindir, amount)
