#!/usr/bin/env python3
"""Refuses temporaries of a type with a non-trivial destructor made inside a co_await.

GCC 12 destroys such a temporary twice (or frees what it never built) when the awaited
expression builds it, e.g. `co_await confirm(nav, {"Title", "Text"})` or
`co_await f(Item{name})`: the heap is corrupted in the optimised build while the
sanitizer build may pass. Build the arguments first, then await:

    ConfirmText text{"Title", "Text"};
    auto asked = confirm(nav, std::move(text));
    co_await std::move(asked);

Each translation unit with a co_await is parsed by clang (clang-query) with the flags of
the build's compile_commands.json; every co_await of the project's own code is read from
clang's syntax tree. Written temporaries are refused: braced lists, `T(...)` and `T{...}`,
lambdas that capture such values. An implicit conversion, a value moved or copied into a
by-value parameter, a call's result and the awaited task itself are fine (GCC 12 gets those
right: what it breaks is an aggregate built in the expression, and an aggregate is written).

    scripts/check_co_await.py [--build build/ci] [--jobs N] [--standalone] [files...]
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLANG_QUERY = shutil.which("clang-query-14") or shutil.which("clang-query") or "clang-query"
QUERY = "set output dump\nmatch coawaitExpr(unless(isExpansionInSystemHeader()))\n"
# Nodes that only wrap the awaited value on its way to the awaiter.
WRAPPERS = {
    "MaterializeTemporaryExpr",
    "CXXBindTemporaryExpr",
    "ImplicitCastExpr",
    "ExprWithCleanups",
    "ParenExpr",
}


class Node:
    __slots__ = ("kind", "text", "children", "file", "line")

    def __init__(self, kind, text, file, line):
        self.kind, self.text, self.children = kind, text, []
        self.file, self.line = file, line


LINE = re.compile(r"^((?:[| ] )*)(?:[|`]-)?(\S+)(.*)$")
LOC = re.compile(r"<(?:(?P<file>[^:<>]+):(?P<line>\d+):\d+|line:(?P<rel>\d+):\d+|col:\d+)")


def parse_matches(dump):
    """The CoawaitExpr trees of a clang-query dump."""
    trees = []
    file, line = "?", 0
    stack = []
    for raw in dump.splitlines():
        if raw.startswith("Match #") or raw.startswith("Binding for"):
            stack = []
            continue
        if not raw.strip():
            continue
        m = LINE.match(raw)
        if not m:
            continue
        prefix, kind, rest = m.groups()
        depth = len(prefix) // 2 + (1 if raw[len(prefix):].startswith(("|-", "`-")) else 0)
        if depth == 0 and kind != "CoawaitExpr":
            stack = []
            continue
        loc = LOC.search(rest)
        if loc:
            if loc.group("file"):
                file, line = loc.group("file"), int(loc.group("line"))
            elif loc.group("rel"):
                line = int(loc.group("rel"))
        node = Node(kind, rest, file, line)
        if depth == 0:
            trees.append(node)
            stack = [node]
            continue
        if not stack or depth > len(stack):
            continue
        del stack[depth:]
        stack[-1].children.append(node)
        stack.append(node)
    return trees


def awaited(coawait):
    """The expression written after co_await."""
    node = coawait.children[0] if coawait.children else None
    while node is not None:
        if node.kind in WRAPPERS and node.children:
            node = node.children[-1]
        elif node.kind == "CXXOperatorCallExpr" and "'co_await'" in node.text:
            node = node.children[-1]
        elif (
            node.kind == "CXXMemberCallExpr"
            and node.children
            and node.children[0].kind == "MemberExpr"
            and ".await_transform" in node.children[0].text
        ):
            node = node.children[-1]
        else:
            return node
    return None


def made_by(node):
    """What built a temporary: the node under its implicit casts."""
    while node.kind in {"ImplicitCastExpr", "ParenExpr"} and node.children:
        node = node.children[0]
    return node


def offences(operand):
    """(file, line, what, type) for each temporary written inside the awaited expression."""
    found = []

    def visit(node, parent, top):
        if node.kind == "CoawaitExpr":
            return  # read on its own
        if node.kind == "CXXBindTemporaryExpr" and not top and node.children:
            made = made_by(node.children[0])
            what = None
            if made.kind == "InitListExpr":
                what = "a braced aggregate"
            elif made.kind == "LambdaExpr":
                what = "a lambda whose captures need destroying"
            elif made.kind == "CXXTemporaryObjectExpr" or parent == "CXXFunctionalCastExpr":
                what = "an explicit temporary"
            elif made.kind == "CXXConstructExpr" and made.text.rstrip().endswith((" list",
                                                                                  " list zeroing")):
                what = "a braced temporary"
            if what:
                type_name = re.search(r"'([^']*)'", node.text)
                found.append((node.file, node.line, what, type_name.group(1) if type_name else "?"))
        if node.kind == "LambdaExpr":
            return  # its body runs later, in its own scope
        for child in node.children:
            visit(child, node.kind, top and node.kind in WRAPPERS)

    visit(operand, None, True)
    return found


UNITY_MEMBER = re.compile(r'^#include "([^"]+)"', re.M)


def source_commands(build):
    """The build's compile commands, one per source file: a unity batch's command stands for
    each source it includes."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    expanded = []
    for entry in commands:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if "/Unity/unity_" not in path:
            expanded.append(entry)
            continue
        with open(path, encoding="utf-8") as f:
            members = UNITY_MEMBER.findall(f.read())
        for member in members:
            command = entry["command"].replace(entry["file"], member)
            expanded.append({"directory": entry["directory"], "file": member, "command": command})
    return expanded


