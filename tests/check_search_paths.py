#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""No binary searches a folder it does not own for its libraries. In a build tree (check_search_paths.py
BUILD_DIR) every RPATH or RUNPATH entry must name a folder of that build; an installed binary
(check_search_paths.py --installed FILE...) must carry none at all. An empty entry counts as the current
folder, as the dynamic linker reads it."""

import os
import re
import subprocess
import sys


def elf_files(folder):
    for parent, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d != "CMakeFiles"]  # CMake's compiler probes are not the project's
        for name in files:
            path = os.path.join(parent, name)
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as file:
                    if file.read(4) == b"\x7fELF":
                        yield path


def search_paths(path):
    dynamic = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True).stdout
    return [(kind, entries) for kind, entries in re.findall(r"\((RPATH|RUNPATH)\)\s+Library \w+: \[(.*)\]", dynamic)]


def outside(entry, binary, build_dir):
    if not entry:
        return True
    folder = os.path.realpath(entry.replace("$ORIGIN", os.path.dirname(binary)).replace("${ORIGIN}", os.path.dirname(binary)))
    return os.path.commonpath([folder, build_dir]) != build_dir


def main():
    installed = sys.argv[1] == "--installed"
    if installed:
        binaries = sys.argv[2:]
    else:
        build_dir = os.path.realpath(sys.argv[1])
        binaries = sorted(elf_files(build_dir))
        if not any(os.path.basename(path) == "darnovik" for path in binaries):
            sys.exit(f"FAIL: no darnovik binary found under {build_dir}")
    failures = []
    for binary in binaries:
        for kind, entries in search_paths(binary):
            if installed:
                failures.append(f"{binary}: {kind} [{entries}]; an installed binary carries none")
            else:
                failures += [f"{binary}: {kind} entry {entry!r} is not a folder of this build"
                             for entry in entries.split(":") if outside(entry, binary, build_dir)]
    print(f"checked {len(binaries)} binaries")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
