#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Windows program under Wine, in Xvfb with a window manager, and ends with the program's exit code.
The cross build's tests run through it.

Usage: wine.py --make-prefix FOLDER [--windows VERSION]
                                       makes a Wine prefix (32-bit with WINEARCH=win32), playing Windows
                                       VERSION to its programs if given
       wine.py --remove-prefix FOLDER  removes it, once no program runs in it
       wine.py [--prefix FOLDER [--arch win32] [--prefix-windows VERSION]] [--windows VERSION] [--dpi DPI]
               [--screen WIDTHxHEIGHT] PROGRAM.exe [ARG...]
                                       runs PROGRAM in the prefix FOLDER, made first if there is none (32-bit
                                       with --arch win32, playing --prefix-windows), else in the one named by
                                       WINEPREFIX, else in a new one; with Wine playing Windows VERSION (Wine's
                                       name: win7, win10, win11) and Windows set to DPI dots per inch, if given,
                                       for this run; on a screen of that size (1280x1024 if not given)

One program runs in a prefix at a time, whoever starts it: each run holds the prefix's lock (FOLDER.lock), as
does the prefix's removal.
"""

import argparse
import contextlib
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile

from xsession import fail, start_window_manager, start_xvfb

QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}  # no Mono or Gecko prompts


def environment(prefix, **more):
    return dict(os.environ, WINEPREFIX=prefix, **QUIET, **more)


@contextlib.contextmanager
def locked(prefix):
    """The prefix for this process alone, until the block ends."""
    with open(prefix.rstrip("/") + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield prefix


WINE_FONTS = "/usr/share/wine/fonts"

# A program that crashes ends there, as on a Windows without a debugger: Wine would start its debugger, whose
# crash dialog waits for a click until the test's time runs out, holding the prefix from the tests after it.
# A 64-bit prefix names the debugger in both registry views.
NO_DEBUGGER = """REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
"""
AEDEBUG = """
[HKEY_LOCAL_MACHINE\\Software\\%sMicrosoft\\Windows NT\\CurrentVersion\\AeDebug]
"Debugger"=-
"""


def make_prefix(prefix, settings=None):
    """A new prefix without a debugger for crashes, and with Wine's own fonts (fonts-wine) in its Fonts
    folder, Tahoma among them, the face of Windows' captions: Debian's Wine 8 does not find them where they
    are installed, and GDI would draw the captions in whatever face the system has."""
    for tool in ("wine", "wineboot", "wineserver"):
        if not shutil.which(tool):
            fail("%s is not installed" % tool)
    if not os.path.isfile(os.path.join(WINE_FONTS, "tahoma.ttf")):
        fail("Wine's fonts are not installed (fonts-wine)")
    settings = settings or environment(prefix)
    subprocess.run(["wineboot", "-i"], env=settings, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    views = [""] + (["Wow6432Node\\"] if os.path.isdir(os.path.join(prefix, "drive_c", "windows", "syswow64")) else [])
    with tempfile.NamedTemporaryFile("w", suffix=".reg") as settings_file:
        settings_file.write(NO_DEBUGGER + "".join(AEDEBUG % view for view in views))
        settings_file.flush()
        subprocess.run(["wine", "regedit", "/S", "Z:" + settings_file.name.replace("/", "\\")], env=settings,
                       check=True)
    subprocess.run(["wineserver", "-w"], env=settings, check=True)
    fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
    for name in os.listdir(WINE_FONTS):
        if name.endswith(".ttf"):
            shutil.copy(os.path.join(WINE_FONTS, name), fonts)


WINDOWS_KEY = ["HKCU\\Software\\Wine", "/v", "Version"]
DPI_KEY = ["HKCC\\Software\\Fonts", "/v", "LogPixels"]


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


@contextlib.contextmanager
def density(settings, dpi):
    """Windows set to that many dots per inch for the programs of the block, and to its default after."""
    key = DPI_KEY + ["/f"]
    subprocess.run(["wine", "reg", "add", *key, "/t", "REG_DWORD", "/d", str(dpi)], env=settings, check=True,
                   stdout=subprocess.DEVNULL)
    # Wine reads it when its server starts: the one reg started goes first.
    subprocess.run(["wineserver", "-w"], env=settings)
    try:
        yield
    finally:
        subprocess.run(["wineserver", "-k"], env=settings)
        subprocess.run(["wine", "reg", "delete", *key], env=settings, stdout=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=settings)


def run(program, arguments, prefix, windows=None, dpi=None, screen=None):
    server, display = start_xvfb(screen)
    manager = start_window_manager(display)
    settings = environment(prefix, DISPLAY=display)
    try:
        with contextlib.ExitStack() as stack:
            if dpi:
                stack.enter_context(density(settings, dpi))
            if windows:
                own = played_windows(settings)
                play_windows(settings, windows)
                stack.callback(play_windows, settings, own)  # the prefix is shared by the tests that follow
            # One program at a time in a prefix: its Wine server ends with it, before its display goes.
            stack.callback(subprocess.run, ["wineserver", "-k"], env=settings)
            return subprocess.run(["wine", program] + arguments, env=settings).returncode
    finally:
        manager.terminate()
        manager.wait()
        server.terminate()
        server.wait()


def main():
    if sys.argv[1:2] == ["--make-prefix"]:
        with locked(sys.argv[2]) as prefix:
            shutil.rmtree(prefix, ignore_errors=True)
            make_prefix(prefix)
            if sys.argv[3:4] == ["--windows"]:
                play_windows(environment(prefix), sys.argv[4])
                subprocess.run(["wineserver", "-w"], env=environment(prefix), check=True)
        return 0
    if sys.argv[1:2] == ["--remove-prefix"]:
        with locked(sys.argv[2]) as prefix:
            shutil.rmtree(prefix, ignore_errors=True)
        os.remove(sys.argv[2].rstrip("/") + ".lock")
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix")
    parser.add_argument("--arch")
    parser.add_argument("--prefix-windows")
    parser.add_argument("--windows")
    parser.add_argument("--dpi", type=int)
    parser.add_argument("--screen")
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    prefix = args.prefix or os.environ.get("WINEPREFIX")
    if not prefix:
        with tempfile.TemporaryDirectory(prefix="wine-") as scratch:
            make_prefix(os.path.join(scratch, "prefix"))
            return run(args.program, args.arguments, os.path.join(scratch, "prefix"), args.windows, args.dpi,
                       args.screen)
    with locked(prefix):
        if not os.path.isfile(os.path.join(prefix, "system.reg")):
            settings = environment(prefix, **({"WINEARCH": args.arch} if args.arch else {}))
            make_prefix(prefix, settings)
            if args.prefix_windows:
                play_windows(settings, args.prefix_windows)
                subprocess.run(["wineserver", "-w"], env=settings, check=True)
        return run(args.program, args.arguments, prefix, args.windows, args.dpi, args.screen)


if __name__ == "__main__":
    sys.exit(main())
