#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the Windows installer silently into a new Wine prefix, checks what it installed (the program
for the processor, and its licences, under Program Files, the Start-menu shortcut, the entry in the list of
installed programs), plays the installed program once, then uninstalls it silently and checks that none of
it is left. With --windows the prefix plays that version of Windows (a 32-bit one with WINEARCH=win32); with
--folder the program must be in that folder of drive C: rather than in Program Files.

Usage: check_installer.py [--windows VERSION] [--folder FOLDER] PROCESSOR WINDOW_FRAME.exe INSTALLER.exe
       (PROCESSOR: x86_64, or x86 for the 32-bit program)
"""

import argparse
import os
import struct
import re
import subprocess
import sys
import tempfile
import time

import wine
from e2e_trial_wine import check_program
from xsession import fail, start_window_manager, start_xvfb

NAME = "Дарновик"
UNINSTALL_KEY = r"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Darnovik"


def files(root):
    return {os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root) for name in names}


def ours(paths):
    return sorted(path for path in paths if re.search("darnovik|" + NAME, path, re.IGNORECASE))


def registry_value(prefix, value):
    """A value under the uninstall key, from the prefix's machine registry (either view of it)."""
    with open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace") as registry:
        text = registry.read()
    for section in re.finditer(r"^\[(?:Software\\\\Wow6432Node|Software)(\\\\Microsoft[^\]]*)\][^\n]*\n(.*?)(?=^\[)",
                               text, re.MULTILINE | re.DOTALL):
        if "Software" + section.group(1) == UNINSTALL_KEY:
            found = re.search(r'^"%s"="((?:[^"\\]|\\.)*)"' % value, section.group(2), re.MULTILINE)
            if found:
                # Wine writes characters outside ASCII as \\x followed by hex digits.
                return re.sub(r"\\x([0-9a-fA-F]{1,4})", lambda m: chr(int(m.group(1), 16)),
                              found.group(1)).replace("\\\\", "\\")
    return None


def run_windows(prefix, display, *command):
    environment = wine.environment(prefix, DISPLAY=display)
    subprocess.run(["wine", *command], env=environment, check=True, timeout=120)
    # The uninstaller runs on from a copy of itself: wait for every program in the prefix.
    subprocess.run(["wineserver", "-w"], env=environment, timeout=120)


MACHINES = {"x86_64": 0x8664, "x86": 0x14C}


def machine(program):
    with open(program, "rb") as exe:
        data = exe.read(4096)
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    return struct.unpack_from("<H", data, pe + 4)[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows", help="the version of Windows the prefix plays (Wine's name)")
    parser.add_argument("--folder", default="Program Files", help="where on drive C: the program must be")
    parser.add_argument("processor", choices=MACHINES, help="the processor the installed program is for")
    parser.add_argument("window_frame", help="window_frame.exe, which tells where Windows has a window")
    parser.add_argument("installer", help="the installer")
    args = parser.parse_args()
    window_frame, installer = args.window_frame, args.installer
    if not os.path.isfile(installer):
        fail("no installer at %s: package the build first (cpack)" % installer)
    with tempfile.TemporaryDirectory(prefix="wine-") as scratch:
        prefix = os.path.join(scratch, "prefix")
        wine.make_prefix(prefix)
        if args.windows:
            wine.play_windows(wine.environment(prefix), args.windows)
            subprocess.run(["wineserver", "-w"], env=wine.environment(prefix), check=True)
        drive = os.path.join(prefix, "drive_c")
        before = files(drive)
        if ours(before):
            fail("a new prefix already holds %s" % ours(before))

        server, display = start_xvfb()
        manager = start_window_manager(display)
        try:
            run_windows(prefix, display, installer, "/S")
            installed = files(drive) - before
            folder = os.path.join(args.folder, "Darnovik")
            program = os.path.join(drive, folder, "darnovik.exe")
            expected = {os.path.join(folder, "darnovik.exe"), os.path.join(folder, "Uninstall.exe"),
                        os.path.join(folder, "licenses", "Darnovik-GPL-3.0-or-later.txt"),
                        os.path.join(folder, "licenses", "mingw-w64-runtime-copyright.txt"),
                        os.path.join(folder, "licenses", "GCC-runtime-copyright.txt")}
            if not expected <= installed:
                fail("the installer did not install %s" % sorted(expected - installed))
            shortcuts = [path for path in installed if path.endswith(os.path.join(NAME + ".lnk"))
                         and "Start Menu" in path]
            if len(shortcuts) != 1:
                fail("Start-menu shortcuts to the program: %s" % shortcuts)
            with open(os.path.join(drive, shortcuts[0]), "rb") as link:
                target = link.read()
            if "darnovik.exe".encode("utf-16-le") not in target and b"darnovik.exe" not in target:
                fail("the shortcut %s does not lead to darnovik.exe" % shortcuts[0])
            if machine(program) != MACHINES[args.processor]:
                fail("the installer installed a program for machine %#x, not %s" % (machine(program),
                                                                                    args.processor))
            print("installed:", ", ".join(sorted(installed)))
            print("the program is the one for", args.processor)

            display_name = registry_value(prefix, "DisplayName")
            if display_name != NAME:
                fail("the installed programs list it as %r" % display_name)
            icon = registry_value(prefix, "DisplayIcon") or ""
            if not icon.lower().endswith(r"\darnovik\darnovik.exe"):
                fail("its entry's icon is %r" % icon)
            print("listed as %s, with the icon of %s" % (display_name, icon))
        finally:
            manager.terminate()
            manager.wait()
            server.terminate()
            server.wait()

        check_program(window_frame, program, prefix, 30.0)

        server, display = start_xvfb()
        manager = start_window_manager(display)
        try:
            run_windows(prefix, display, os.path.join(drive, folder, "Uninstall.exe"), "/S")
            deadline = time.monotonic() + 60
            while ours(files(drive)) and time.monotonic() < deadline:
                time.sleep(0.5)
        finally:
            subprocess.run(["wineserver", "-k"], env=wine.environment(prefix))
            manager.terminate()
            manager.wait()
            server.terminate()
            server.wait()
        left = ours(files(drive)) + ours(os.path.relpath(os.path.join(folder_, name), drive)
                                          for folder_, names, _ in os.walk(drive) for name in names)
        if left:
            fail("the uninstaller left %s" % left)
        if registry_value(prefix, "DisplayName") is not None:
            fail("the uninstaller left the program in the installed programs list")
        print("uninstalled: no file, folder or list entry left")


if __name__ == "__main__":
    main()
