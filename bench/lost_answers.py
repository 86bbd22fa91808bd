#!/usr/bin/env python3
"""Runs the real program through changes whose answers are lost, and shows what it says.

    xvfb-run -a -s '-screen 0 1920x1080x24' bench/lost_answers.py [--build build/hostile]
        [--shots /tmp/shots/lost] [case ...]

The program must read its back end from the environment (bench/hostile_inputs.py --configure
makes such a build in build/hostile). Each case starts fake_backend, bench/hostile_server.py in
front of it and the program signed in as a seeded account, walks to a screen and makes one
change three times over: answered; with its answer lost (the connection reset after the server
acted) and the reads that follow refused; then with the reads let through again. The store
cases also press a purchase with every connection refused, and wait with its answer lost and
the reads refused until the program's own reads are spent, then press its retry; a friends case
refuses every connection before a friends change. The last two cut the table socket of a quick
match (one round, played to its end for the away seat) and let it through once the match is
rated, to show the result the program comes back to. At each state it takes a screenshot of the
window (grabbed through libX11, no ImageMagick) and prints what the server holds (rating,
balance, pass, friends) and every change that reached it, so that a purchase made twice would
show.

Only the Python standard library, xdotool and Xvfb are used.
"""

import argparse
import json
import os
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hostile_inputs as hi  # noqa: E402
import hostile_server as hs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# ---------------------------------------------------------------------------------------------
# The server as it is, asked directly (not through the proxy).

