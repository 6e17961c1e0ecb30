#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Windows program under Wine, in Xvfb with a window manager, and ends with the program's exit code.
The cross build's tests run through it.

Usage: wine.py --make-prefix FOLDER    makes a Wine prefix, with Wine's own fonts installed in it
       wine.py PROGRAM.exe [ARG...]    runs PROGRAM in the prefix named by WINEPREFIX (a new one if unset)

Wine keeps QT_* variables from its Windows programs, so those of this process are set inside the program's
own environment, by cmd.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

from xsession import fail, start_window_manager, start_xvfb

QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}  # no Mono or Gecko prompts


def environment(prefix, **more):
    return dict(os.environ, WINEPREFIX=prefix, **QUIET, **more)


def make_prefix(prefix):
    """A new prefix. Debian's Wine does not load its own fonts; without them every caption is boxes."""
    for tool in ("wine", "wineboot", "wineserver"):
        if not shutil.which(tool):
            fail("%s is not installed" % tool)
    subprocess.run(["wineboot", "-i"], env=environment(prefix), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=environment(prefix), check=True)
    fonts = glob.glob("/usr/share/wine/fonts/*.ttf")
    if not fonts:
        fail("Wine's fonts are not installed (fonts-wine)")
    for font in fonts:
        shutil.copy(font, os.path.join(prefix, "drive_c", "windows", "Fonts"))


def windows_path(path):
    """Wine's drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def command(program, arguments):
    """The command line that runs program under Wine with this process's QT_* variables set inside it."""
    settings = "".join("set %s=%s&& " % (name, value) for name, value in os.environ.items()
                       if name.startswith("QT_"))
    if not settings:
        return ["wine", program] + arguments
    return ["wine", "cmd", "/c", settings + " ".join([windows_path(program)] + arguments)]


def run(program, arguments):
    prefix = os.environ.get("WINEPREFIX")
    scratch = None
    if not prefix:
        scratch = tempfile.mkdtemp(prefix="wine-")
        prefix = os.path.join(scratch, "prefix")
        make_prefix(prefix)
    server, display = start_xvfb()
    manager = start_window_manager(display)
    try:
        return subprocess.run(command(program, arguments), env=environment(prefix, DISPLAY=display)).returncode
    finally:
        # One program at a time in a prefix: its Wine server ends with it, before its display goes.
        subprocess.run(["wineserver", "-k"], env=environment(prefix))
        manager.terminate()
        manager.wait()
        server.terminate()
        server.wait()
        if scratch:
            shutil.rmtree(scratch)


def main():
    if sys.argv[1:2] == ["--make-prefix"]:
        shutil.rmtree(sys.argv[2], ignore_errors=True)
        make_prefix(sys.argv[2])
        return 0
    return run(sys.argv[1], sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
