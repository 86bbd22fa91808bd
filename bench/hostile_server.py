#!/usr/bin/env python3
"""A loopback server that stands in front of the local game server and distorts what it says.

Every request and table socket goes through to fake_backend unchanged, except what a scenario
replaces: a reply (by path), a picture (any path under /hostile/), or the table's frames (a
filter that rewrites, multiplies or floods them). It can also lose answers: a change goes
through and its connection is reset before a byte of the answer, reads are reset before they
reach the server, the table sockets are cut while HTTP goes through, or nothing connects at
all. The hostile inputs are made here at run time, never stored. bench/hostile_inputs.py runs
the real program against it; on its own:

    bench/hostile_server.py UPSTREAM_PORT PORT SCENARIO     # serves until stopped

Only the Python standard library is used. It listens on 127.0.0.1 only.
"""

import asyncio
import functools
import json
import os
import socket
import struct
import sys
import threading
import time
import zlib

MIB = 1024 * 1024


# ---------------------------------------------------------------------------------------------
# Pictures, made at run time.

def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_of_rows(width, height, rows, extra_chunks=(), level=9):
    """An RGB picture of `rows`: each row a filter byte then three bytes a pixel."""
    return (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            b"".join(extra_chunks) + png_chunk(b"IDAT", zlib.compress(rows, level)) +
            png_chunk(b"IEND", b""))


def png(width, height, rgb=(200, 40, 40), extra_chunks=()):
    """A plain-colour RGB picture; its rows compress to almost nothing."""
    row = b"\x00" + bytes(rgb) * width
    return png_of_rows(width, height, row * height, extra_chunks)


def ztxt_bomb_png(total_bytes=2 * MIB, chunks=272):
    """A 1x1 picture carrying `chunks` zTXt chunks that together fill `total_bytes`; each inflates
    about a thousand times over."""
    per_chunk = total_bytes // chunks
    # Zeros deflate at ~1030:1: find how many fit one chunk's share.
    inflated = per_chunk * 1030
    while True:
        body = zlib.compress(b"\0" * inflated, 9)
        if len(body) + 20 <= per_chunk:
            break
        inflated = inflated * 98 // 100
    chunk = png_chunk(b"zTXt", b"Comment\0\0" + body)
    return png(1, 1, extra_chunks=[chunk] * chunks)


def big_avatar_png(index):
    """2000x2000, about 15 KB: each one a different colour, so none is shared."""
    return png(2000, 2000, rgb=((index * 37) % 256, (index * 91) % 256, (index * 53) % 256))


def _jpeg_segment(marker, payload):
    return b"\xff" + bytes([marker]) + struct.pack(">H", len(payload) + 2) + payload


