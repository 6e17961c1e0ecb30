#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the page's .wasm bytes go: reads the link map that wasm-ld writes (-Wl,-Map=FILE) and prints, as
Markdown tables, the code and data by library, by source file and by class. The map's sizes are the
linker's, before emcc's wasm-opt passes shrink the code.

Usage: wasm_breakdown.py MAP [--top N]
"""

import argparse
import collections
import re
import subprocess

LINE = re.compile(r"^\s*\S+\s+[0-9a-f]+\s+([0-9a-f]+) (.*)$")
CHUNK = re.compile(r"^(.*?)(?:\(([^()]*)\))?:\((.*)\)$")
LIBRARIES = [
    ("libQt6Core", "Qt Core"), ("libQt6Gui", "Qt Gui"), ("libQt6Widgets", "Qt Widgets"),
    ("libqwasm", "Qt web platform plug-in"), ("QWasmIntegrationPlugin_resources", "the plug-in's resources"),
    ("libQt6BundledFreetype", "FreeType"), ("libQt6BundledLibpng", "libpng"),
    ("libQt6BundledPcre2", "PCRE2"), ("libQt6BundledHarfbuzz", "HarfBuzz"),
    ("/emscripten/", "C and C++ runtime (emscripten)"), ("<internal>", "the linker's"),
]
ZLIB = {"adler32", "compress", "crc32", "deflate", "gzclose", "gzlib", "gzread", "gzwrite", "infback",
        "inffast", "inflate", "inftrees", "trees", "uncompr", "zutil"}


def library(path, member):
    for needle, name in LIBRARIES:
        if needle in path:
            if name == "Qt Core" and member and member.split(".")[0] in ZLIB:
                return "zlib (in Qt Core)"
            return name
    return "the program"


def demangle(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def class_of(symbol):
    """The class or namespace a function belongs to: the part of its name before the last ::, without
    template arguments."""
    name = re.sub(r"\(.*$", "", symbol)
    while "<" in name:
        reduced = re.sub(r"<[^<>]*>", "", name)
        if reduced == name:
            break
        name = reduced
    name = name.split(" ")[-1]
    return name.rsplit("::", 1)[0] if "::" in name else "(free functions)"


def read_map(path):
    """Chunks as (kind, library, file, symbol, size); kind is CODE or DATA."""
    chunks, section, last = [], None, None
    with open(path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = LINE.match(line.rstrip("\n"))
            if not match:
                continue
            size, rest = int(match.group(1), 16), match.group(2)
            indent = len(rest) - len(rest.lstrip(" "))
            rest = rest.strip()
            if indent == 0:
                if not rest.startswith("."):
                    section = rest
                last = None
            elif indent == 8 and section in ("CODE", "DATA"):
                chunk = CHUNK.match(rest)
                if not chunk:
                    continue
                file, member, name = chunk.groups()
                symbol = name if section == "CODE" else re.sub(r"^\.(ro)?data\.|^\.bss\.", "", name)
                last = [section, library(file, member), member or file.rsplit("/", 1)[-1], symbol, size]
                chunks.append(last)
            elif indent == 16 and last is not None and last[0] == "CODE":
                last[3] = rest  # the linker's demangled name for the function
                last = None
    mangled = [c[3] for c in chunks if c[3].startswith("_Z")]
    for chunk, plain in zip([c for c in chunks if c[3].startswith("_Z")], demangle(mangled)):
        chunk[3] = plain
    return chunks


def table(title, rows, total, top):
    print("\n| %s | code | data | total | share |\n|---|---|---|---|---|" % title)
    ordered = sorted(rows.items(), key=lambda item: -sum(item[1].values()))
    for name, sizes in ordered[:top]:
        whole = sizes["CODE"] + sizes["DATA"]
        print("| %s | %s | %s | %s | %.1f %% |" % (name.replace("|", "\\|"), format(sizes["CODE"], ","),
                                                  format(sizes["DATA"], ","), format(whole, ","),
                                                  100.0 * whole / total))
    if len(ordered) > top:
        rest = sum(sum(s.values()) for _, s in ordered[top:])
        print("| %d others | | | %s | %.1f %% |" % (len(ordered) - top, format(rest, ","), 100.0 * rest / total))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("map")
    parser.add_argument("--top", type=int, default=20)
    args = parser.parse_args()
    chunks = read_map(args.map)
    total = sum(c[4] for c in chunks)
    by = {key: collections.defaultdict(lambda: collections.Counter()) for key in ("library", "file", "class")}
    for kind, lib, file, symbol, size in chunks:
        by["library"][lib][kind] += size
        by["file"]["%s: %s" % (lib, file)][kind] += size
        by["class"][class_of(symbol) if kind == "CODE" else "(data) " + lib][kind] += size
    print("Linked code and data: %s bytes" % format(total, ","))
    table("library", by["library"], total, 100)
    table("source file", by["file"], total, args.top)
    table("class or namespace", by["class"], total, args.top)


if __name__ == "__main__":
    main()
