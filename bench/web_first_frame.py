#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page's first frame, cold and warm, side by side with a hand-written HTML page of the same layout
(bench/web/index.html), and prints the figures as a Markdown table.

Served from 127.0.0.1 the way a host serves the page (the build's .br files with Content-Encoding, .wasm as
application/wasm), on the loopback and shaped to 20 Mbit/s with a 40 ms round trip (DevTools network
emulation). A cold load is a new headless Chromium with a new profile; a warm one is a later load in the same
browser, once a first load has put the page's service worker in place. The first frame is the time from
navigation start to the last of Chromium's trace screenshots that changes the screen; the loads alternate
between the pages. For the web page it also reads where the time went: the page itself in (the navigation's
responseEnd: the network's or the worker's answer), the .wasm in (Resource Timing), and the program started
(the page's mark when the runtime has taken the compiled .wasm). The window is the page's own HTML, drawn
before the program has started; the field shows the program's pixels once a button has been pressed.

Then, for each web page, the time from a tap on the set-up button to the screen showing the new field: the
tap, as the page's main thread takes it at the touch's end, to the commit of the frame that holds the field
the click drew (the page's work done), and to the first of the trace's screenshots after the click (the frame
shown), over several taps on the loopback.

Usage: web_first_frame.py [--runs N] PAGE_FOLDER [PAGE_FOLDER...]

Several folders (builds of the page from different commits, say) are measured side by side, in turn.
"""

import argparse
import functools
import hashlib
import http.server
import json
import os
import shutil
import statistics
import sys
import threading
import time
import urllib.request

import websocket

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".svg": "image/svg+xml", ".png": "image/png", ".webmanifest": "application/manifest+json"}
NETWORKS = {"localhost": None,
            "20 Mbit/s, 40 ms": {"offline": False, "latency": 40, "downloadThroughput": 20e6 / 8,
                                 "uploadThroughput": 20e6 / 8}}
SETTLE = 1.5  # seconds after the load in which the screen must not change again


class IncompleteTrace(RuntimeError):
    pass


class Host(http.server.BaseHTTPRequestHandler):
    """Serves a folder as a static host does: the precompressed .br beside a file when the browser takes
    brotli, and an ETag, with which a browser asks again whether a file it has changed (web.md's hosting).
    Over HTTP/1.1: Chromium takes an ETag for a validator from 1.1 on only."""

    protocol_version = "HTTP/1.1"

    def __init__(self, *args, folder, **kwargs):
        self.folder = folder
        super().__init__(*args, **kwargs)

    def do_GET(self):
        path = os.path.join(self.folder, self.path.split("?")[0].lstrip("/") or "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return
        headers = {"Content-Type": TYPES.get(os.path.splitext(path)[1], "application/octet-stream")}
        if "br" in self.headers.get("Accept-Encoding", "") and os.path.isfile(path + ".br"):
            path += ".br"
            headers["Content-Encoding"] = "br"
        with open(path, "rb") as file:
            body = file.read()
        headers.update({"ETag": '"%s"' % hashlib.sha256(body).hexdigest()[:16], "Cache-Control": "no-cache",
                        "Vary": "Accept-Encoding"})
        if self.headers.get("If-None-Match") == headers["ETag"]:
            self.send_response(304)
            self.send_header("ETag", headers["ETag"])
            self.end_headers()
            return
        self.send_response(200)
        for name, value in dict(headers, **{"Content-Length": str(len(body))}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Host, folder=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("CHROMIUM") or shutil.which("chromium")
    for flag in ["--headless=new", "--disable-3d-apis", "--window-size=800,800", "--force-device-scale-factor=1",
                 "--no-first-run", "--disable-quic", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver")
    return webdriver.Chrome(service=Service(driver), options=options)


class DevTools:
    """The page's DevTools connection, for what chromedriver does not pass on: the trace's events."""

    def __init__(self, driver):
        address = driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
        with urllib.request.urlopen("http://%s/json" % address) as answer:
            target = next(t for t in json.load(answer) if t["type"] == "page")
        self.socket = websocket.create_connection(target["webSocketDebuggerUrl"], suppress_origin=True)
        self.next_id, self.events = 0, []

    def send(self, method, params=None):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params or {}}))
        while True:
            message = self.receive()
            if message.get("id") == self.next_id:
                return message.get("result")

    def receive(self):
        message = json.loads(self.socket.recv())
        if message.get("method") == "Tracing.dataCollected":
            self.events.extend(message["params"]["value"])
        return message

    def wait_for(self, method):
        while self.receive().get("method") != method:
            pass


def measure(tools, url, program):
    """One load in the browser of tools: milliseconds from navigation start to the last frame that changed the
    screen, and for the web page when the page, then the .wasm was in and when the runtime started."""
    # From a blank page, so that a load of the page the screen already shows changes the screen too.
    tools.send("Page.navigate", {"url": "about:blank"})
    while tools.send("Runtime.evaluate", {"expression": "location.href", "returnByValue": True})["result"].get(
            "value") != "about:blank":
        time.sleep(0.01)
    tools.events = []
    tools.send("Tracing.start", {"transferMode": "ReportEvents", "traceConfig": {"includedCategories": [
        "devtools.timeline", "disabled-by-default-devtools.screenshot", "blink.user_timing"]}})
    tools.send("Page.navigate", {"url": url})
    deadline = time.monotonic() + 60
    started = "performance.getEntriesByName('darnovik-started').length > 0" if program else "true"
    while not tools.send("Runtime.evaluate", {"expression": "document.readyState === 'complete' && " + started,
                                              "returnByValue": True})["result"].get("value"):
        if time.monotonic() > deadline:
            raise RuntimeError("the page did not load")
        time.sleep(0.05)
    time.sleep(SETTLE)
    timing = tools.send("Runtime.evaluate", {"returnByValue": True, "expression":
        "const wasm = performance.getEntriesByType('resource').find(e => e.name.endsWith('.wasm'));"
        "const started = performance.getEntriesByName('darnovik-started')[0];"
        "[performance.getEntriesByType('navigation')[0].responseEnd,"
        " wasm ? wasm.responseEnd : null, started ? started.startTime : null];"})["result"]["value"]
    tools.send("Tracing.end")
    tools.wait_for("Tracing.tracingComplete")
    events = tools.events
    # The navigation's start: the last one before the page itself was asked for (the trace also holds the
    # start of the page before, and does not always name the page's URL in it).
    asked = min((e["ts"] for e in events if e.get("name") == "ResourceSendRequest"
                 and e["args"]["data"].get("url") == url), default=None)
    starts = [e["ts"] for e in events if e.get("name") == "navigationStart" and asked and e["ts"] <= asked]
    shots = sorted((e["ts"], e["args"]["snapshot"]) for e in events if e.get("name") == "Screenshot")
    if not starts or not shots:
        raise IncompleteTrace("the trace holds %d navigation starts and %d screenshots" % (len(starts), len(shots)))
    changed = [ts for (ts, shot), (_, before) in zip(shots[1:], shots) if shot != before] or [shots[0][0]]
    frame = (changed[-1] - max(starts)) / 1000.0
    if frame <= 0:
        raise IncompleteTrace("the trace holds no change of the screen after the navigation's start")
    return (frame, *timing)


class Visitor:
    """A browser that visits a page: cold, each load in a new browser with a new profile, or warm, each in
    the same browser after a first load that leaves the page's worker, if it has one, in place."""

    def __init__(self, url, network, program, warm):
        self.url, self.network, self.program, self.warm = url, network, program, warm
        self.driver = self.tools = None

    def open(self):
        self.driver = browser()
        self.tools = DevTools(self.driver)
        if self.network:
            self.tools.send("Network.enable")
            self.tools.send("Network.emulateNetworkConditions", self.network)

    def close(self):
        if self.driver:
            self.driver.quit()
        self.driver = self.tools = None

    def settle(self):
        """The first load, and the worker it registers, if it does, active with its store."""
        try:
            measure(self.tools, self.url, self.program)
        except IncompleteTrace:
            pass  # its figures are not kept
        deadline = time.monotonic() + 60
        while self.program and not self.tools.send("Runtime.evaluate", {"awaitPromise": True, "returnByValue": True,
                "expression": "navigator.serviceWorker.getRegistration().then(r => !r || r.active?.state === "
                              "'activated' && !r.installing && !r.waiting)"})["result"].get("value"):
            if time.monotonic() > deadline:
                raise RuntimeError("the page's worker did not settle")
            time.sleep(0.05)

    def load(self, tries=3):
        """A load, again when its trace came back without a screenshot or without the navigation's start
        (seen now and then in headless Chromium); says so."""
        for _ in range(tries):
            try:
                if not self.driver:
                    self.open()
                    if self.warm:
                        self.settle()
                return measure(self.tools, self.url, self.program)
            except IncompleteTrace as error:
                print("again (%s)" % error, file=sys.stderr)
            finally:
                if not self.warm:
                    self.close()
        raise IncompleteTrace("%d loads in a row" % tries)


def tap_to_frame(url, taps):
    """For each tap on the set-up button, milliseconds from the page's main thread taking it (at the touch's
    end) to the commit of the frame that holds what its click drew, and to the first screenshot after the
    click (the frame on the screen), on the loopback, in one browser."""
    driver = browser()
    tools = DevTools(driver)
    times = []
    try:
        tools.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        tools.send("Page.navigate", {"url": url})
        started = "document.readyState === 'complete' && performance.getEntriesByName('darnovik-started').length > 0"
        while not tools.send("Runtime.evaluate", {"expression": started, "returnByValue": True})["result"].get("value"):
            time.sleep(0.05)
        box = tools.send("Runtime.evaluate", {"returnByValue": True, "expression":
            "const r = document.querySelector('button').getBoundingClientRect(); [r.left + r.width / 2, r.top + r.height / 2]"
            })["result"]["value"]
        time.sleep(SETTLE)
        while len(times) < taps:
            tools.events = []
            tools.send("Tracing.start", {"transferMode": "ReportEvents", "traceConfig": {"includedCategories": [
                "devtools.timeline", "disabled-by-default-devtools.screenshot", "benchmark"]}})
            time.sleep(0.3)
            tools.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": box[0], "y": box[1]}]})
            tools.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            time.sleep(0.3)
            tools.send("Tracing.end")
            tools.wait_for("Tracing.tracingComplete")
            # The page has no touch handlers of its own: the tap reaches it as a gesture, then a click, whose
            # handler draws the field. The frame after the click is the first to show it.
            tapped = [e["ts"] for e in tools.events if e.get("name") == "EventDispatch"
                    and e.get("args", {}).get("data", {}).get("type") == "gesturetap"]
            clicks = [e["ts"] + e.get("dur", 0) for e in tools.events if e.get("name") == "EventDispatch"
                      and e.get("args", {}).get("data", {}).get("type") == "click"]
            after = {name: [e["ts"] for e in tools.events if e.get("name") == name and clicks and e["ts"] > clicks[0]]
                     for name in ("Commit", "Screenshot")}
            if not tapped or not all(after.values()):
                print("again (the trace holds %d taps, %d clicks, and after them %s)"
                      % (len(tapped), len(clicks), {name: len(ts) for name, ts in after.items()}), file=sys.stderr)
                continue
            times.append(tuple((min(after[name]) - tapped[0]) / 1000.0 for name in ("Commit", "Screenshot")))
    finally:
        driver.quit()
    return times


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("folders", nargs="+", metavar="folder", help="a built page, with its .br files")
    args = parser.parse_args()
    pages = {folder: (serve(folder), True) for folder in args.folders}
    pages["hand-written page"] = (serve(os.path.join(HERE, "web")), False)
    print("| visit | network | page | first frame, ms (median of %d) | range | × hand-written | page in, ms "
          "| .wasm in, ms | runtime started, ms |" % args.runs)
    print("|---|---|---|---|---|---|---|---|---|")
    for warm in [False, True]:
        for network_name, network in NETWORKS.items():
            visitors = {name: Visitor("http://127.0.0.1:%d/index.html" % server.server_address[1], network,
                                      program, warm) for name, (server, program) in pages.items()}
            results = {name: [] for name in pages}
            try:
                for _ in range(args.runs):
                    for name, visitor in visitors.items():
                        results[name].append(visitor.load())
            finally:
                for visitor in visitors.values():
                    visitor.close()
            floor = median([r[0] for r in results["hand-written page"]])
            for name, runs in results.items():
                frames = [r[0] for r in runs]
                print("| %s | %s | %s | %.0f | %.0f–%.0f | %.1f | %.0f | %.0f | %.0f |"
                      % ("warm" if warm else "cold", network_name, name, median(frames), min(frames), max(frames),
                         median(frames) / floor, *(median([r[i] for r in runs]) for i in (1, 2, 3))))
            sys.stdout.flush()
    for folder in args.folders:
        server, _ = pages[folder]
        times = tap_to_frame("http://127.0.0.1:%d/index.html" % server.server_address[1], max(args.runs, 10))
        for i, what in enumerate(["the frame with the new field committed", "that frame on the screen"]):
            print("\n%s: a tap on set-up to %s, ms: median %.1f, %.1f–%.1f over %d taps"
                  % (folder, what, median([t[i] for t in times]), min(t[i] for t in times),
                     max(t[i] for t in times), len(times)))


if __name__ == "__main__":
    main()