def progressive_jpeg(scans=64500, side=256, size_limit=2 * MIB):
    """A progressive grey JPEG with `scans` scans (as many as fit `size_limit`): one DC scan,
    then refinement scans over the whole picture, each a few bytes, each a full pass to decode."""
    # One Huffman table for both DC (class 0) and AC (class 1): a single code "0" for symbol 0.
    bits = bytes([1] + [0] * 15)
    dht = _jpeg_segment(0xC4, bytes([0x00]) + bits + b"\x00" + bytes([0x10]) + bits + b"\x00")
    dqt = _jpeg_segment(0xDB, b"\x00" + bytes([1] * 64))
    sof2 = _jpeg_segment(0xC2, b"\x08" + struct.pack(">HH", side, side) + b"\x01" + b"\x01\x11\x00")
    blocks = (side // 8) * (side // 8)
    # Each block's DC difference is symbol 0 (one bit "0"); pad with ones.
    dc_bits = blocks
    dc_data = b"\x00" * (dc_bits // 8) + (b"\x00" if dc_bits % 8 else b"")
    first = _jpeg_segment(0xDA, b"\x01\x01\x00" + b"\x00\x00\x00") + dc_data
    # An AC scan 1..63 of the first successive-approximation pass: EOB (symbol 0) for each block,
    # one bit each.
    ac_data = b"\x00" * (blocks // 8 + 1)
    ac = _jpeg_segment(0xDA, b"\x01\x01\x00" + b"\x01\x3f\x00") + ac_data
    head = b"\xff\xd8" + dqt + dht + sof2 + first
    fits = (size_limit - len(head) - 2) // len(ac)
    return head + ac * min(scans, fits) + b"\xff\xd9"


class _Bits:
    """Entropy-coded bits, with a zero byte stuffed after each 0xFF."""

    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, width):
        for i in range(width - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc = self.count = 0

    def done(self):
        if self.count:
            self.put(0xFF, 8 - self.count)  # padded with ones
        return bytes(self.out)


def progressive_jpeg_canvas(side=16000, scans=99):
    """A grey progressive JPEG of side x side (4 million blocks at 16000) in half a megabyte:
    one DC scan, then AC scans made of end-of-band runs of 32767 blocks. Under the scan limit,
    it makes the decoder hold a coefficient for every pixel and walk them all on every scan."""
    bits = bytes([1] + [0] * 15)
    dht = _jpeg_segment(0xC4, b"\x00" + bits + b"\x00" + b"\x10" + bits + b"\xe0")
    dqt = _jpeg_segment(0xDB, b"\x00" + bytes([1] * 64))
    sof2 = _jpeg_segment(0xC2, b"\x08" + struct.pack(">HH", side, side) + b"\x01\x01\x11\x00")
    blocks = ((side + 7) // 8) ** 2
    dc = _Bits()
    for _ in range(blocks // 8):
        dc.out.append(0)  # eight blocks, each the one-bit code of "no difference"
    first = _jpeg_segment(0xDA, b"\x01\x01\x00\x00\x00\x00") + dc.done()
    ac = _Bits()
    for _ in range(blocks // 32767 + 1):
        ac.put(0, 1)  # the code of EOB14...
        ac.put(0x3FFF, 14)  # ...and its run: 16384 + 16383 blocks
    scan = _jpeg_segment(0xDA, b"\x01\x01\x00\x01\x3f\x00") + ac.done()
    return b"\xff\xd8" + dqt + dht + sof2 + first + scan * (scans - 1) + b"\xff\xd9"


def lossless_webp(width, height, argb=(255, 200, 40, 40)):
    """A lossless WebP of one colour in a few dozen bytes whatever its size: each prefix code
    holds one symbol, so that its pixels take no bits at all."""
    bits, count = 0, 0

    def put(value, n):
        nonlocal bits, count
        bits |= (value & ((1 << n) - 1)) << count
        count += n
    put(0x2F, 8)
    put(width - 1, 14)
    put(height - 1, 14)
    put(1, 1)  # alpha
    put(0, 3)  # version
    put(0, 3)  # no transform, no colour cache, no meta prefix codes
    a, r, g, b = argb
    for symbol in (g, r, b, a, 0):  # green, red, blue, alpha, distance
        put(1, 1)  # a simple code of one eight-bit symbol
        put(0, 1)
        put(1, 1)
        put(symbol, 8)
    data = bits.to_bytes((count + 7) // 8, "little")
    if len(data) % 2:
        data += b"\0"
    chunk = b"VP8L" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunk)) + b"WEBP" + chunk


# ---------------------------------------------------------------------------------------------
# Replies.

def multiplied(items, count, key, template=None):
    """`count` copies of the server's own records (or of `template`), each with its own `key`."""
    items = items or ([template] if template else [])
    out = []
    for i in range(count):
        item = dict(items[i % len(items)])
        item[key] = f"{item.get(key, 'x')}-{i}"
        out.append(item)
    return out


FRIEND = {"id": "f", "tag": "FRI001", "displayName": "Ami", "countryCode": "MR", "city": "Atar",
          "avatarUrl": "", "online": True, "vip": False, "unread": 0}
NOTIFICATION = {"id": "n", "kind": "friendRequest", "title": "Demande", "body": "Ami veut jouer",
                "createdAt": "2026-12-15T10:00:00Z", "read": False, "data": {}}
LIVE_TABLE = {"tableId": "t", "tournament": False, "watchers": 3, "usScore": 41, "themScore": 37,
              "players": [{"seat": s, "ai": s % 2 == 1, "name": f"Joueur {s}", "avatar": "",
                           "vip": False} for s in range(4)]}


def bracket(matches):
    """A cup in play whose bracket holds `matches` matches, halving round by round."""
    seat = {"bot": False, "name": "Joueur", "avatar": "", "you": False}
    out, rounds, round_no, left = [], [], 1, matches
    per_round = matches // 2 + 1
    while left > 0:
        n = min(per_round, left)
        rounds.append({"round": round_no, "matches": n, "created": n, "finished": n // 2})
        out += [{"round": round_no, "index": i, "seats": [seat] * 4,
                 "winnerTeam": i % 2 if i < n // 2 else None, "live": i == n // 2}
                for i in range(n)]
        left -= n
        per_round = max(1, per_round // 2)
        round_no += 1
    for m in out:
        if m["winnerTeam"] is None:
            del m["winnerTeam"]
    return {"phase": "playing", "entryFee": 100, "size": 8, "pool": 800, "registered": True,
            "players": [], "bracket": out, "roundsInfo": rounds, "lastChampions": [],
            "events": []}


class BigBody:
    """A reply of `size` bytes that starts like a JSON object and never ends like one; sent in
    pieces, never held whole."""

    def __init__(self, size):
        self.size = size

    def pieces(self):
        head = b'{"players":[' + b" " * (MIB - 12)
        yield head
        sent = len(head)
        filler = b" " * MIB
        while sent < self.size:
            piece = filler[: self.size - sent]
            sent += len(piece)
            yield piece


# ---------------------------------------------------------------------------------------------
# The proxy.

class Scenario:
    """What to distort. `replies` maps an API path (after the base path) to a function of the
    upstream reply's JSON (None when not asked upstream) returning the reply to send instead;
    `pictures` maps a path under /hostile/ to bytes; `frame_filter` takes one table frame (a
    dict) and returns the frames to send instead; `flood` is called once with a send function
    when the first seated snapshot passes."""

    def __init__(self):
        self.replies = {}
        self.raw_replies = {}
        self.pictures = None
        self.frame_filter = None
        self.flood = None
        self.hits = {}
        self.first_hit = {}  # path -> time.monotonic() of its first request
        self.frames_sent = 0
        self.largest_game_frame = 0  # bytes of the largest frame the game server sent
        self.picture_requests = 0
        self.lose_changes = False  # API changes reach the server; their answers are reset
        self.refuse_sockets = False  # table sockets are reset, open or new; HTTP goes through
        self.refuse_reads = False  # API reads are reset before they reach the server
        self.changes = []  # "POST /me/..." for each change that reached the server


def _reset(writer):
    """Ends a connection with a reset (no FIN): what a client sees of a dropped link."""
    sock = writer.get_extra_info("socket")
    if sock is not None:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    writer.transport.abort()


class HostileProxy:
    def __init__(self, upstream_port, scenario, base="/vorlen", port=0):
        self.upstream_port = upstream_port
        self.scenario = scenario
        self.base = base
        self.port = port
        self._loop = None
        self._server = None
        self._ready = threading.Event()
        self._writers = set()
        self._sockets = set()  # the writers of open table sockets

    # -- running in a thread of its own --
    def start(self):
        thread = threading.Thread(target=self._run, daemon=True)
        thread.start()
        self._ready.wait(10)
        return self.port

    def _run(self):
        self._loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self._loop)
        self._server = self._loop.run_until_complete(
            asyncio.start_server(self._client, "127.0.0.1", self.port, limit=16 * MIB))
        self.port = self._server.sockets[0].getsockname()[1]
        self._ready.set()
        self._loop.run_forever()

    def stop(self):
        if self._loop:
            self._loop.call_soon_threadsafe(self._loop.stop)

    def refuse_connections(self):
        """From now on nothing connects: the port is closed and the open connections reset."""
        def refuse():
            self._server.close()
            for writer in list(self._writers):
                _reset(writer)
        done = threading.Event()
        self._loop.call_soon_threadsafe(lambda: (refuse(), done.set()))
        done.wait(10)

    def cut_sockets(self, cut=True):
        """Resets the open table sockets and every new one while `cut`; HTTP goes through."""
        def reset():
            self.scenario.refuse_sockets = cut
            if cut:
                for writer in list(self._sockets):
                    _reset(writer)
        done = threading.Event()
        self._loop.call_soon_threadsafe(lambda: (reset(), done.set()))
        done.wait(10)

    # -- HTTP --
    async def _client(self, reader, writer):
        self._writers.add(writer)
        try:
            while True:
                head = await reader.readuntil(b"\r\n\r\n")
                lines = head.decode("latin-1").split("\r\n")
                method, target, _ = lines[0].split(" ", 2)
                headers = {}
                for line in lines[1:]:
                    if ":" in line:
                        k, v = line.split(":", 1)
                        headers[k.strip().lower()] = v.strip()
                body = b""
                if int(headers.get("content-length", "0") or 0):
                    body = await reader.readexactly(int(headers["content-length"]))
                if headers.get("upgrade", "").lower() == "websocket":
                    if self.scenario.refuse_sockets:
                        _reset(writer)
                    else:
                        await self._socket(head, reader, writer)
                    return
                if not await self._answer(method, target, headers, head, body, writer):
                    return
        except (asyncio.IncompleteReadError, ConnectionError, asyncio.LimitOverrunError):
            pass
        finally:
            self._writers.discard(writer)
            try:
                writer.close()
            except Exception:
                pass

    async def _answer(self, method, target, headers, head, body, writer):
        path = target.split("?", 1)[0]
        rel = path[len(self.base):] if path.startswith(self.base) else path
        sc = self.scenario
        sc.hits[rel] = sc.hits.get(rel, 0) + 1
        sc.first_hit.setdefault(rel, time.monotonic())
        if await _redirect_or_note(sc, method, rel, path, headers, writer):
            return True
        if path.startswith(self.base) and method == "GET" and sc.refuse_reads:
            _reset(writer)
            return False
        if path.startswith(self.base) and method != "GET" and sc.lose_changes:
            await self._upstream(head, body)
            sc.changes.append(f"{method} {rel}")
            _reset(writer)
            return False
        if rel.startswith("/hostile/") or path.startswith("/hostile/"):
            sc.picture_requests += 1
            data = sc.pictures(rel) if sc.pictures else None
            if data is None:
                await self._send(writer, 404, b'{"error":"not_found"}', "application/json")
            else:
                kind = ("image/png" if data[:4] == b"\x89PNG" else
                        "image/webp" if data[8:12] == b"WEBP" else "image/jpeg")
                await self._send(writer, 200, data, kind)
            return True
        if method == "GET" and rel in sc.raw_replies:
            made = sc.raw_replies[rel]
            await self._send_big(writer, made)
            return True
        if method == "GET" and rel in getattr(sc, "endless", {}):
            await _send_endless_head(writer, sc.endless[rel])
            return False
        status, reply_head, reply_body = await self._upstream(head, body)
        if method != "GET":
            sc.changes.append(f"{method} {rel}")
        if method == "GET" and rel in sc.replies:
            try:
                upstream = json.loads(reply_body) if status == 200 else None
            except ValueError:
                upstream = None
            made = sc.replies[rel](upstream)
            await self._send(writer, 200, json.dumps(made).encode(), "application/json")
            return True
        writer.write(reply_head + reply_body)
        await writer.drain()
        return True

    async def _upstream(self, head, body):
        r, w = await asyncio.open_connection("127.0.0.1", self.upstream_port, limit=16 * MIB)
        lines = head.decode("latin-1").split("\r\n")
        kept = [l for l in lines if not l.lower().startswith("connection:") and l]
        w.write(("\r\n".join(kept) + "\r\nConnection: close\r\n\r\n").encode("latin-1") + body)
        await w.drain()
        reply_head = await r.readuntil(b"\r\n\r\n")
        length = None
        out = []
        for line in reply_head.decode("latin-1").split("\r\n"):
            if line.lower().startswith("content-length:"):
                length = int(line.split(":", 1)[1])
            if line and not line.lower().startswith("connection:"):
                out.append(line)
        reply_body = await (r.readexactly(length) if length is not None else r.read())
        w.close()
        status = int(out[0].split(" ")[1])
        if length is None:
            out.append(f"Content-Length: {len(reply_body)}")
        return status, ("\r\n".join(out) + "\r\n\r\n").encode("latin-1"), reply_body

    @staticmethod
    async def _send(writer, status, data, kind):
        writer.write((f"HTTP/1.1 {status} X\r\nContent-Type: {kind}\r\n"
                      f"Content-Length: {len(data)}\r\n\r\n").encode() + data)
        await writer.drain()

    @staticmethod
    async def _send_big(writer, big):
        writer.write((f"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                      f"Content-Length: {big.size}\r\n\r\n").encode())
        for piece in big.pieces():
            writer.write(piece)
            await writer.drain()  # the client hung up: ConnectionError ends the connection

    # -- table sockets --
    async def _socket(self, head, reader, writer):
        up_r, up_w = await asyncio.open_connection("127.0.0.1", self.upstream_port,
                                                   limit=16 * MIB)
        up_w.write(head)
        await up_w.drain()
        answer = await up_r.readuntil(b"\r\n\r\n")
        writer.write(answer)
        await writer.drain()
        self._sockets.add(writer)
        lock = asyncio.Lock()

        async def to_client(frames):
            async with lock:
                for frame in frames:
                    data = json.dumps(frame, separators=(",", ":")).encode()
                    writer.write(_ws_frame(0x1, data))
                    self.scenario.frames_sent += 1
                await writer.drain()

        async def upward():
            try:
                while True:
                    data = await reader.read(65536)
                    if not data:
                        break
                    up_w.write(data)
                    await up_w.drain()
            except ConnectionError:
                pass
            up_w.close()

        async def downward():
            flooding = False
            message = b""
            try:
                while True:
                    fin, opcode, payload = await _ws_read(up_r)
                    if opcode in (0x8, 0x9, 0xA):
                        async with lock:
                            writer.write(_ws_frame(opcode, payload))
                            await writer.drain()
                        if opcode == 0x8:
                            break
                        continue
                    message += payload
                    if not fin:
                        continue
                    text, message = message, b""
                    sc = self.scenario
                    sc.largest_game_frame = max(sc.largest_game_frame, len(text))
                    try:
                        frame = json.loads(text)
                    except ValueError:
                        frame = None
                    frames = [frame] if frame is not None else []
                    if frame is not None and sc.frame_filter:
                        frames = sc.frame_filter(frame)
                    if frame is None:
                        async with lock:
                            writer.write(_ws_frame(0x1, text))
                            await writer.drain()
                    else:
                        await to_client(frames)
                    if (sc.flood and not flooding and isinstance(frame, dict)
                            and frame.get("seat", -1) >= 0 and "myHand" in frame):
                        flooding = True
                        asyncio.ensure_future(sc.flood(frame, to_client))
            except (asyncio.IncompleteReadError, ConnectionError):
                pass
            writer.close()

        try:
            await asyncio.gather(upward(), downward())
        finally:
            self._sockets.discard(writer)


# ---------------------------------------------------------------------------------------------
# Long texts, redirects out of the API (set on a Scenario by bench/hostile_inputs.py's cases of
# long names, redirects and the preferences lock).

ARABIC_LETTERS = "\u0628\u062a\u062b\u062c"  # four letters that join, as names do


def long_text(length=100000):
    return (ARABIC_LETTERS * (length // len(ARABIC_LETTERS) + 1))[:length]


WORDS = (("une", "partie", "ce", "soir", "avec", "les", "amis", "du", "quartier", "qui", "gagne",
          "paie", "le", "thé", "on", "joue", "vite", "et", "bien", "demain"),
         ("لعبة", "الليلة", "مع", "الأصدقاء", "من", "الحيّ", "الذي", "يربح", "يدفع", "الشاي",
          "نلعب", "بسرعة", "وجيدا", "غدا", "في", "البيت", "على", "الطاولة", "هذا", "الأسبوع"))


@functools.lru_cache(maxsize=None)
def prose(seed, length):
    """`length` letters of words, spaced as a long message is, French for even seeds and Arabic
    for odd ones; no two seeds give the same text (each made once: a list's every poll asks
    for them again)."""
    vocabulary = WORDS[seed % 2]
    words, state = [str(seed)], seed + 1
    size = len(words[0])
    while size < length:
        state = (state * 1103515245 + 12345) % 2**31
        words.append(vocabulary[(state >> 16) % len(vocabulary)])
        size += 1 + len(words[-1])
    return " ".join(words)[:length]


def with_long_texts(reply, keys, length=100000):
    """The reply with every text under one of `keys`, at any depth, made `length` letters."""
    if isinstance(reply, dict):
        return {k: long_text(length) if k in keys and isinstance(v, str)
                else with_long_texts(v, keys, length) for k, v in reply.items()}
    if isinstance(reply, list):
        return [with_long_texts(v, keys, length) for v in reply]
    return reply


async def _redirect_or_note(sc, method, rel, path, headers, writer):
    """Answers a redirect the scenario asks for; notes a request that left the API's path with
    the token. True when the request is answered here."""
    if "outside" in path and "authorization" in headers:
        sc.token_sent_outside = getattr(sc, "token_sent_outside", 0) + 1
    redirects = getattr(sc, "redirects", {})
    if method != "GET" or rel not in redirects:
        return False
    writer.write((f"HTTP/1.1 302 Found\r\nLocation: {redirects[rel]}\r\nContent-Type: "
                  f"application/json\r\nContent-Length: 2\r\n\r\n{{}}").encode("latin-1"))
    await writer.drain()
    return True


# ---------------------------------------------------------------------------------------------
# A reply whose header block never ends (set on a Scenario as `endless`: path -> "headers" or
# "continue").

async def _send_endless_head(writer, kind):
    """Header lines, or "100 Continue" replies, for as long as the client reads them."""
    if kind == "continue":
        unit = b"HTTP/1.1 100 Continue\r\n\r\n"
    else:
        writer.write(b"HTTP/1.1 200 OK\r\n")
        unit = b"X-Pad: " + b"a" * 100 + b"\r\n"
    piece = unit * (256 * 1024 // len(unit))
    while True:
        writer.write(piece)
        await writer.drain()  # the client hung up: ConnectionError ends the connection


async def _ws_read(reader):
    b0, b1 = await reader.readexactly(2)
    length = b1 & 0x7F
    if length == 126:
        (length,) = struct.unpack(">H", await reader.readexactly(2))
    elif length == 127:
        (length,) = struct.unpack(">Q", await reader.readexactly(8))
    mask = await reader.readexactly(4) if b1 & 0x80 else None
    payload = await reader.readexactly(length)
    if mask:
        payload = bytes(c ^ mask[i % 4] for i, c in enumerate(payload))
    return bool(b0 & 0x80), b0 & 0x0F, payload


def _ws_frame(opcode, payload):
    n = len(payload)
    if n < 126:
        head = bytes([0x80 | opcode, n])
    elif n < 65536:
        head = bytes([0x80 | opcode, 126]) + struct.pack(">H", n)
    else:
        head = bytes([0x80 | opcode, 127]) + struct.pack(">Q", n)
    return head + payload


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from hostile_inputs import CASES  # noqa: E402

    upstream, port, name = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    scenario = Scenario()
    next(c for c in CASES if c.name == name).setup(scenario)
    proxy = HostileProxy(upstream, scenario, port=port)
    print(f"http://127.0.0.1:{proxy.start()}/vorlen", flush=True)
    while True:
        time.sleep(3600)
