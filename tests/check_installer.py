#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the Windows installer silently into a new Wine prefix, checks what it installed (the program
for the processor, and its licences, under Program Files, the one Start-menu shortcut, the entry in the list
of installed programs, in the registry view of the program's processor, and no other registry key), plays
the installed program once, then uninstalls it silently and checks that none of it is left. With --windows
the prefix plays that version of Windows (a 32-bit one with WINEARCH=win32); with --folder the program must
be in that folder of drive C: rather than in Program Files.

With --upgrade-from OLDER.exe, an installer of a lower version, that one is installed first; then the
installer is started as a user starts it and closed at its first page, which must leave the older copy
installed and starting; then it upgrades the older copy silently, and the checks above follow.

Usage: check_installer.py [--windows VERSION] [--folder FOLDER] [--upgrade-from OLDER.exe]
                          PROCESSOR WINDOW_FRAME.exe INSTALLER.exe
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

from Xlib import X, display, error
from Xlib.protocol import event

import wine
from e2e_trial_wine import check_program
from trial import poll
from xsession import Session, fail, start_window_manager, start_xvfb

NAME = "Дарновик"
UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Darnovik"
PUBLISHER = "The Darnovik developers"


def files(root):
    return {os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root) for name in names}


def ours(paths):
    return sorted(path for path in paths if re.search("darnovik|" + NAME, path, re.IGNORECASE))


def registry_sections(prefix, hive):
    """{key: {value name: value}} of one of the prefix's registry files (system.reg for the machine's, user.reg
    for the user's), strings as text and DWORDs as numbers."""
    with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as registry:
        text = registry.read()
    # Wine writes characters outside ASCII as \\x followed by hex digits, and escapes quotes and backslashes.
    unescape = lambda found: re.sub(r"\\(x[0-9a-fA-F]{1,4}|.)", lambda m: chr(int(m.group(1)[1:], 16))
                                    if len(m.group(1)) > 1 else m.group(1), found)
    sections = {}
    for section in re.finditer(r"^\[(.*?)\][^\n]*\n(.*?)(?=^\[|\Z)", text, re.MULTILINE | re.DOTALL):
        values = {}
        for name, string, dword in re.findall(r'^"((?:[^"\\]|\\.)*)"=(?:"((?:[^"\\]|\\.)*)"|dword:([0-9a-f]{8}))',
                                              section.group(2), re.MULTILINE):
            values[unescape(name)] = int(dword, 16) if dword else unescape(string)
        sections[unescape(section.group(1))] = values
    return sections


def our_keys(prefix):
    """The keys of either registry file named after the program."""
    return sorted(key for hive in ("system.reg", "user.reg") for key in registry_sections(prefix, hive)
                  if re.search("darnovik|" + NAME, key, re.IGNORECASE))


def uninstall_entries(prefix):
    """{the view's key: the uninstall entry's values} for each registry view that holds it."""
    sections = registry_sections(prefix, "system.reg")
    return {key: values for key, values in sections.items()
            if key in (UNINSTALL_KEY, UNINSTALL_KEY.replace("Software\\", "Software\\Wow6432Node\\"))}


def only_entry(prefix):
    entries = uninstall_entries(prefix)
    if len(entries) != 1:
        fail("the program is listed %d times among the installed programs: %s" % (len(entries), sorted(entries)))
    return next(iter(entries.items()))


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


def check_entry(prefix, drive, folder, processor, version, wow64):
    """The uninstall entry: in the 64-bit view for the 64-bit program, and in the 32-bit one (Wow6432Node)
    for the 32-bit program on 64-bit Windows; with the values Windows' list of programs shows, and no other
    key of the program's in the registry."""
    key, values = only_entry(prefix)
    expected_key = UNINSTALL_KEY.replace("Software\\", "Software\\Wow6432Node\\") if wow64 else UNINSTALL_KEY
    if key != expected_key:
        fail("the %s program's uninstall entry is %s, not %s" % (processor, key, expected_key))
    location = "C:\\" + folder.replace("/", "\\")
    size = sum(os.path.getsize(os.path.join(root, name))
               for root, _, names in os.walk(os.path.join(drive, folder)) for name in names) // 1024
    expected = {"DisplayName": NAME, "DisplayVersion": version, "Publisher": PUBLISHER,
                "DisplayIcon": location + "\\darnovik.exe", "InstallLocation": location,
                "UninstallString": '"%s\\Uninstall.exe"' % location,
                "QuietUninstallString": '"%s\\Uninstall.exe" /S' % location,
                "NoModify": 1, "NoRepair": 1, "EstimatedSize": size}
    wrong = {name: values.get(name) for name in expected if values.get(name) != expected[name]}
    if wrong:
        fail("the uninstall entry has %s, not %s" % (wrong, {name: expected[name] for name in wrong}))
    if our_keys(prefix) != [key]:
        fail("the program's keys in the registry are %s, not its uninstall entry alone" % our_keys(prefix))
    print("listed in %s: %s" % (key, "; ".join("%s %s" % item for item in sorted(values.items()))))


