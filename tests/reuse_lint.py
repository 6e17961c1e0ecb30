#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs reuse lint on the source tree. In a git work tree reuse skips what git ignores; in a tree without git
(a release tarball) it would lint the build trees and Python's caches too, so it lints a copy without them:
the folders that .gitignore names, and every folder that holds a CMake build.

Usage: reuse_lint.py REUSE SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile


def ignored_names(source):
    with open(os.path.join(source, ".gitignore"), encoding="utf-8") as gitignore:
        return {line.strip().strip("/") for line in gitignore if line.strip() and not line.startswith("#")}


def main():
    reuse, source = sys.argv[1:]
    inside_git = subprocess.run(["git", "-C", source, "rev-parse", "--is-inside-work-tree"],
                                capture_output=True).returncode == 0 if shutil.which("git") else False
    if inside_git:
        sys.exit(subprocess.run([reuse, "--root", source, "lint"]).returncode)
    names = ignored_names(source)

    def leave_out(folder, entries):
        if "CMakeCache.txt" in entries and folder != source:
            return entries
        return [entry for entry in entries if entry in names and os.path.isdir(os.path.join(folder, entry))]

    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "source")
        shutil.copytree(source, copy, ignore=leave_out, symlinks=True)
        sys.exit(subprocess.run([reuse, "--root", copy, "lint"]).returncode)


if __name__ == "__main__":
    main()
