#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""No folder of the machine that built them in the files that ship. check_build_paths.py --path FOLDER...
FILE... searches each FILE, and whatever it holds (the members of a zip, the files of a Debian package,
the content of a .gz or .br), for each FOLDER as UTF-8 and as UTF-16 (Windows' strings), and fails naming
the file and the folder. A folder counts where no further letter of a name follows it, so /root does not
match /rootfs."""

import argparse
import gzip
import io
import os
import re
import subprocess
import sys
import tarfile
import zipfile

NAME = rb"[A-Za-z0-9._+-]"


def ar_members(data):
    position = 8  # "!<arch>\n"
    while position + 60 <= len(data):
        name = data[position:position + 16].decode().strip().rstrip("/")
        size = int(data[position + 48:position + 58])
        yield name, data[position + 60:position + 60 + size]
        position += 60 + size + size % 2


def tar_members(data):
    if data[:4] == b"\x28\xb5\x2f\xfd":  # zstd, which tarfile cannot read
        data = subprocess.run(["zstd", "-dc"], input=data, capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for member in archive:
            if member.isfile():
                yield member.name, archive.extractfile(member).read()


def members(name, data):
    """The file itself and, for an archive or a compressed file, everything in it, by name."""
    yield name, data
    inner = []
    if data[:8] == b"!<arch>\n":
        inner = ar_members(data)
    elif re.search(r"\.tar(\.\w+)?$", name):
        inner = tar_members(data)
    elif data[:4] == b"PK\x03\x04":
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            inner = [(member, archive.read(member)) for member in archive.namelist()]
    elif name.endswith(".gz"):
        inner = [(os.path.basename(name)[:-3], gzip.decompress(data))]
    elif name.endswith(".br"):
        inner = [(os.path.basename(name)[:-3], subprocess.run(["brotli", "-dc"], input=data, capture_output=True,
                                            check=True).stdout)]
    for member, content in inner:
        yield from members(f"{name}!{member}", content)


def patterns(folders):
    """Each folder as UTF-8 and as UTF-16LE, its real path too, not followed by a name's letter."""
    found = {}
    for folder in folders:
        for variant in {folder.rstrip("/"), os.path.realpath(folder)}:
            if variant.strip("/"):
                found[variant + " (UTF-8)"] = re.compile(re.escape(variant.encode()) + b"(?!" + NAME + b")")
                utf16 = re.escape(variant.encode("utf-16-le"))
                found[variant + " (UTF-16)"] = re.compile(utf16 + b"(?!" + NAME + b"\x00)")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--path", action="append", required=True, help="a folder of the build machine")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    folders = args.path
    searched = patterns(folders)
    failures = []
    count = 0
    for path in args.files:
        with open(path, "rb") as file:
            for name, data in members(path, file.read()):
                count += 1
                failures += [f"{name} holds {folder}" for folder, pattern in searched.items()
                             if pattern.search(data)]
    print(f"searched {count} files in {len(args.files)} for {', '.join(sorted(set(folders)))}")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
