#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A Windows program's first complete frame and memory under Wine, side by side with native_window.c, the
same window written by hand on Windows' own API; prints the figures as a Markdown table.

    bench/win32/first_frame.py --runs 20 build/windows/darnovik.exe

Everything runs in one Wine session (one Xvfb, openbox and a persistent wineserver), with the prefix in
build/bench-win32/prefix. The native window is built there too, for the program's processor, whenever it is
missing or older than its source. A 64-bit program starts with wine64 and a 32-bit one with the 32-bit loader,
so that the process spawned is the program's own. The runs alternate between the two, one run of each first
taking their references.

Each run times, from just before the spawn:
- shown: the first screenshot of the window that the X server gives, once the window is viewable;
- complete: the first screenshot that shows the six captions, the field and the background as the window's
  reference does;
- settled: the window's last change, once nothing has changed for half a second.
Screenshots are taken as fast as the server answers (GetImage of the whole window, about 1.5 ms each), from
the window's creation on. A caption counts as drawn when the pixels that differ from the button's face in the
box around it are the reference's (the face itself may still be changing, as a focus frame fades in), the
field when its pixels are the reference's, the background when every pixel outside the components is. A
frame before the complete one is blank if it shows none of the components, partial otherwise; the table says
how long each kind was on the screen. The reference of each program is its window settled (one second without
change) in a run that is not counted.

Memory is VmRSS from /proc, summed over the spawned process and its descendants, read once the window has
settled: the program's own Wine process, with the Wine libraries it maps. The session's shared processes
(wineserver, explorer, services and the other Wine services), started by the runs that take the references,
are not counted.

Arguments after the program go to it, as with the native window's slowed variants, which show that the
harness sees what it is for (--build-only builds the native windows first):
    bench/win32/first_frame.py --build-only
    bench/win32/first_frame.py build/bench-win32/native_window-x86_64.exe --sleep 150
"""

import argparse
import collections
import os
import platform
import select
import shutil
import statistics
import struct
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests"))
import wine  # noqa: E402
from trial import BUTTONS, FIELD, TITLE, fail, write_png  # noqa: E402
from xsession import start_window_manager, start_xvfb  # noqa: E402
from Xlib import X, display, error  # noqa: E402
from Xlib.ext import xtest  # noqa: E402
from Xlib.protocol import event  # noqa: E402

MACHINES = {0x8664: "x86_64", 0x014C: "i686"}
LOADERS = {"x86_64": shutil.which("wine64") or "/usr/lib/wine/wine64", "i686": "/usr/lib/wine/wine"}
QUIET = 0.5  # seconds without change after which a window counts as settled
REFERENCE_QUIET = 1.0
COMPLETE = (7, True)  # all seven components drawn, and the background
CAPTION_INSET = 4  # the button's edge and focus frame lie outside this inset


def machine(program):
    """The processor a PE executable is made for."""
    with open(program, "rb") as exe:
        header = exe.read(4096)
    offset = struct.unpack_from("<I", header, 0x3C)[0]
    if header[offset:offset + 4] != b"PE\0\0":
        fail("%s is not a Windows executable" % program)
    kind = struct.unpack_from("<H", header, offset + 4)[0]
    if kind not in MACHINES:
        fail("%s is for machine 0x%x" % (program, kind))
    return MACHINES[kind]


def build_native(processor, folder):
    """native_window-PROCESSOR.exe in folder, built with mingw-w64 when missing or older than its sources."""
    sources = [os.path.join(HERE, name) for name in ("native_window.c", "native_window.rc", "native_window.manifest")]
    target = os.path.join(folder, "native_window-%s.exe" % processor)
    if os.path.exists(target) and os.path.getmtime(target) >= max(map(os.path.getmtime, sources)):
        return target
    tools = processor + "-w64-mingw32-"
    resources = os.path.join(folder, "native_window-%s.res.o" % processor)
    os.makedirs(folder, exist_ok=True)
    subprocess.run([tools + "windres", "-I", HERE, sources[1], "-O", "coff", "-o", resources], check=True)
    subprocess.run([tools + "gcc", "-std=c11", "-Wall", "-Wextra", "-O2", "-s", "-static-libgcc", "-municode",
                    "-mwindows", sources[0], resources, "-o", target, "-lcomctl32", "-lgdi32", "-luser32"],
                   check=True)
    return target


def make_prefix(prefix):
    """A new prefix as Wine makes it. Not wine.make_prefix: Wine 8 (Debian 12) lists no Tahoma in the
    registry, which that one asks of Qt's programs, while GDI finds Wine's own Tahoma all the same."""
    subprocess.run(["wineboot", "-i"], env=wine.environment(prefix), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=wine.environment(prefix), check=True)


class Frame:
    """One screenshot of the window: BGRX pixels, width × height."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def row(self, y, left, right):
        return self.data[(y * self.width + left) * 4:(y * self.width + right) * 4]

    def box(self, x, y, width, height):
        rows = b"".join(self.row(y + i, x, x + width) for i in range(height))
        return [pixel & 0xFFFFFF for pixel in memoryview(rows).cast("I")]

    def ink(self, box):
        """The places in box whose colour is not the box's commonest (the caption on the button's face)."""
        pixels = self.box(*box)
        face = collections.Counter(pixels).most_common(1)[0][0]
        return frozenset(i for i, pixel in enumerate(pixels) if pixel != face)


