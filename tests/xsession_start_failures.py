#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A program that cannot be started, or that ends before it shows a window, fails the session that started
it, and leaves no X server (nor anything else the session started) running behind it. Given an emulator in
front of the program, the program is also started without it.

Usage: xsession_start_failures.py PROGRAM [ARG...]
"""

import os
import sys
import tempfile

from xsession import Session


def children():
    """This process's children, living or not yet waited for."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:  # it ended while it was looked at
            continue
        if int(fields[1]) == os.getpid():
            found.append(int(pid))
    return found


def main():
    program = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        not_a_program = os.path.join(folder, "not-a-program")
        with open(not_a_program, "w") as text:
            text.write("neither a script nor a program\n")
        os.chmod(not_a_program, 0o755)
        cases = [  # name, command, environment
            ("ends at once", program, {"QT_QPA_PLATFORM": "nosuch"}),
            ("cannot be executed", [not_a_program], None),
            ("does not exist", [os.path.join(folder, "missing")], None),
        ]
        if len(program) > 1:  # a program built for another processor, started without its emulator
            cases.append(("started without its emulator", program[-1:], None))
        failures = []
        for name, command, environment in cases:
            try:
                with Session(command, 30, environment):
                    failures.append(f"{name}: the session started")
            except (SystemExit, OSError) as error:
                print(f"{name}: the session failed ({type(error).__name__}: {error})")
            left = children()
            if left:
                failures.append(f"{name}: processes left running: {left}")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
