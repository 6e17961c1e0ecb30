#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Deploys the MSI as an administrator's tools do, with Wine's msiexec, silently, in a new Wine prefix: first
an older version, then this one over it, which must replace it in place; checks the zip's files in Program
Files, the one Start-menu shortcut, the single entry in the list of installed programs with its values, in the
registry view of the program's processor; plays the installed program; removes it silently and checks that
nothing of it is left, on disk or in the registry. With --windows the prefix plays that version of Windows (a
32-bit one with WINEARCH=win32).

Usage: check_msi.py [--windows VERSION] VERSION OLDER_VERSION WINDOW_FRAME.exe PROGRAM.zip PROGRAM.msi OLDER.msi
"""

import argparse
import os
import re
import subprocess
import tempfile
import zipfile

import wine
from check_installer import NAME, PUBLISHER, files, ours, registry_sections
from e2e_trial_wine import check_program
from xsession import fail, start_window_manager, start_xvfb

UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"


def msiexec(prefix, display, *arguments):
    environment = wine.environment(prefix, DISPLAY=display)
    code = subprocess.run(["wine", "msiexec", *arguments], env=environment, timeout=120).returncode
    subprocess.run(["wineserver", "-w"], env=environment, timeout=120)
    if code != 0:
        fail("msiexec %s ended with %d" % (" ".join(arguments), code))


def entries(prefix):
    """{key: values} of the uninstall entries named after the program."""
    return {key: values for key, values in registry_sections(prefix, "system.reg").items()
            if UNINSTALL in key and values.get("DisplayName") == NAME}


def check_entry(prefix, version, location):
    found = entries(prefix)
    if len(found) != 1:
        fail("the program is listed %d times among the installed programs: %s" % (len(found), sorted(found)))
    key, values = next(iter(found.items()))
    if not key.startswith(UNINSTALL):
        fail("the uninstall entry is %s, not in the program's own registry view" % key)
    expected = {"DisplayVersion": version, "Publisher": PUBLISHER, "InstallLocation": location + "\\",
                "NoModify": 1, "NoRepair": 1}
    wrong = {name: values.get(name) for name in expected if values.get(name) != expected[name]}
    if wrong:
        fail("the uninstall entry has %s, not %s" % (wrong, {name: expected[name] for name in wrong}))
    print("listed in %s: %s" % (key, "; ".join("%s %s" % (name, values[name]) for name in sorted(expected))))
    return key.rsplit("\\", 1)[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows")
    parser.add_argument("version")
    parser.add_argument("older_version")
    parser.add_argument("window_frame")
    parser.add_argument("zip")
    parser.add_argument("msi")
    parser.add_argument("older_msi")
    args = parser.parse_args()
    with zipfile.ZipFile(args.zip) as archive:
        # The zip holds one folder named after the package.
        zipped = {name.split("/", 1)[1] for name in archive.namelist() if not name.endswith("/")}
    with tempfile.TemporaryDirectory(prefix="wine-") as scratch:
        prefix = os.path.join(scratch, "prefix")
        wine.make_prefix(prefix)
        if args.windows:
            wine.play_windows(wine.environment(prefix), args.windows)
            subprocess.run(["wineserver", "-w"], env=wine.environment(prefix), check=True)
        drive = os.path.join(prefix, "drive_c")
        before = files(drive)
        folder = os.path.join(drive, "Program Files", "Darnovik")
        location = "C:\\Program Files\\Darnovik"
        server, display = start_xvfb()
        manager = start_window_manager(display)
        try:
            msiexec(prefix, display, "/i", args.older_msi, "/qn")
            older_code = check_entry(prefix, args.older_version, location)
            msiexec(prefix, display, "/i", args.msi, "/qn")
            code = check_entry(prefix, args.version, location)
            if code == older_code:
                fail("the upgrade kept the older version's product code %s" % code)
            installed = {os.path.relpath(path, folder) for path in
                         (os.path.join(root, name) for root, _, names in os.walk(folder) for name in names)}
            if installed != zipped:
                fail("the MSI installed %s, the zip holds %s" % (sorted(installed), sorted(zipped)))
            shortcuts = [path for path in files(drive) - before if "Start Menu" in path]
            if len(shortcuts) != 1 or os.path.basename(shortcuts[0]) != NAME + ".lnk":
                fail("the Start menu got %s, not one shortcut %s.lnk" % (shortcuts, NAME))
            print("version %s replaced %s in place: %s, and the shortcut %s" % (
                args.version, args.older_version, ", ".join(sorted(installed)), shortcuts[0]))
        finally:
            manager.terminate()
            manager.wait()
            server.terminate()
            server.wait()

        check_program(args.window_frame, os.path.join(folder, "darnovik.exe"), prefix, 30.0)

        server, display = start_xvfb()
        manager = start_window_manager(display)
        try:
            msiexec(prefix, display, "/x", args.msi, "/qn")
        finally:
            manager.terminate()
            manager.wait()
            server.terminate()
            server.wait()
        left = ours(files(drive) - before) + ours(
            os.path.relpath(os.path.join(root, name), drive) for root, names, _ in os.walk(drive) for name in names)
        # Any key that names the program or its product code, in its name or its values; but Wine's record of
        # the menu entries it made on the Linux desktop, which is not Windows'.
        keys = [key for hive in ("system.reg", "user.reg") for key, values in registry_sections(prefix, hive).items()
                if (re.search("darnovik|" + NAME, key + repr(values), re.IGNORECASE) or code in key)
                and not key.startswith("Software\\Wine\\")]
        if left or keys:
            fail("the removal left %s" % (left + keys))
        print("removed: no file, folder or registry key of the program left")


if __name__ == "__main__":
    main()
