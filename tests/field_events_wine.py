#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader in another process hears from the Windows program under Wine, in Xvfb with a window
manager, as a blind student works it from the keyboard.

winevent_listener.exe hooks the program's focus and description-change events out of context and reads the
field's description through MSAA. Space on the set-up button must raise one description change for the
field, whose description then names the start that the field's own pixels show and the ring; Tab, three
Spaces on «Вверх» and four Tabs must give the four focus changes and nothing else; Space on «Результат»
one description change, naming the disc three pixels above the start. A Tab after it ends the sequence, so
that any other event, a moved focus among them, shows as a difference. The expected texts are written out
here; the start comes from the field's pixels.

With --uia-recorder, that stand-in for uiautomationcore.dll is put into the prefix's system folder for the
run, and the UI Automation notifications it writes down must say the set-up's start and ring, then the
result, each once, for the field.

Usage: field_events_wine.py [--timeout S] [--uia-recorder DLL] WINEVENT_LISTENER.exe PROGRAM.exe
Runs in the Wine prefix named by WINEPREFIX, or in a new one.
"""

import argparse
import contextlib
import math
import os
import queue
import shutil
import subprocess
import tempfile
import threading

import layout
import wine
from trial import RED, fail, expected_field, poll
from xsession import Session

EMPTY = "Поле пусто."
RING = "Мишень: кольцо, центр x 100, y 100, радиус 20."


def on_field(x, y):
    """Whether the 6 × 6 figure around (x, y) lies wholly on the 200 × 200 field."""
    return 3 <= x <= 197 and 3 <= y <= 197


def set_up_text(x, y):
    marker = "." if on_field(x, y) else ", у края поля, отметка видна частично."
    return "Старт: x %d, y %d%s %s" % (x, y, marker, RING)


def result_text(x, y):
    distance = math.sqrt((x - 100) ** 2 + (y - 100) ** 2)
    tenths = math.floor(distance * 10 + 0.5)
    if not (-3 < x < 203 and -3 < y < 203):
        where = "за краем поля, не виден"
    elif not on_field(x, y):
        where = "частично за краем поля"
    else:  # the ring's radius 20, the disc's 3
        where = "внутри кольца" if distance <= 17 else "вне кольца" if distance >= 23 else "на кольце"
    return "Результат: x %d, y %d; %d,%d пикселя от центра мишени, %s." % (x, y, tenths // 10, tenths % 10, where)


def start_shown(session):
    """The start whose set-up picture the field shows exactly, found among the places the red reaches."""
    picture = session.field()
    reds = [(x, y) for y, row in enumerate(picture) for x, pixel in enumerate(row) if pixel == RED]
    if not reds:
        return None
    xs, ys = [x for x, _ in reds], [y for _, y in reds]
    found = [(x, y) for x in range(max(xs) - 3, min(xs) + 4) for y in range(max(ys) - 3, min(ys) + 4)
             if expected_field((x, y)) == picture]
    return found[0] if len(found) == 1 else None


class Listener:
    """winevent_listener.exe, its lines read as they come."""

    def __init__(self, command, settings, timeout):
        self.timeout = timeout
        self.process = subprocess.Popen(command, env=settings, stdout=subprocess.PIPE)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.decode("utf-8").rstrip("\r\n").split("\t"))
        self.lines.put(None)

    def expect(self, what, *fields):
        try:
            line = self.lines.get(timeout=self.timeout)
        except queue.Empty:
            line = "nothing within %g s" % self.timeout
        if line != list(fields):
            fail("after %s the listener heard %r, expected %r" % (what, line, list(fields)))
        print("after %s: %s" % (what, " | ".join(fields)))


@contextlib.contextmanager
def uia_recorder(dll, prefix, settings):
    """The recorder as the prefix's uiautomationcore.dll, preferred to Wine's own, until the block ends;
    yields the file it writes to, on the Unix side."""
    system = os.path.join(prefix, "drive_c", "windows", "system32", "uiautomationcore.dll")
    with tempfile.TemporaryDirectory(prefix="uia-") as scratch:
        shutil.copy(system, os.path.join(scratch, "wine.dll"))
        shutil.copy(dll, system)
        log = os.path.join(scratch, "notifications.txt")
        settings.update(DARNOVIK_UIA_LOG="Z:" + log.replace("/", "\\"),
                        WINEDLLOVERRIDES=settings["WINEDLLOVERRIDES"] + ";uiautomationcore=n")
        try:
            yield log
        finally:
            subprocess.run(["wineserver", "-k"], env=settings)
            shutil.copy(os.path.join(scratch, "wine.dll"), system)


def notifications(log):
    if not os.path.exists(log):
        return []
    with open(log, encoding="utf-8") as file:
        return [line.rstrip("\n").split("\t") for line in file]


def check(listener_exe, program, prefix, timeout, recorder=None):
    settings = wine.environment(prefix)
    if not recorder:
        play(listener_exe, program, settings, timeout)
        return
    with uia_recorder(recorder, prefix, settings) as log:
        start = play(listener_exe, program, settings, timeout)
        heard = notifications(log)
    # ActionCompleted (2), ImportantMostRecent (1): the newest supersedes any not yet said.
    expected = [["notification", "TImage", "2", "1", text, "Darnovik.Field"]
                for text in (set_up_text(*start), result_text(start[0], start[1] - 3))]
    if heard != expected:
        fail("UI Automation was told %r, expected %r" % (heard, expected))
    print("UI Automation was told:", " | ".join(line[4] for line in heard))


def play(listener_exe, program, settings, timeout):
    """Plays the trial from the keyboard, checking what the listener hears; returns the start."""
    _, components = layout.window()
    captions = [component.caption for component in layout.tab_order(components)]
    with Session(["wine", program], timeout, settings, window_manager=True) as session:
        listener = None
        try:
            listener = Listener(["wine", listener_exe, "TForm1"],
                                dict(settings, DISPLAY=session.display.get_display_name()), timeout)
            listener.expect("the start", "ready", EMPTY)

            def description(text):
                return ("description", "TImage", "-4", "0", text, text)  # OBJID_CLIENT, CHILDID_SELF

            poll(lambda: session.display.get_input_focus().focus == session.window, "the window to have the keyboard",
                 timeout)
            session.key("space")
            start = poll(lambda: start_shown(session), "the field to show a set-up", timeout)
            print("start marker found at", start)
            listener.expect("Space on set-up", *description(set_up_text(*start)))
            session.key("Tab")
            listener.expect("Tab", "focus", "Button", captions[1])
            session.key("space", 3)
            session.key("Tab", 4)
            for caption in captions[2:]:
                listener.expect("three Spaces on «Вверх» and Tab", "focus", "Button", caption)
            session.key("space")
            end = (start[0], start[1] - 3)
            listener.expect("Space on «Результат»",
                            *description(set_up_text(*start) + " " + result_text(*end)))
            session.key("Tab")
            listener.expect("Tab", "focus", "Button", captions[0])

            code = session.close()
            if code != 0:
                fail("the program exited with %d after its window was closed" % code)
            if listener.process.wait(timeout=timeout) != 0:
                fail("the listener ended with %d" % listener.process.returncode)
            return start
        finally:
            if listener and listener.process.poll() is None:
                listener.process.kill()
            subprocess.run(["wineserver", "-k"], env=settings)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=20.0, help="bound on each wait, in seconds")
    parser.add_argument("--uia-recorder", help="the stand-in for uiautomationcore.dll")
    parser.add_argument("listener", help="winevent_listener.exe")
    parser.add_argument("program", help="the Windows program")
    args = parser.parse_args()
    if os.environ.get("WINEPREFIX"):
        with wine.locked(os.environ["WINEPREFIX"]) as prefix:
            check(args.listener, args.program, prefix, args.timeout, args.uia_recorder)
        return
    with tempfile.TemporaryDirectory(prefix="wine-") as scratch:
        wine.make_prefix(os.path.join(scratch, "prefix"))
        check(args.listener, args.program, os.path.join(scratch, "prefix"), args.timeout, args.uia_recorder)


if __name__ == "__main__":
    main()
