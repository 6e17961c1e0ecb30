#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compiles the Windows resource script with mingw-w64's resource compiler, as both Windows programs have it,
with the layout TFORM1 made from the form file beside it (form_resource.py), and checks what it holds: the
icon group MAINICON with six 32-bit images (the 256 px one stored as PNG), the application manifest, which
names the Windows versions from 7 on and the DPI awareness that Windows 7 and 8.1 read and the one that
Windows 10 and 11 read, and TFORM1 as made.

Usage: check_winres.py WINDRES RESOURCE_SCRIPT VERSION
"""

import os
import struct
import subprocess
import sys
import tempfile

RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_MANIFEST = 3, 10, 14, 24
MANIFEST = ['name="Microsoft.Windows.Common-Controls" version="6.0.0.0"',
            '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'] + [
    '<supportedOS Id="{%s}"/>' % guid for guid in (
        "35138b9a-5d96-4fbd-8e2d-a2440225f93a",  # Windows 7
        "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",  # 8
        "1f676c76-80e1-4239-95bb-83d0f6d0da78",  # 8.1
        "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a")  # 10 and 11
] + ['<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>',
     '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>']


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def read_id(data, offset):
    """A resource type or name: a number after 0xFFFF, or a NUL-terminated UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, offset)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, offset + 2)[0], offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0]:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def resources(data):
    """(type, name, bytes) for each entry of a .res file."""
    offset = 0
    while offset < len(data):
        size, header_size = struct.unpack_from("<II", data, offset)
        kind, at = read_id(data, offset + 8)
        name, _ = read_id(data, at)
        body = data[offset + header_size:offset + header_size + size]
        if size:  # the empty entry that opens every .res file
            yield kind, name, body
        offset += header_size + size + (-size % 4)


def compile_script(windres, script, version):
    """The resources the script gives, and the layout file it was given."""
    folder_of_script = os.path.dirname(script)
    with tempfile.TemporaryDirectory() as folder:
        layout = os.path.join(folder, "unit1.tform")
        subprocess.run([sys.executable, os.path.join(folder_of_script, "form_resource.py"),
                        os.path.join(folder_of_script, "unit1.ui"), layout], check=True)
        output = os.path.join(folder, "darnovik.res")
        numbers = ["-DDARNOVIK_VERSION_%s=%s" % pair for pair in zip(("MAJOR", "MINOR", "PATCH"), version.split("."))]
        subprocess.run([windres, "--preprocessor=cpp", "--preprocessor-arg=-DRC_INVOKED", *numbers, "-I",
                        folder_of_script, "-I", folder, "-O", "res", script, "-o", output], check=True)
        with open(output, "rb") as compiled, open(layout, "rb") as made:
            return list(resources(compiled.read())), made.read()


def check_icons(entries):
    groups = {name: body for kind, name, body in entries if kind == RT_GROUP_ICON}
    icons = {name: body for kind, name, body in entries if kind == RT_ICON}
    if list(groups) != ["MAINICON"]:
        fail("icon groups are %s" % list(groups))

    reserved, kind, count = struct.unpack_from("<HHH", groups["MAINICON"])
    if (reserved, kind, count) != (0, 1, 6):
        fail("MAINICON header is %s" % ((reserved, kind, count),))
    sizes = []
    for i in range(count):
        width, height, _, _, _, bits, length, icon_id = struct.unpack_from("<BBBBHHIH", groups["MAINICON"], 6 + 14 * i)
        size = width or 256
        if (width, bits) != (height, 32):
            fail("image %d is %d×%d at %d bits" % (i, width, height, bits))
        image = icons[icon_id]
        if len(image) != length:
            fail("image %d has %d bytes, its entry says %d" % (i, len(image), length))
        is_png = image.startswith(b"\x89PNG\r\n\x1a\n")
        if is_png != (size == 256):
            fail("the %d px image is %s" % (size, "PNG" if is_png else "a bitmap"))
        sizes.append(size)
    if sorted(sizes) != [16, 32, 48, 64, 128, 256]:
        fail("sizes are %s" % sizes)
    return sorted(sizes)


def check_manifest(entries, needles):
    manifests = {name: body for kind, name, body in entries if kind == RT_MANIFEST}
    if list(manifests) != [1]:
        fail("manifests are %s" % list(manifests))
    manifest = manifests[1].decode("utf-8")
    for needle in needles:
        if needle not in manifest:
            fail("the manifest lacks " + needle)
    return manifest


def main():
    windres, script, version = sys.argv[1:4]
    entries, layout = compile_script(windres, script, version)
    sizes = check_icons(entries)
    check_manifest(entries, MANIFEST)
    layouts = {name: body for kind, name, body in entries if kind == RT_RCDATA}
    if layouts != {"TFORM1": layout}:
        fail("the data resources are %s, not TFORM1 as form_resource.py makes it" % sorted(layouts))
    print("MAINICON: %s px; manifest: %d entries present; TFORM1: %d bytes" % (sizes, len(MANIFEST), len(layout)))


if __name__ == "__main__":
    main()
