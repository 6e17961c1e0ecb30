#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A trial played from the keyboard under the real screen reader, Orca, and what it says after each press.

Orca runs in Russian on a session bus, Xvfb and window manager of its own, its speech through
speech-dispatcher to espeak-ng and ALSA's null device. Space on the set-up button must be followed by the
start that the field's red marker shows and the target ring; three presses of «Вверх» by nothing but the
button's own name and the key's echo; Space on «Результат» by the disc three pixels above the start, with
its distance from the ring's centre. Orca's focus must stay on the button pressed each time. What Orca said
is read from its debug file's SPEECH OUTPUT lines.

Should Orca stop, so that not even the key's echo comes, or end as it starts, or the program's window not
show beside it, the run is made again (up to --attempts times). Exits with 77 (skipped) when another Orca
of this user runs: Orca will not start beside it.

Usage: orca_trial.py [--timeout S] [--attempts N] [--keep] PROGRAM [ARG...]
"""

import argparse
import math
import os
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import tty

from xsession import RED, Session, fail, poll, whole_marker

SKIPPED = 77
ECHO = "пробел"  # what Orca says for the Space key
UP_DESCRIPTION = "Сдвинуть объект на один пиксель вверх."  # the end of what Orca says as Tab reaches «Вверх»
RING = "Мишень: кольцо, центр x 100, y 100, радиус 20."


class OrcaStopped(Exception):
    """Orca, not the program, failed: it stopped speaking (not even the key's echo came), or ended at once."""


def other_orcas():
    """The process ids of the Orca processes this user runs, and whether each is another trial's."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    orcas = {}
    for pid in found.stdout.split():
        try:
            # A trial starts its Orca itself; Orca 48 writes over its own command line and environment.
            with open("/proc/%s/stat" % pid, encoding="utf-8") as stat:
                parent = stat.read().rsplit(")", 1)[1].split()[1]
            with open("/proc/%s/cmdline" % parent, "rb") as command:
                orcas[pid] = os.path.basename(__file__).encode() in command.read()
        except (FileNotFoundError, IndexError):  # it, or its parent, has ended meanwhile
            pass
    return orcas


def take_turn(seconds):
    """Waits until no other trial on this machine runs, and holds the turn until this process ends: a name
    in the abstract socket namespace, which every root on the machine shares while their files and their
    session buses are apart, so that trials in CI's side-by-side roots never run at once. None if another
    trial held it all that time."""
    turn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    deadline = time.monotonic() + seconds
    while True:
        try:
            turn.bind("\0darnovik-orca-trial")
            return turn
        except OSError:
            if time.monotonic() > deadline:
                return None
            time.sleep(0.5)


def wait_for_other_trials(seconds):
    """Waits while another trial's Orca runs (a build's suites may run side by side); then the other Orcas
    that still run, if any."""
    deadline = time.monotonic() + seconds
    orcas = other_orcas()
    if orcas and all(orcas.values()):
        print("waiting for another trial's Orca to end (process %s)" % ", ".join(orcas))
    while orcas and all(orcas.values()) and time.monotonic() < deadline:
        time.sleep(0.5)
        orcas = other_orcas()
    return orcas


def russian_locale(folder):
    """The environment for ru_RU.UTF-8, compiled into folder where the system does not have it."""
    have = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if "ru_ru.utf8" in have:
        return {"LANG": "ru_RU.UTF-8"}
    subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(folder, "ru_RU.UTF-8")], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {"LANG": "ru_RU.UTF-8", "LOCPATH": folder}


class Orca:
    """Orca on a session bus of its own, with its AT-SPI bus and speech; speech() is what it has said."""

    def __init__(self, folder, locale):
        self.folder = folder
        self.processes = []
        self.said = b""
        self.lock = threading.Lock()
        # Orca writes its debug file through Python's buffer, which it flushes only when full, but line by
        # line to a terminal: given a terminal's name, it hands over every line as it writes it.
        self.terminal, self.debug_end = os.openpty()
        tty.setraw(self.debug_end)
        home = os.path.join(folder, "home")
        config = os.path.join(home, ".config")
        runtime = os.path.join(folder, "runtime")
        for path in (home, runtime):
            os.makedirs(path, mode=0o700)
        # speech-dispatcher's default audio, PulseAudio, is absent here; with it, Orca stops after two phrases.
        shutil.copytree("/etc/speech-dispatcher", os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "a", encoding="utf-8") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n')
        with open(os.path.join(home, ".asoundrc"), "w", encoding="utf-8") as asound:
            asound.write("pcm.!default { type null }\n")
        self.environment = dict(locale, HOME=home, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime,
                                QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_NO_XDG_DESKTOP_PORTAL="1")
        threading.Thread(target=self._listen, daemon=True).start()

    def start(self, display, program_environment):
        """Starts the bus, speech and Orca on display, and gives the program the same environment."""
        environment = dict(os.environ, **self.environment, DISPLAY=display)
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], environment,
                          stdout=subprocess.PIPE)
        environment["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        launcher = next(path for path in ("/usr/libexec/at-spi-bus-launcher",
                                          "/usr/libexec/at-spi2-core/at-spi-bus-launcher") if os.path.exists(path))
        self._start([launcher, "--launch-immediately"], environment)
        self._start(["speech-dispatcher", "--run-single", "--timeout", "0"], environment)
        self._start(["orca", "-u", os.path.join(self.folder, "orca-settings"),
                     "--debug-file=" + os.ttyname(self.debug_end)], environment)
        orca = self.processes[-1]

        def started():
            if orca.poll() is not None:  # another trial's Orca started meanwhile
                raise OrcaStopped("Orca ended as it started: another Orca started meanwhile")
            return re.search(r"ORCA: Starting (registry|Atspi main event loop)", self._read())

        poll(started, "Orca to start", 30)
        program_environment.update(self.environment, DBUS_SESSION_BUS_ADDRESS=environment["DBUS_SESSION_BUS_ADDRESS"])

    def _start(self, command, environment, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   text=True, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def _listen(self):
        with open(os.path.join(self.folder, "orca-debug.txt"), "wb") as copy:  # kept for a failure's reader
            while True:
                try:
                    chunk = os.read(self.terminal, 65536)
                except OSError:
                    return
                copy.write(chunk)
                with self.lock:
                    self.said += chunk

    def _read(self, mark=0):
        with self.lock:
            return self.said[mark:].decode("utf-8", errors="replace")

    def mark(self):
        """Where the debug file ends now."""
        with self.lock:
            return len(self.said)

    def since(self, mark):
        """What Orca said, and whether it moved its focus, since mark."""
        text = self._read(mark)
        said = [line.strip() for line in re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", text)]
        return said, bool(re.search(r"changing locus ?of ?focus", text, re.I))

    def stop(self):
        # Asked to stop, Orca can hang: each of its processes is ended by its own id.
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        os.close(self.debug_end)
        os.close(self.terminal)


def press_space(session, orca, what, expect, timeout):
    """Space on the focused button; returns what Orca then said, once it has said expect (or only the echo
    when expect is None, then quiet for a second). Orca must keep its focus."""
    mark = orca.mark()
    session.key("space")

    def said():
        lines, _ = orca.since(mark)
        if expect is None:
            return lines if ECHO in lines and time.monotonic() - started > 1 else None
        return lines if any(expect in line for line in lines) else None

    started = time.monotonic()
    deadline = started + timeout
    while time.monotonic() < deadline:
        lines = said()
        if lines:
            break
        time.sleep(0.05)
    lines, moved = orca.since(mark)
    print("%s: Orca said %s" % (what, lines))
    if ECHO not in lines:
        raise OrcaStopped("Orca stopped speaking at " + what)
    if expect is not None and not any(expect in line for line in lines):
        fail("%s: Orca did not say %r" % (what, expect))
    if moved:
        fail("%s: Orca's focus moved" % what)
    return lines


def tab(session, orca, name, timeout):
    """Tab to the next button, until Orca says its name; Orca's focus must follow."""
    mark = orca.mark()
    session.key("Tab")
    poll(lambda: any(name in line for line in orca.since(mark)[0]), "Orca to say %r after Tab" % name, timeout)
    if not orca.since(mark)[1]:
        fail("Tab to %s: Orca's focus did not follow" % name)