class Reference:
    """The settled window's picture, and what of it a complete frame shows: the six captions, the field, and
    the window's background around them."""

    def __init__(self, frame):
        self.frame = frame
        self.field = frame.box(*FIELD)
        self.captions = [self._caption(frame, name, box) for name, box in BUTTONS.items()]
        self.background = [(y, left, right) for y in range(frame.height)
                           for left, right in uncovered(y, frame.width, [FIELD, *BUTTONS.values()])]

    @staticmethod
    def _caption(frame, name, button):
        """The box around the caption's ink inside the button's edge and focus frame, and that ink."""
        x, y, width, height = button
        inner = (x + CAPTION_INSET, y + CAPTION_INSET, width - 2 * CAPTION_INSET, height - 2 * CAPTION_INSET)
        ink = frame.ink(inner)
        if not ink:
            fail("the settled window shows no caption on the %s button" % name)
        columns, rows = [i % inner[2] for i in ink], [i // inner[2] for i in ink]
        box = (inner[0] + min(columns) - 1, inner[1] + min(rows) - 1, max(columns) - min(columns) + 3,
               max(rows) - min(rows) + 3)
        return box, frame.ink(box)

    def drawn(self, frame):
        """How many of the seven components frame shows as the reference does, and whether its background."""
        if (frame.width, frame.height) != (self.frame.width, self.frame.height):
            return 0, False
        captions = sum(frame.ink(box) == ink for box, ink in self.captions)
        background = all(frame.row(*piece) == self.frame.row(*piece) for piece in self.background)
        return captions + (frame.box(*FIELD) == self.field), background


def uncovered(y, width, boxes):
    """The pieces (left, right) of row y that none of the boxes covers."""
    pieces, left = [], 0
    for x0, x1 in sorted((x, x + w) for x, top, w, h in boxes if top <= y < top + h):
        if x0 > left:
            pieces.append((left, x0))
        left = max(left, x1)
    return pieces + [(left, width)] if left < width else pieces


class Run:
    """One run's figures: times in seconds since the spawn, memory in KiB."""

    def __init__(self, frames, resident, reference):
        complete = next(i for i, (_, _, drawn) in enumerate(frames) if drawn == COMPLETE)
        self.shown, self.complete, self.settled = frames[0][0], frames[complete][0], frames[-1][0]
        self.early = [(t, drawn) for t, _, drawn in frames[:complete]]
        self.rss, self.processes = resident
        self.same_as_reference = frames[-1][1].data == reference.frame.data

    def blank(self):
        """How long the window showed none of its components."""
        return next((t for t, (components, _) in self.early if components), self.complete) - self.shown

    def partial(self):
        """How long it showed some of its components, or all without the background."""
        return self.complete - self.shown - self.blank()


class WineSession:
    """Xvfb, openbox and a persistent wineserver on one prefix, for as long as the session is open."""

    def __init__(self, prefix, timeout):
        self.timeout = timeout
        if not os.path.exists(os.path.join(prefix, "system.reg")):
            make_prefix(prefix)
        self.server, name = start_xvfb()
        self.manager = start_window_manager(name)
        self.settings = wine.environment(prefix, DISPLAY=name)
        subprocess.run(["wineserver", "-p"], env=self.settings, check=True)
        self.display = display.Display(name)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.net_wm_name = self.display.intern_atom("_NET_WM_NAME")
        self.utf8 = self.display.intern_atom("UTF8_STRING")
        # Off the window, so that no button is hovered.
        xtest.fake_input(self.display, X.MotionNotify, x=0, y=0)
        self.display.sync()

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.settings)
        self.display.close()
        self.manager.terminate()
        self.manager.wait()
        self.server.terminate()
        self.server.wait()

    def run(self, command, reference=None):
        """Starts command, watches its window until it settles and closes it. Returns the window's frames as
        _watch gives them, and the program's resident memory once settled as resident() gives it."""
        self._drain()
        start = time.monotonic()
        program = subprocess.Popen(command, env=self.settings, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            window = self._find_window(program, start)
            frames = self._watch(window, reference, start)
            memory = resident(program.pid)
            self._close(window, program)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
        return frames, memory

    def _drain(self):
        while self.display.pending_events():
            self.display.next_event()

    def _find_window(self, program, start):
        """The program's top-level X window, as soon as it has the title."""
        candidates = []
        while True:
            if program.poll() is not None:
                fail("%s ended with %d before showing its window" % (program.args[-1], program.returncode))
            if time.monotonic() - start > self.timeout:
                fail("no window from %s" % program.args[-1])
            while self.display.pending_events():
                news = self.display.next_event()
                if news.type == X.CreateNotify:
                    news.window.change_attributes(event_mask=X.PropertyChangeMask)
                    candidates.append(news.window)
            for window in candidates:
                try:
                    name = window.get_full_property(self.net_wm_name, self.utf8)
                except error.BadWindow:
                    continue
                if name and name.value.decode("utf-8") == TITLE:
                    return window
            select.select([self.display.fileno()], [], [], 0.002)

    def _watch(self, window, reference, start):
        """Screenshots from the window's creation until it settles: each change as (s since start, Frame,
        what of the reference it shows), the first once the window is viewable."""
        quiet = REFERENCE_QUIET if reference is None else QUIET
        frames = []
        while True:
            now = time.monotonic()
            if now - start > self.timeout:
                last = "no frame" if not frames else describe(frames[-1][2]) if reference else "changes"
                fail("the window showed no complete frame within %g s (last: %s)" % (self.timeout, last))
            try:
                geometry = window.get_geometry()
                image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
            except error.BadMatch:  # not viewable yet
                continue
            if not frames or image.data != frames[-1][1].data:
                frame = Frame(image.data, geometry.width, geometry.height)
                frames.append((now - start, frame, reference.drawn(frame) if reference else None))
            elif now - start - frames[-1][0] > quiet and (not reference or any(f[2] == COMPLETE for f in frames)):
                return frames

    def _close(self, window, program):
        """Closes the window as its close box does, and waits for the program to end."""
        message = event.ClientMessage(
            window=window, client_type=self.display.intern_atom("WM_PROTOCOLS"),
            data=(32, [self.display.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.display.sync()
        try:
            program.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            fail("%s did not end when its window was closed" % program.args[-1])


def resident(pid):
    """VmRSS summed over the process and its descendants, in KiB, and the processes' names."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass
    family, total, names, changed = {pid}, 0, [], True
    while changed:
        grown = family | {child for child, parent in parents.items() if parent in family}
        changed, family = grown != family, grown
    for member in family:
        try:
            with open("/proc/%d/status" % member) as status:
                fields = dict(line.split(":", 1) for line in status)
            total += int(fields.get("VmRSS", "0 kB").split()[0])
            names.append(fields["Name"].strip())
        except OSError:
            pass
    return total, names


def summary(values, scale=1.0, digits=0):
    return "%.*f (%.*f–%.*f)" % (digits, statistics.median(values) * scale, digits, min(values) * scale, digits,
                                 max(values) * scale)


def ratio(runs, native, measure):
    return statistics.median(map(measure, runs)) / statistics.median(map(measure, native))


def report(programs, runs, session_note):
    print(session_note + "\n")
    print("| program | exe, B | first complete frame, ms | × native | shown, ms | then blank, ms | then partial, ms "
          "| runs with a blank / partial frame | VmRSS, MiB | × native |")
    print("|---|---:|---|---:|---|---|---|---|---|---:|")
    native = runs["native"]
    for key, (label, command) in programs.items():
        done = runs[key]
        print("| %s | %s | %s | %.2f | %s | %s | %s | %d / %d of %d | %s | %.2f |" % (
            label, "{:,}".format(os.path.getsize(command[1])),
            summary([r.complete for r in done], 1000), ratio(done, native, lambda r: r.complete),
            summary([r.shown for r in done], 1000), summary([r.blank() for r in done], 1000),
            summary([r.partial() for r in done], 1000), sum(r.blank() > 0 for r in done),
            sum(r.partial() > 0 for r in done), len(done), summary([r.rss for r in done], 1 / 1024, 1),
            ratio(done, native, lambda r: r.rss)))
    print("\nThe frames of the first runs before the complete one (ms from the spawn: components drawn of 7, +bg "
          "with the background), and the window's last change:")
    for key, (label, _) in programs.items():
        for number, run in enumerate(runs[key][:3]):
            frames = ", ".join("%.0f: %s" % (t * 1000, describe(drawn)) for t, drawn in run.early) or "none"
            print("- %s, run %d: %s; complete at %.0f, settled at %.0f" % (
                label, number + 1, frames, run.complete * 1000, run.settled * 1000))
        counted = sorted(set(name for run in runs[key] for name in run.processes))
        print("- %s: VmRSS summed over %s" % (label, ", ".join(counted)))
        differing = sum(not run.same_as_reference for run in runs[key])
        if differing:
            print("- %s: %d runs settled on a picture other than the reference's" % (label, differing))


def describe(drawn):
    return "%d%s" % (drawn[0], "+bg" if drawn[1] else "")


def save_frames(folder, name, frames):
    """A run's frames up to the complete one, as PNGs: what a user would have seen."""
    os.makedirs(folder, exist_ok=True)
    for t, frame, drawn in frames:
        rows = [[(frame.data[i + 2], frame.data[i + 1], frame.data[i])
                 for i in range(y * frame.width * 4, (y + 1) * frame.width * 4, 4)] for y in range(frame.height)]
        write_png(os.path.join(folder, "%s-%03.0fms-%s.png" % (name, t * 1000, describe(drawn))), rows)
        if drawn == COMPLETE:
            return


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=20, help="measured runs of each program (20)")
    parser.add_argument("--timeout", type=float, default=30.0, help="bound on each run, in seconds")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "bench-win32"),
                        help="folder for the native window and the Wine prefix")
    parser.add_argument("--frames", help="save the first runs' frames up to the complete one in this folder")
    parser.add_argument("--build-only", action="store_true", help="build both native windows and stop")
    parser.add_argument("program", nargs="?", help="the Windows program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER, help="its arguments")
    args = parser.parse_args()

    folder = os.path.abspath(args.build)
    if not args.program and not args.build_only:
        parser.error("name the program, or ask for --build-only")
    if args.build_only:
        for processor in LOADERS:
            print(build_native(processor, folder))
        return
    program = os.path.abspath(args.program)
    processor = machine(program)
    native = build_native(processor, folder)
    loader = LOADERS[processor]
    programs = {"program": (" ".join([os.path.basename(program)] + args.arguments), [loader, program] + args.arguments),
                "native": ("native window (%s)" % os.path.basename(native), [loader, native])}

    load = os.getloadavg()[0]
    session = WineSession(os.path.join(folder, "prefix"), args.timeout)
    try:
        references = {key: Reference(session.run(command)[0][-1][1]) for key, (_, command) in programs.items()}
        runs = {key: [] for key in programs}
        for number in range(args.runs):
            order = list(programs) if number % 2 == 0 else list(reversed(programs))
            for key in order:
                frames, memory = session.run(programs[key][1], references[key])
                runs[key].append(Run(frames, memory, references[key]))
                if args.frames and number < 3:
                    save_frames(args.frames, "%s-%d" % (key, number + 1), frames)
    finally:
        session.close()
    wine_version = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    report(programs, runs, "%s, %s under Linux %s; %d cores, load average %.1f before and %.1f after; %d runs each, "
           "alternating; median (min–max)" % (processor, wine_version, platform.release(), os.cpu_count(),
                                               load, os.getloadavg()[0], args.runs))


if __name__ == "__main__":
    main()
