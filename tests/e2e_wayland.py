#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the program natively on a headless Wayland compositor.

At a whole output scale (1, 2): the app id, title and client size, a whole trial clicked with the seat's
pointer and checked pixel by pixel (at scale 2 every field pixel a clean 2 × 2 block), then a trial from
the keyboard (Tab and Space), and closing through the compositor ends the program with 0.
At a fractional scale: reports what the compositor makes of the picture.
With --closes N: N runs of start, a short trial and close, in --streams K streams side by side, each on a
compositor of its own, so that the closes meet the load of the others; any hang (the program still there
10 s after the close), crash, non-zero exit, sanitizer report or Qt's warning of a mutex destroyed while
locked fails, and the program's messages are shown.

Where a tool is missing the test is skipped (exit 77), unless CI=true, where that is a failure.

Usage: e2e_wayland.py --virtual-pointer PATH [--emulator PATH] --platform-plugin PATH [--timeout S]
                      [--scale S] [--closes N [--streams K]] [--screenshot FILE.png] PROGRAM [ARG...]
"""

import argparse
import collections
import concurrent.futures
import os
import re
import sys
import tempfile
import time

from trial import BLACK, FIELD, RED, TITLE, WHITE, fail, play_trial, poll, whole_marker, write_png
from waylandsession import APP_ID, Compositor, Session, missing_tools

SKIP = 77
# What the program's messages must not hold after a close.
FAULTS = re.compile(r"ERROR: \w+Sanitizer|runtime error:|QMutex: destroying locked mutex")
# Qt 6.4's Wayland plug-in destroys a window's pending frame callback without the lock that its frame thread
# takes to handle the same callback (QWaylandWindow::reset). A close that meets the thread there either
# destroys the window's mutex while it is held, or destroys the callback twice and libwayland aborts. Qt 6.8
# takes the lock; the program cannot reach either.
FRAME_RACE = [(0, re.compile(r"\AQMutex: destroying locked mutex\n(QWaitCondition::wakeAll\(\): mutex \w+ failure "
                              r"\(Invalid argument\)\n)*\Z")),
              (-6, re.compile(r"wl_proxy_unref: Assertion `proxy->refcount > 0' failed"))]


def check_window(session):
    if session.app_id() != APP_ID:
        fail("app id is %r" % session.app_id())
    if session.title() != TITLE:
        fail("title is %r" % session.title())
    if session.client_size() != (540, 437):
        fail("client size is %s" % (session.client_size(),))


def shows_setup(picture):
    colours = {pixel for row in picture for pixel in row}
    return RED in colours and colours <= {WHITE, RED, BLACK}


def keyboard_trial(session):
    """Tab and Space only. The focus starts on the result button, the last one clicked."""
    before = session.field()
    keys = ["Tab", "space"]
    for _ in range(20):
        session.type(*keys)
        picture = poll(lambda: [f for f in [session.field()] if f != before and shows_setup(f)],
                       "the set-up from the keyboard", session.timeout)[0]
        start = whole_marker(picture)
        if start:
            break
        before, keys = picture, ["space"]
    else:
        fail("no set-up from the keyboard gave a whole marker")
    # Three steps toward the middle, on ^ (one Tab on) or V (two), then on to the result button.
    tabs, dy = (1, -3) if start[1] > 100 else (2, 3)
    session.type(*(["Tab"] * tabs + ["space"] * 3 + ["Tab"] * (5 - tabs) + ["space"]))
    end = (start[0], start[1] + dy)
    session.wait_for_disc(end)
    print("from the keyboard: start at", start, "result disc at", end)


def dark(pixel):
    return max(pixel) < 128


def ring_runs(picture):
    """How thick the ring's outline is where it crosses the middle row and column: lengths of dark runs."""
    runs = collections.Counter()
    size = len(picture)
    for line in [picture[size // 2], [row[size // 2] for row in picture]]:
        run = 0
        for pixel in line + [WHITE]:
            if dark(pixel):
                run += 1
            elif run:
                runs[run] += 1
                run = 0
    return dict(sorted(runs.items()))


def fractional_report(session, screenshot, protocol_log):
    """Shows what the compositor makes of the client's picture at a scale between whole ones; fails only if
    the field is not where and as large as the scale puts it, or its marker and ring are gone."""
    session.press("setup")
    picture = poll(lambda: [f for f in [session.grab(*FIELD)] if any(p[0] > 200 and p[1] < 60 for r in f for p in r)],
                   "the set-up to show", session.timeout)[0]
    if screenshot:
        write_png(screenshot, session.grab(0, 0, 540, 437))
    protocol_log.seek(0)
    log = protocol_log.read()
    # libwayland 1.21 logs objects as wl_surface@N, 1.23 as wl_surface#N. A client of the fractional-scale
    # protocol (Qt 6.8) draws at the scale the compositor prefers, given in 120ths.
    buffer_scales = sorted(set(re.findall(r"wl_surface[@#]\d+\.set_buffer_scale\((\d+)\)", log)))
    fractional = sorted(set("%g" % (int(n) / 120) for n in
                            re.findall(r"wp_fractional_scale_v1[@#]\d+\.preferred_scale\((\d+)\)", log)))
    colours = collections.Counter(pixel for row in picture for pixel in row)
    scale = session.compositor.scale
    print("scale %s: the program draws at %s %s; the compositor shows the field's %d × %d client pixels"
          " as %d × %d device pixels" % (scale, "fractional scale" if fractional else "buffer scale",
                                         " and ".join(fractional or buffer_scales or ["1"]), FIELD[2], FIELD[3],
                                         len(picture[0]), len(picture)))
    print("%d colours in the field (%s): %s" % (
        len(colours), "blended" if set(colours) - {WHITE, RED, BLACK} else "not blended",
        ", ".join("#%02x%02x%02x × %d" % (*c, n) for c, n in colours.most_common(6))))
    print("ring outline thickness across the middle row and column (px: count):", ring_runs(picture))
    if (len(picture[0]), len(picture)) != (round(FIELD[2] * scale), round(FIELD[3] * scale)):
        fail("the field is not %s times its client size" % scale)
    if not any(dark(pixel) for row in picture for pixel in row):
        fail("the ring is gone")


def one_run(args, compositor, trial, messages=None):
    # At a fractional scale the protocol log tells which scale the program draws at.
    protocol_log = tempfile.TemporaryFile("w+", errors="replace")
    environment = {"WAYLAND_DEBUG": "client"} if trial == "fractional" else None
    with protocol_log, Session(args.command, compositor, args.timeout, environment,
                               protocol_log if environment else messages) as session:
        check_window(session)
        if trial == "full":
            play_trial(session)
            keyboard_trial(session)
            if args.screenshot:
                write_png(args.screenshot, session.grab(0, 0, 540, 437))
        elif trial == "fractional":
            fractional_report(session, args.screenshot, protocol_log)
        else:
            session.press("setup")
            poll(lambda: shows_setup(session.field()), "the set-up to show", session.timeout)
            session.press("result")
        return session.close()


def frame_race(code, messages):
    return any(code == race_code and race.search(messages) for race_code, race in FRAME_RACE)


def close_fault(code, messages):
    """What went wrong in one close, from its exit code and its messages; None if nothing."""
    if code is None:
        return "hung"
    if code < 0:
        return "killed by signal %d" % -code
    found = FAULTS.search(messages)
    if found:
        return "exit code %d, %r in its messages" % (code, found.group())
    return "exit code %d" % code if code else None


def close_stream(args, closes):
    """closes runs in a row on a compositor of its own; the exit codes and the failed runs' faults, each
    with the program's messages."""
    codes, failures, races = collections.Counter(), [], 0
    compositor = Compositor(pointer_command(args), args.scale, args.timeout)
    try:
        for _ in range(closes):
            with tempfile.TemporaryFile("w+", errors="replace") as messages:
                try:
                    code = one_run(args, compositor, "short", messages)
                except SystemExit:  # the trial failed, and said why; the stream ends here
                    code = "no close"
                messages.seek(0)
                text = messages.read()
            fault = "the trial failed" if code == "no close" else close_fault(code, text)
            if fault and args.known_frame_race and frame_race(code, text):
                races += 1
            elif fault:
                failures.append((fault, text))
            codes["hung" if code is None else code] += 1
            if code == "no close":
                break
    finally:
        compositor.stop()
    return codes, failures, races


def run_closes(args):
    started = time.monotonic()
    shares = [args.closes // args.streams + (i < args.closes % args.streams) for i in range(args.streams)]
    with concurrent.futures.ThreadPoolExecutor(args.streams) as pool:
        results = [s.result() for s in [pool.submit(close_stream, args, share) for share in shares if share]]
    codes = sum((c for c, _, _ in results), collections.Counter())
    failures = [f for _, stream, _ in results for f in stream]
    print("%d closes in %d streams in %.0f s; exit codes: %s" % (args.closes, args.streams,
                                                                 time.monotonic() - started, dict(codes)))
    if args.known_frame_race:
        print("closes that met Qt 6.4's frame-callback race:", sum(races for _, _, races in results))
    for fault, messages in failures:
        print("a close failed: %s; the program's messages:\n%s" % (fault, messages), file=sys.stderr)
    if failures:
        fail("%d of %d closes failed" % (len(failures), args.closes))


def pointer_command(args):
    """The virtual pointer, under the emulator if it was built for another processor."""
    return ([args.emulator] if args.emulator else []) + [args.virtual_pointer]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--virtual-pointer", help="the virtual pointer client, built with the tests")
    parser.add_argument("--emulator", help="what runs the virtual pointer, if it was built for another processor")
    parser.add_argument("--platform-plugin", help="Qt's Wayland platform plug-in, which must be installed")
    parser.add_argument("--scale", default="1", help="the output's scale")
    parser.add_argument("--closes", type=int, help="start, play briefly and close this many times")
    parser.add_argument("--streams", type=int, default=1, help="run the closes in this many streams at once")
    parser.add_argument("--known-frame-race", action="store_true",
                        help="count, not fail, the closes that meet Qt 6.4's frame-callback race")
    parser.add_argument("--screenshot", help="also save the window as a PNG")
    parser.add_argument("--timeout", type=float, default=10.0, help="bound on each wait, the close's too")
    parser.add_argument("command", nargs="+", help="the program")
    args = parser.parse_args()

    missing = missing_tools(args.virtual_pointer, args.platform_plugin)
    if missing:
        if os.environ.get("CI") == "true":
            fail("missing: " + missing)
        print("SKIP: missing", missing)
        sys.exit(SKIP)

    if args.closes:
        run_closes(args)
        return
    compositor = Compositor(pointer_command(args), args.scale, args.timeout)
    try:
        trial = "full" if float(args.scale).is_integer() else "fractional"
        code = one_run(args, compositor, trial)
        if code != 0:
            fail("closing the window ended the program with %s" % ("a hang" if code is None else code))
        print("window closed through the compositor, exit code 0")
    finally:
        compositor.stop()


if __name__ == "__main__":
    main()