def result_text(x, y):
    distance = math.hypot(x - 100, y - 100)
    return "Результат: x %d, y %d; %s пикселя от центра мишени" % (x, y, ("%.1f" % distance).replace(".", ","))


def attempt(command, folder, locale, timeout):
    orca = Orca(folder, locale)
    try:
        # Orca reads the whole program as it comes up. In busy new roots the window has at times not shown at
        # all beside a starting Orca (not traced yet, never seen outside CI's roots): Orca and the program are
        # then started again, as when Orca stops.
        try:
            session = Session(command, timeout * 2, window_manager=True, before_program=orca.start)
        except SystemExit:
            raise OrcaStopped("the program's window did not show beside a starting Orca") from None
        with session:
            poll(lambda: any("Управляемый объект и мишень" in line for line in orca.since(0)[0]),
                 "Orca to name the focused set-up button", timeout * 3)
            start = None
            for _ in range(20):  # until a start shows its whole marker, clear of the edges and the ring
                before = session.field()
                lines = press_space(session, orca, "set-up", RING, timeout)
                # What Orca says may come before the new picture reaches the screen.
                def shown():
                    field = session.field()
                    return [field] if field != before and any(RED in row for row in field) else None

                field = poll(shown, "the set-up on the screen", timeout)[0]
                start = whole_marker(field)
                if start:
                    break
            if not start:
                fail("no set-up showed its whole marker")
            expected = "Старт: x %d, y %d." % start
            if not any(expected in line for line in lines):
                fail("set-up: Orca did not say %r for the marker the field shows" % expected)
            tab(session, orca, "Вверх", timeout)
            for step in range(3):
                lines = press_space(session, orca, "«Вверх» %d" % (step + 1), None, timeout)
                if any(line != ECHO and not line.startswith("Вверх") and line != UP_DESCRIPTION for line in lines):
                    fail("steering: Orca said more than the key's echo: %s" % lines)
            for name in ("Вниз", "Влево", "Вправо", "Результат"):
                tab(session, orca, name, timeout)
            press_space(session, orca, "«Результат»", result_text(start[0], start[1] - 3), timeout)
            session.close()
    finally:
        orca.stop()