def installer_window(session):
    """The installer's window, once it shows, named after the program."""
    try:
        windows = list(session.screen().root.query_tree().children)
        for _ in range(3):
            windows += [child for window in windows for child in window.query_tree().children]
        for window in windows:
            name = window.get_full_property(session.intern_atom("_NET_WM_NAME"), session.intern_atom("UTF8_STRING"))
            if window.get_attributes().map_state == X.IsViewable and name and NAME in name.value.decode():
                return window
    except error.BadWindow:  # a window went while it was looked at; look again
        pass
    return None


def cancel_installer(prefix, installer):
    """Starts the installer as a user does and closes its window at the first page, as its Cancel does;
    NSIS then ends with 1, for an installation the user stopped."""
    server, name = start_xvfb()
    manager = start_window_manager(name)
    try:
        program = subprocess.Popen(["wine", installer], env=wine.environment(prefix, DISPLAY=name))
        session = display.Display(name)
        window = poll(lambda: installer_window(session), "the installer's window", 60)
        window.send_event(event.ClientMessage(
            window=window, client_type=session.intern_atom("WM_PROTOCOLS"),
            data=(32, [session.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0])))
        session.sync()
        code = program.wait(timeout=60)
        if code != 1:
            fail("the installer, closed at its first page, ended with %d, not 1 (cancelled)" % code)
        subprocess.run(["wineserver", "-w"], env=wine.environment(prefix), timeout=60)
    finally:
        manager.terminate()
        manager.wait()
        server.terminate()
        server.wait()


def check_starts(program, prefix):
    """The program shows its window and ends with 0 when it is closed."""
    with Session(["wine", program], 30.0, wine.environment(prefix), window_manager=True) as session:
        try:
            code = session.close()
        finally:
            subprocess.run(["wineserver", "-k"], env=wine.environment(prefix))
    if code != 0:
        fail("the program ended with %d when closed" % code)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows", help="the version of Windows the prefix plays (Wine's name)")
    parser.add_argument("--folder", default="Program Files", help="where on drive C: the program must be")
    parser.add_argument("--upgrade-from", help="an installer of a lower version, to be upgraded")
    parser.add_argument("--version", required=True, help="the installer's version")
    parser.add_argument("--older-version", help="the version of --upgrade-from")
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

        folder = os.path.join(args.folder, "Darnovik")
        program = os.path.join(drive, folder, "darnovik.exe")
        wow64 = args.processor == "x86" and os.path.isdir(os.path.join(drive, "windows", "syswow64"))
        if args.upgrade_from:
            server, name = start_xvfb()
            manager = start_window_manager(name)
            try:
                run_windows(prefix, name, args.upgrade_from, "/S")
            finally:
                manager.terminate()
                manager.wait()
                server.terminate()
                server.wait()
            older = files(drive)
            check_entry(prefix, drive, folder, args.processor, args.older_version, wow64)
            cancel_installer(prefix, installer)
            if files(drive) != older or only_entry(prefix)[1]["DisplayVersion"] != args.older_version:
                fail("the cancelled upgrade changed %s" % sorted(files(drive) ^ older))
            check_entry(prefix, drive, folder, args.processor, args.older_version, wow64)
            check_starts(program, prefix)
            print("the cancelled upgrade left version %s installed, and it starts" % args.older_version)

        server, name = start_xvfb()
        manager = start_window_manager(name)
        try:
            run_windows(prefix, name, installer, "/S")
            installed = files(drive) - before
            expected = {os.path.join(folder, "darnovik.exe"), os.path.join(folder, "Uninstall.exe"),
                        os.path.join(folder, "licenses", "Darnovik-GPL-3.0-or-later.txt"),
                        os.path.join(folder, "licenses", "mingw-w64-runtime-copyright.txt"),
                        os.path.join(folder, "licenses", "GCC-runtime-copyright.txt")}
            if not expected <= installed:
                fail("the installer did not install %s" % sorted(expected - installed))
            shortcuts = [path for path in installed if "Start Menu" in path]
            if len(shortcuts) != 1 or os.path.basename(shortcuts[0]) != NAME + ".lnk":
                fail("the Start menu got %s, not one shortcut %s.lnk" % (shortcuts, NAME))
            with open(os.path.join(drive, shortcuts[0]), "rb") as link:
                target = link.read()
            if "darnovik.exe".encode("utf-16-le") not in target and b"darnovik.exe" not in target:
                fail("the shortcut %s does not lead to darnovik.exe" % shortcuts[0])
            if machine(program) != MACHINES[args.processor]:
                fail("the installer installed a program for machine %#x, not %s" % (machine(program),
                                                                                    args.processor))
            print("installed:", ", ".join(sorted(installed)))
            print("the program is the one for", args.processor)

            check_entry(prefix, drive, folder, args.processor, args.version, wow64)
        finally:
            manager.terminate()
            manager.wait()
            server.terminate()
            server.wait()

        check_program(window_frame, program, prefix, 30.0)

        server, name = start_xvfb()
        manager = start_window_manager(name)
        try:
            run_windows(prefix, name, os.path.join(drive, folder, "Uninstall.exe"), "/S")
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
        if our_keys(prefix):
            fail("the uninstaller left %s in the registry" % our_keys(prefix))
        print("uninstalled: no file, folder or registry key left")


if __name__ == "__main__":
    main()