def project_sources(commands):
    sources = []
    for entry in commands:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not path.startswith(ROOT + os.sep) or "/build/" in path[len(ROOT):]:
            continue
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                if "co_await" not in f.read():
                    continue
        except OSError:
            continue
        sources.append(path)
    return sorted(set(sources))


def check(source, build):
    # A file outside the build (the check's own cases) is read as plain C++20.
    flags = ["-p", build, source] if build else [source, "--", "-std=c++20"]
    result = subprocess.run(
        [CLANG_QUERY, "--extra-arg=-Wno-everything", "--extra-arg=-Wno-error"] + flags,
        input=QUERY, capture_output=True, text=True, check=False)
    errors = [l for l in result.stderr.splitlines() if " error: " in l]
    if result.returncode != 0 or errors:
        return source, None, result.stderr[-4000:]
    found = []
    for tree in parse_matches(result.stdout):
        operand = awaited(tree)
        if operand is not None:
            found.extend(offences(operand))
    return source, found, None


def expect_marked(files, problems, broken):
    """The check's own test: the reported lines are exactly those marked."""
    marked = set()
    for path in files:
        with open(path, encoding="utf-8") as f:
            for number, text in enumerate(f, 1):
                if "// refused" in text:
                    marked.add((os.path.relpath(path, ROOT), number))
    reported = {(file, line) for file, line, _, _ in problems}
    for file, line in sorted(marked - reported):
        print(f"{file}:{line}: not reported")
    for file, line in sorted(reported - marked):
        print(f"{file}:{line}: reported but allowed")
    for source, error in broken:
        print(f"{source}: clang could not read it:\n{error}")
    ok = not broken and marked == reported
    print(f"co_await check cases: {len(marked)} marked, {len(reported)} reported")
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "ci"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--standalone", action="store_true",
                        help="read the files as C++20 without the build's flags")
    parser.add_argument("--expect-marked", action="store_true",
                        help="pass when exactly the lines marked '// refused' are reported")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="co_await_check.") as database:
        build, commands = None, []
        if not args.standalone:
            # clang-query reads the flags of each file from a database that lists it.
            build, commands = database, source_commands(os.path.abspath(args.build))
            with open(os.path.join(database, "compile_commands.json"), "w") as f:
                json.dump(commands, f)
        files = [os.path.realpath(f) for f in args.files] or project_sources(commands)
        return report(args, build, files)


def report(args, build, files):
    problems, broken = set(), []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for source, found, error in pool.map(lambda s: check(s, build), files):
            if error is not None:
                broken.append((source, error))
                continue
            for file, line, what, type_name in found:
                if file.startswith(ROOT + os.sep):
                    problems.add((os.path.relpath(file, ROOT), line, what, type_name))
    if args.expect_marked:
        return expect_marked(files, problems, broken)
    for source, error in broken:
        print(f"{os.path.relpath(source, ROOT)}: clang could not read it:\n{error}", file=sys.stderr)
    for file, line, what, type_name in sorted(problems):
        print(f"{file}:{line}: {what} ({type_name}) is made inside a co_await; "
              "build it before the await and await a named task")
    print(f"co_await check: {len(files)} files, {len(problems)} temporaries inside a co_await")
    return 1 if problems or broken else 0


if __name__ == "__main__":
    sys.exit(main())