def main():
    parser = argparse.ArgumentParser()
    # Orca reads the whole window as it appears, slowly on a busy machine: a wider bound than the other trials'.
    parser.add_argument("--timeout", type=float, default=30.0, help="bound on each wait, in seconds")
    parser.add_argument("--attempts", type=int, default=4, help="runs to make when Orca stops")
    parser.add_argument("--keep", action="store_true", help="keep Orca's files, its debug files among them")
    parser.add_argument("command", nargs="+", help="the program, with whatever runs it")
    args = parser.parse_args()
    turn = take_turn(150)
    if not turn:
        fail("another trial on this machine kept running for 150 s")
    folder = tempfile.mkdtemp(prefix="orca-trial-")
    try:
        locale = russian_locale(folder)
        for number in range(1, args.attempts + 1):
            running = wait_for_other_trials(90)
            if running:
                print("skipped: another Orca of this user is running (process %s); Orca runs one at a time"
                      % ", ".join(running))
                sys.exit(SKIPPED)
            try:
                attempt(args.command, os.path.join(folder, str(number)), locale, args.timeout)
                return
            except OrcaStopped as stopped:
                print("%s (run %d); starting it again" % (stopped, number))
                time.sleep(random.uniform(0, 2))  # so that two trials that met start apart
        fail("none of %d runs got through: Orca stopped, or the window did not show beside it" % args.attempts)
    finally:
        if args.keep:
            print("Orca's files are in", folder)
        else:
            shutil.rmtree(folder)

if __name__ == "__main__":
    main()
