#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the program side by side with the toolkit's floor and prints the figures as Markdown tables.

- Start-up, process start to first frame on the window system, and peak RSS: the program, an empty Qt
  window of the same client size, a window with the same six buttons, under Xvfb (X11) and offscreen, and a
  raw Xlib window under Xvfb; the runs alternate between the kinds.
- Click latency (Google Benchmark, both back ends) and instructions per click (callgrind).
- Steady memory: RSS after 1,000 random clicks and after many more.

Run it inside a session bus, as a desktop has one: dbus-run-session -- run_benchmarks.py BUILD_DIR.
"""

import argparse
import json
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from xsession import start_xvfb  # noqa: E402

STARTUP_KINDS = [("x11", "program"), ("x11", "empty"), ("x11", "buttons"), ("x11", "xlib"),
                 ("offscreen", "program"), ("offscreen", "empty"), ("offscreen", "buttons")]
CLICKS = ["SetUpHandler", "SteerHandler", "ResultHandler", "SetUpClick", "SteerClick", "ResultClick",
          "BareSetUpSizedButtonClick", "BareArrowSizedButtonClick"]


def environment_for(backend, display):
    runtime = tempfile.mkdtemp(prefix="bench-runtime-")
    settings = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    settings.pop("QT_QPA_PLATFORM", None)
    if backend == "offscreen":
        settings["QT_QPA_PLATFORM"] = "offscreen"
        settings.pop("DISPLAY", None)
    else:
        settings["DISPLAY"] = display
    return settings


def start_once(command, settings):
    """Milliseconds from just before the process starts to the first frame it reports, and its peak RSS."""
    start = time.monotonic_ns()
    child = subprocess.Popen(command, env=settings, stdout=subprocess.PIPE)
    reported = child.stdout.readline()
    _, status, usage = os.wait4(child.pid, 0)
    child.stdout.close()
    if status != 0 or not reported.strip():
        sys.exit("start-up run failed: %s" % " ".join(command))
    return (int(reported) - start) / 1e6, usage.ru_maxrss / 1024


def measure_startup(build, display, runs, warmup):
    harness = os.path.join(build, "bench", "startup_harness")
    xlib = os.path.join(build, "bench", "xlib_window")
    settings = {backend: environment_for(backend, display) for backend in ("x11", "offscreen")}
    times = {kind: [] for kind in STARTUP_KINDS}
    memory = {kind: [] for kind in STARTUP_KINDS}
    for run in range(warmup + runs):
        # Alternate the kinds, and rotate which goes first, so that no kind always follows the same one.
        order = STARTUP_KINDS[run % len(STARTUP_KINDS):] + STARTUP_KINDS[:run % len(STARTUP_KINDS)]
        for backend, kind in order:
            command = [xlib] if kind == "xlib" else [harness, kind]
            ms, mib = start_once(command, settings[backend])
            if run >= warmup:
                times[(backend, kind)].append(ms)
                memory[(backend, kind)].append(mib)
    return times, memory


def measure_clicks(build, display, repetitions, min_time):
    results = {}
    for backend in ("offscreen", "x11"):
        output = subprocess.run(
            [os.path.join(build, "bench", "bench_clicks"), "--benchmark_format=json",
             "--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true",
             "--benchmark_min_time=%g" % min_time],
            env=environment_for(backend, display), check=True, capture_output=True, text=True).stdout
        for entry in json.loads(output)["benchmarks"]:
            if entry.get("aggregate_name") == "median":
                name = entry["run_name"]
                results[(backend, name)] = (entry["real_time"] / 1000, entry.get("field_paints"))  # µs
    return results


def measure_instructions(build):
    folder = tempfile.mkdtemp(prefix="bench-callgrind-")
    output = subprocess.run(
        ["valgrind", "--tool=callgrind", "--collect-atstart=no",
         "--callgrind-out-file=" + os.path.join(folder, "callgrind.out"),
         os.path.join(build, "bench", "bench_clicks"), "--instructions"],
        env=environment_for("offscreen", None), check=True, capture_output=True, text=True).stdout
    repetitions = int(output.split()[-1])
    counts = {}
    for name in os.listdir(folder):
        trigger = total = None
        with open(os.path.join(folder, name)) as dump:
            for line in dump:
                if line.startswith("desc: Trigger: Client Request: "):
                    trigger = line.split(": ")[-1].strip()
                elif line.startswith("totals:"):
                    total = int(line.split()[1])
        if trigger:
            counts[trigger] = total / repetitions
    return counts


def measure_steady_memory(build, clicks):
    output = subprocess.run([os.path.join(build, "bench", "bench_clicks"), "--steady-memory", str(clicks)],
                            env=environment_for("offscreen", None), check=True, capture_output=True,
                            text=True).stdout.split()
    return int(output[1]) / 1024, int(output[3]) / 1024


def summary(values):
    return "%.1f (%.1f–%.1f)" % (statistics.median(values), min(values), max(values))


def machine():
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo") as info:
            model = next(line.split(":", 1)[1].strip() for line in info if line.startswith("model name"))
    except (OSError, StopIteration):
        pass
    qt = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libqt6widgets6"],
                        capture_output=True, text=True).stdout or "?"
    return "%s, %d cores, Linux %s, Qt %s" % (model, os.cpu_count(), platform.release(), qt)


def mark(ok):
    return "met" if ok else "missed"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="the build folder, with the benchmarks built")
    parser.add_argument("--runs", type=int, default=30, help="start-up runs of each kind")
    parser.add_argument("--clicks", type=int, default=1_000_000, help="random clicks for steady memory")
    parser.add_argument("--quick", action="store_true", help="a short run that only shows everything works")
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("run this inside a session bus: dbus-run-session -- %s ..." % sys.argv[0])
    runs, warmup, repetitions, min_time, clicks = (
        (3, 1, 2, 0.01, 2000) if args.quick else (args.runs, 3, 10, 0.2, args.clicks))

    server, display = start_xvfb()
    try:
        times, memory = measure_startup(args.build, display, runs, warmup)
        latency = measure_clicks(args.build, display, repetitions, min_time)
    finally:
        server.terminate()
        server.wait()
    instructions = measure_instructions(args.build)
    before, after = measure_steady_memory(args.build, clicks)

    print("Machine: %s\n" % machine())
    print("Start-up to the first frame, %d runs of each kind, alternating; median (min–max)\n" % runs)
    print("| back end | window | time, ms | × empty | peak RSS, MiB | × empty |")
    print("|---|---|---|---|---|---|")
    for backend, kind in STARTUP_KINDS:
        floor_time = statistics.median(times[(backend, "empty")])
        floor_rss = statistics.median(memory[(backend, "empty")])
        t, m = times[(backend, kind)], memory[(backend, kind)]
        print("| %s | %s | %s | %.2f | %s | %.2f |" % (backend, kind, summary(t), statistics.median(t) / floor_time,
                                                       summary(m), statistics.median(m) / floor_rss))

    print("\nClick latency, median of %d repetitions (Google Benchmark), and instructions per click "
          "(callgrind, offscreen)\n" % repetitions)
    print("| operation | offscreen, µs | X11 (Xvfb), µs | field paints | instructions |")
    print("|---|---|---|---|---|")
    for name in CLICKS:
        offscreen, paints = latency[("offscreen", name)]
        x11, _ = latency[("x11", name)]
        counted = instructions.get(name)
        print("| %s | %.3f | %.3f | %s | %s |" % (name, offscreen, x11, "–" if paints is None else "%g" % paints,
                                                 "–" if counted is None else "{:,.0f}".format(counted)))

    print("\nSteady memory: RSS %.1f MiB after 1,000 random clicks, %.1f MiB after %s (growth %.2f MiB)\n"
          % (before, after, "{:,}".format(clicks), after - before))

    x11_program = statistics.median(times[("x11", "program")]) / statistics.median(times[("x11", "empty")])
    rss_program = statistics.median(memory[("x11", "program")]) / statistics.median(memory[("x11", "empty")])
    worst_handler = max(latency[(b, n)][0] for b in ("offscreen", "x11") for n in ("SetUpHandler", "ResultHandler"))
    steer = max(latency[(b, "SteerHandler")][0] for b in ("offscreen", "x11"))
    click = max(latency[(b, n)][0] for b in ("offscreen", "x11") for n in ("SetUpClick", "SteerClick", "ResultClick"))
    print("Targets:")
    print("- start-up ≤ 1.10 × empty window (X11): %.2f, %s" % (x11_program, mark(x11_program <= 1.10)))
    print("- peak RSS ≤ 1.20 × empty window (X11): %.2f, %s" % (rss_program, mark(rss_program <= 1.20)))
    print("- set-up and result with repaint < 1 ms: slowest %.1f µs, %s" % (worst_handler, mark(worst_handler < 1000)))
    print("- steering handler < 1 µs, no field repaint: %.4f µs, %s" % (steer, mark(steer < 1)))
    print("- whole click through the real button < 100 µs: slowest %.1f µs, %s" % (click, mark(click < 100)))
    print("- RSS growth over the clicks < 1 MiB: %.2f MiB, %s" % (after - before, mark(after - before < 1)))


if __name__ == "__main__":
    main()
