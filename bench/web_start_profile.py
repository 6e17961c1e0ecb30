#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where Qt's start on the web page goes: Chromium's sampling profiler over warm loads of a page built with
emcc's --profiling-funcs (so that the profile names Qt's functions), and the time under main() and under
the animation frame that paints the window first, as an indented tree, milliseconds per load.

Served and loaded as bench/web_first_frame.py loads a warm page (its worker in place). The profiler's own
cost makes every figure larger than in a load without it: read them as shares.

Usage: web_start_profile.py [--runs N] [--depth D] [--min MS] PAGE_FOLDER
"""

import argparse
import collections
import time

import web_first_frame

ROOTS = {"main", "QWasmCompositor::requestUpdate()::$_0::__invoke(double, void*)"}
GLUE = {"wasm-to-js", "js-to-wasm"}  # the calls between the .wasm and the page's scripts, left out of the tree


def name(node):
    frame = node["callFrame"]
    return frame["functionName"] or "(anonymous %s:%d)" % (frame["url"].rsplit("/", 1)[-1], frame["lineNumber"])


def profile(tools, url):
    """One load under the profiler: its nodes by id, and each node's own time in microseconds."""
    tools.send("Page.navigate", {"url": "about:blank"})
    time.sleep(0.5)
    tools.send("Profiler.enable")
    tools.send("Profiler.setSamplingInterval", {"interval": 100})
    tools.send("Profiler.start")
    tools.send("Page.navigate", {"url": url})
    time.sleep(2)
    result = tools.send("Profiler.stop")["profile"]
    own = collections.Counter()
    for sample, delta in zip(result["samples"], result["timeDeltas"][1:] + [0]):
        own[sample] += delta
    return {node["id"]: node for node in result["nodes"]}, own


def add_tree(totals, nodes, own, depth):
    """Adds each root's subtree, by the path of names that leads to each node, to totals."""
    memo = {}

    def total(node_id):
        if node_id not in memo:
            memo[node_id] = own[node_id] + sum(total(child) for child in nodes[node_id].get("children", []))
        return memo[node_id]

    def walk(node_id, path):
        node_name = name(nodes[node_id])
        if node_name not in GLUE and not node_name.startswith("invoke_"):
            path = path + (node_name,)
            totals[path] += total(node_id)
        if len(path) < depth:
            for child in nodes[node_id].get("children", []):
                walk(child, path)

    for node_id, node in nodes.items():
        if name(node) in ROOTS:
            walk(node_id, ())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--depth", type=int, default=6)
    parser.add_argument("--min", type=float, default=2.0, help="leave out what takes less, in ms per load")
    parser.add_argument("folder", help="a page built with --profiling-funcs, with its .br files")
    args = parser.parse_args()
    server = web_first_frame.serve(args.folder)
    visitor = web_first_frame.Visitor("http://127.0.0.1:%d/" % server.server_address[1], None, True, True)
    visitor.open()
    totals = collections.Counter()
    try:
        visitor.settle()
        for _ in range(args.runs):
            add_tree(totals, *profile(visitor.tools, visitor.url), args.depth)
    finally:
        visitor.close()
    for path in sorted(totals):
        milliseconds = totals[path] / 1000 / args.runs
        if milliseconds >= args.min:
            print("%7.1f %s%s" % (milliseconds, "  " * (len(path) - 1), path[-1][:100]))


if __name__ == "__main__":
    main()
