#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Windows program under Wine, in Xvfb with a window manager, and ends with the program's exit code.
The cross build's tests run through it.

Usage: wine.py --make-prefix FOLDER [--windows VERSION]
                                       makes a Wine prefix (32-bit with WINEARCH=win32), playing Windows
                                       VERSION to its programs if given
       wine.py [--windows VERSION] PROGRAM.exe [ARG...]
                                       runs PROGRAM in the prefix named by WINEPREFIX (a new one if unset),
                                       with Wine playing Windows VERSION (Wine's name: win7, win10, win11)
                                       if given, and then the prefix's own again

Wine keeps QT_* variables from its Windows programs, so those of this process are set inside the program's
own environment, by cmd.
"""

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
    """A new prefix with Wine's Tahoma, the face of Windows' captions. Qt's font database (DirectWrite) finds
    only the fonts in the registry's font list. Wine lists there the system's fonts, its own (fonts-wine)
    among them, but not those in the prefix's Fonts folder: a copy of its fonts there takes them off the
    list."""
    for tool in ("wine", "wineboot", "wineserver"):
        if not shutil.which(tool):
            fail("%s is not installed" % tool)
    subprocess.run(["wineboot", "-i"], env=environment(prefix), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=environment(prefix), check=True)
    with open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace") as registry:
        if '"Tahoma (TrueType)"=' not in registry.read():
            fail("Wine registered no Tahoma: Wine's fonts are not installed (fonts-wine)")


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


WINDOWS_KEY = ["HKCU\\Software\\Wine", "/v", "Version"]


def played_windows(settings):
    """The version of Windows the prefix plays, if it was set; None for Wine's default."""
    answer = subprocess.run(["wine", "reg", "query", *WINDOWS_KEY], env=settings, capture_output=True,
                            text=True).stdout.split()
    return answer[answer.index("REG_SZ") + 1] if "REG_SZ" in answer[:-1] else None


def play_windows(settings, version):
    """Makes Wine play that version of Windows to the programs in the prefix; with None, its default. The
    settings name the display too: the first Wine program of a session starts Wine's desktop on it."""
    key = WINDOWS_KEY + ["/f"]
    if version:
        subprocess.run(["wine", "reg", "add", *key, "/d", version], env=settings, check=True,
                       stdout=subprocess.DEVNULL)
    else:
        subprocess.run(["wine", "reg", "delete", *key], env=settings, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


def run(program, arguments, windows=None):
    prefix = os.environ.get("WINEPREFIX")
    scratch = None
    if not prefix:
        scratch = tempfile.mkdtemp(prefix="wine-")
        prefix = os.path.join(scratch, "prefix")
        make_prefix(prefix)
    server, display = start_xvfb()
    manager = start_window_manager(display)
    settings = environment(prefix, DISPLAY=display)
    try:
        if windows:
            own = played_windows(settings)
            play_windows(settings, windows)
        return subprocess.run(command(program, arguments), env=settings).returncode
    finally:
        if windows:  # the prefix is shared by the tests that follow
            play_windows(settings, own)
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
        if sys.argv[3:4] == ["--windows"]:
            play_windows(environment(sys.argv[2]), sys.argv[4])
            subprocess.run(["wineserver", "-w"], env=environment(sys.argv[2]), check=True)
        return 0
    arguments, windows = sys.argv[1:], None
    if arguments[:1] == ["--windows"]:
        windows, arguments = arguments[1], arguments[2:]
    return run(arguments[0], arguments[1:], windows)


if __name__ == "__main__":
    sys.exit(main())
