#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Started where no window system can be reached, the program says why on standard error and exits with
status 1: no abort, no core dump."""

import os
import subprocess
import sys


def absent_display():
    number = next(n for n in range(9000, 10000)
                  if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))
    return f":{number}"


def main():
    program = sys.argv[1:]  # the program, with whatever runs it
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    absent = absent_display()
    cases = [  # name, extra environment, extra arguments, what the reason must name
        ("no display at all", {}, [], ["DISPLAY is not set", "WAYLAND_DISPLAY is not set", "Qt's default"]),
        ("a display that is not there", {"DISPLAY": absent}, [], [f"DISPLAY={absent}"]),
        ("a platform that does not exist", {"QT_QPA_PLATFORM": "nosuch"}, [],
         ['"nosuch" (QT_QPA_PLATFORM)', "Available platform plugins are:"]),
        ("a -platform option that does not exist", {}, ["-platform", "nosuch"],
         ['"nosuch" (the -platform option)', "Available platform plugins are:"]),
    ]
    failures = []
    for name, extra, arguments, expected in cases:
        run = subprocess.run(program + arguments, env={**base, **extra}, stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=60)
        reason = run.stderr
        if run.returncode != 1:
            failures.append(f"{name}: exit status {run.returncode}, expected 1\n{reason}")
        elif "darnovik: cannot open a window" not in reason:
            failures.append(f"{name}: no reason on standard error:\n{reason}")
        else:
            failures += [f"{name}: the reason does not name {text!r}:\n{reason}" for text in expected
                         if text not in reason]
        if "failed to start because no Qt platform plugin" in reason:
            failures.append(f"{name}: Qt's fatal message was printed too:\n{reason}")
        print(f"{name}: exit status {run.returncode}")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
