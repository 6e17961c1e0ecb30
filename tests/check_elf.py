#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program is hardened as Debian's own packages are (docs/hardening.md): a position-independent
executable, its relocations read-only after start-up (RELRO) and all bound before main() runs (BIND_NOW), and
its functions guarded by the stack protector. An installed binary (check_elf.py --installed FILE...), as the
package ships it, also carries no .comment section, the compilers' version notes.

Usage: check_elf.py [--installed] PROGRAM...
"""

import os
import re
import subprocess
import sys


def readelf(option, path):
    return subprocess.run(["readelf", "-W", option, path], capture_output=True, text=True, check=True,
                          env=dict(os.environ, LC_ALL="C")).stdout


def faults(path, installed):
    header, segments, dynamic = readelf("-h", path), readelf("-l", path), readelf("-d", path)
    flags = " ".join(re.findall(r"\((?:FLAGS|FLAGS_1)\)\s+Flags: (.*)", dynamic)).split()
    if not re.search(r"Type:\s+DYN\b", header) or "PIE" not in flags:
        yield "not a position-independent executable (ELF type DYN with the PIE flag)"
    if not re.search(r"^\s*GNU_RELRO\s", segments, re.M):
        yield "no GNU_RELRO segment: the relocations stay writable"
    if "BIND_NOW" not in flags and "NOW" not in flags:
        yield "no BIND_NOW or NOW flag: symbols are bound lazily, through a writable table"
    undefined = {fields[7].split("@")[0] for fields in map(str.split, readelf("--dyn-syms", path).splitlines())
                 if len(fields) >= 8 and fields[6] == "UND"}
    if "__stack_chk_fail" not in undefined:
        yield "does not link __stack_chk_fail: no function is guarded by the stack protector"
    if installed and re.search(r"\]\s+\.comment\s", readelf("-S", path)):
        yield "carries a .comment section"


def main():
    installed = sys.argv[1:2] == ["--installed"]
    programs = sys.argv[2:] if installed else sys.argv[1:]
    if not programs:
        sys.exit(__doc__.strip().splitlines()[-1])
    failures = [f"{path}: {fault}" for path in programs for fault in faults(path, installed)]
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if not failures:
        print("hardened:", ", ".join(programs))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