def read(port, token, path):
    request = urllib.request.Request(f"http://127.0.0.1:{port}/vorlen{path}",
                                     headers={"Authorization": f"Bearer {token}"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        return json.loads(reply.read())


def server_state(port, token):
    wallet = read(port, token, "/me/wallet")
    limit = read(port, token, "/me/play-limit")
    friends = read(port, token, "/me/friends")
    return {"rating": read(port, token, "/me/stats").get("rating"),
            "diamonds": wallet.get("diamonds"), "canPlay": limit.get("canPlay"),
            "passUntil": limit.get("passUntil"), "trialAvailable": limit.get("trialAvailable"),
            "friends": sorted(f.get("id") for f in friends.get("friends", [])),
            "incoming": sorted(f.get("id") for f in friends.get("incoming", []))}


# ---------------------------------------------------------------------------------------------
# Cases: taps at window coordinates of the default window (1187x1024), French or Arabic.

class Case:
    def __init__(self, name, phone, steps, french=True, replies=None, backend=()):
        self.name = name
        self.phone = phone
        self.steps = steps
        self.french = french
        self.replies = replies or {}  # path -> rewrite of the upstream reply, as in Scenario
        self.backend = backend  # more of fake_backend's options


# Steps: ("tap", x, y), ("wait", s), ("shot", name), ("lose",) changes' answers lost and reads
# refused, ("reads",) reads let through again, ("read", path) waits for a read of `path` to
# reach the server after that, ("refuse",) nothing connects, ("cut_table",) the table socket
# reset and refused, ("table_back",) let through again, ("rated",) waits for the account's rating
# to change (its match over), ("state", label).

def answered(tap):
    return [("tap",) + tap, ("wait", 1.2), ("shot", "1_answered"), ("state", "answered"),
            ("wait", 4.5)]


def lost_then_read(tap, read_back):
    """The change with its answer lost and the reads refused; pressed again; then the reads
    let through, and what the program says once it has read `read_back` on its own."""
    return [("lose",), ("tap",) + tap, ("wait", 1.5), ("shot", "2_unknown_not_checked"),
            ("state", "answer lost, read refused"),
            ("tap",) + tap, ("wait", 0.5), ("shot", "3_pressed_again"),
            ("state", "pressed again while unknown"),
            ("reads",), ("read", read_back), ("wait", 0.8), ("shot", "4_read_back"),
            ("state", "read back")]


def refused(tap):
    """Nothing connects any more when the change is pressed: it never left."""
    return [("refuse",), ("tap",) + tap, ("wait", 1.0), ("shot", "2_connection_refused"),
            ("state", "connection refused")]


# The reads the program makes on its own after a change of unknown outcome come at 0, 2, 7, 19
# and 49 s after the press; then it waits for the user.
READS_SPENT_S = 56


def reads_spent(tap, retry):
    """The change with its answer lost and every read refused until the program's own reads are
    spent; then the reads let through and its retry pressed."""
    return [("lose",), ("tap",) + tap, ("wait", READS_SPENT_S), ("shot", "2_reads_spent"),
            ("state", "answer lost, reads spent"),
            ("reads",), ("tap",) + retry, ("read", "/me/wallet"), ("wait", 0.8),
            ("shot", "3_retried"), ("state", "retried")]


# The match is played for the away seat at the server's turn limit (20 s a turn), so a match of
# one round ends within a few minutes.
MATCH_OVER_S = 900


def away_at_the_end(online, quick):
    """A quick match whose table socket is cut once it is under way, and let through again only
    once the match is over and rated: the program comes back to its result."""
    return [("tap",) + online, ("wait", 2.5), ("tap",) + quick, ("wait", 8),
            ("shot", "1_playing"), ("cut_table",), ("wait", 3), ("shot", "2_reconnecting"),
            ("rated",), ("wait", 1), ("shot", "3_over_while_away"),
            ("state", "match over while away"), ("table_back",), ("wait", 6),
            ("shot", "4_result"), ("state", "back at the table")]


def mirrored(x, y):
    return (hi.HOME_WINDOW[0] - x, y)


def day_used(upstream):
    """The play allowance as the program reads it, with the free day taken and, until a pass is
    bought, the day's games used: the offer sells the day pass. The pass is the server's own."""
    allowance = dict(upstream or {}, trialAvailable=False)
    if not allowance.get("passUntil"):
        allowance.update(canPlay=False, used=allowance.get("limit", 5), remaining=0)
    return allowance


STORE_FR, STORE_AR = (106, 161), (1141, 161)
BUY_HOUR = (859, 216)
# Once a pass is active a line above the passes says so: French on one line, Arabic on two.
BUY_HOUR_FR, BUY_HOUR_AR = (859, 264), (328, 286)
ONLINE_FR = (671, 187)
CLAIM_FREE_DAY, BUY_DAY_PASS = (697, 597), (716, 585)
STORE_RETRY = (593, 618)
FRIENDS_FR = (91, 217)
ACCEPT_FR = (1103, 196)
ONLINE_AR, QUICK_MATCH_AR = hi.TAPS["online"], hi.TAPS["quick_match"]

CASES = [
    Case("store", "+22220000001", [("tap",) + STORE_FR, ("wait", 2.5)] + answered(BUY_HOUR) +
         lost_then_read(BUY_HOUR_FR, "/me/wallet")),
    Case("store_ar", "+22220000001", [("tap",) + STORE_AR, ("wait", 2.5)] +
         answered(mirrored(*BUY_HOUR)) + lost_then_read(BUY_HOUR_AR, "/me/wallet"),
         french=False),
    Case("store_refused", "+22220000001", [("tap",) + STORE_FR, ("wait", 2.5)] +
         refused(BUY_HOUR)),
    Case("store_refused_ar", "+22220000001", [("tap",) + STORE_AR, ("wait", 2.5)] +
         refused(mirrored(*BUY_HOUR)), french=False),
    Case("store_spent", "+22220000001", [("tap",) + STORE_FR, ("wait", 2.5)] +
         reads_spent(BUY_HOUR, STORE_RETRY)),
    Case("store_spent_ar", "+22220000001", [("tap",) + STORE_AR, ("wait", 2.5)] +
         reads_spent(mirrored(*BUY_HOUR), STORE_RETRY), french=False),
    Case("free_day_answered", "+22220000007", [("tap",) + ONLINE_FR, ("wait", 2.5)] +
         answered(CLAIM_FREE_DAY)),
    Case("free_day", "+22220000007", [("tap",) + ONLINE_FR, ("wait", 2.5)] +
         lost_then_read(CLAIM_FREE_DAY, "/me/play-limit")),
    Case("day_pass_answered", "+22220000008", [("tap",) + ONLINE_FR, ("wait", 2.5),
                                               ("shot", "0_offer")] + answered(BUY_DAY_PASS),
         replies={"/me/play-limit": day_used}),
    Case("day_pass", "+22220000008", [("tap",) + ONLINE_FR, ("wait", 2.5)] +
         lost_then_read(BUY_DAY_PASS, "/me/play-limit"),
         replies={"/me/play-limit": day_used}),
    Case("friends_answered", "+22220000001", [("tap",) + FRIENDS_FR, ("wait", 2.5)] +
         answered(ACCEPT_FR)),
    Case("friends", "+22220000001", [("tap",) + FRIENDS_FR, ("wait", 2.5)] +
         lost_then_read(ACCEPT_FR, "/me/friends")),
    Case("friends_refused", "+22220000001", [("tap",) + FRIENDS_FR, ("wait", 2.5), ("refuse",),
                                             ("tap",) + ACCEPT_FR, ("wait", 1.5),
                                             ("shot", "2_connection_refused"),
                                             ("state", "connection refused")]),
    Case("away_at_the_end", "+22220000001",
         away_at_the_end(ONLINE_FR, mirrored(*QUICK_MATCH_AR)), backend=("--rounds", "1")),
    Case("away_at_the_end_ar", "+22220000001", away_at_the_end(ONLINE_AR, QUICK_MATCH_AR),
         french=False, backend=("--rounds", "1")),
]


def run_case(case, build, shots):
    sc = hs.Scenario()
    sc.replies.update(case.replies)
    backend, port = hi.fake_backend(build, *case.backend)
    proxy = hs.HostileProxy(port, sc)
    api = f"http://127.0.0.1:{proxy.start()}/vorlen"
    tmp = tempfile.mkdtemp(prefix="lost-")
    proc = None
    try:
        token, player = hi.sign_in(port, case.phone)

        def prepare_home(home):
            if case.french:
                ini = os.path.join(home, "config", "Vorlen", "Vorlen", "preferences.ini")
                with open(ini, "a") as f:
                    f.write("locale=fr\n")

        proc, window, err_path = hi.start_program(build, api, token, player, tmp, prepare_home)
        time.sleep(2.5)
        start = server_state(port, token)
        print(f"{case.name}: start {start}", flush=True)
        for step in case.steps:
            kind = step[0]
            if kind == "tap":
                hi.click(window, step[1], step[2])
                time.sleep(0.1)
            elif kind == "wait":
                time.sleep(step[1])
            elif kind == "shot" and shots:
                hi.shot(window, os.path.join(shots, f"{case.name}_{step[1]}.png"))
            elif kind == "lose":
                sc.lose_changes = sc.refuse_reads = True
            elif kind == "reads":
                sc.refuse_reads = False
                reads_from = dict(sc.hits)
            elif kind == "read":
                deadline = time.monotonic() + 60
                while (sc.hits.get(step[1], 0) <= reads_from.get(step[1], 0)
                       and time.monotonic() < deadline):
                    time.sleep(0.05)
            elif kind == "refuse":
                proxy.refuse_connections()
            elif kind in ("cut_table", "table_back"):
                proxy.cut_sockets(kind == "cut_table")
            elif kind == "rated":
                deadline = time.monotonic() + MATCH_OVER_S
                while (read(port, token, "/me/stats").get("rating") == start["rating"]
                       and time.monotonic() < deadline):
                    time.sleep(1)
            elif kind == "state":
                changes = [c for c in sc.changes if "device-token" not in c]
                print(f"    {step[1]}: server {server_state(port, token)}; changes that reached "
                      f"it: {changes}", flush=True)
        if proc.poll() is not None:
            print(f"    the program ENDED ({proc.returncode})", flush=True)
    finally:
        hi.end_run(proc, backend, proxy, tmp)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "hostile"))
    parser.add_argument("--shots", help="a folder for the screenshots")
    parser.add_argument("cases", nargs="*", help="cases to run (all by default): " +
                        ", ".join(c.name for c in CASES))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run under xvfb-run -a -s '-screen 0 1920x1080x24'")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    for case in CASES:
        if not args.cases or case.name in args.cases:
            run_case(case, args.build, args.shots)


if __name__ == "__main__":
    main()
