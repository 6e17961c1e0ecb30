#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the Windows executable as it ships: a GUI program for PROCESSOR (x86_64, or x86 for the 32-bit
program) that the oldest Windows it is made for will start, that imports only Windows' own DLLs, is hardened
(docs/hardening.md) and terminal-server aware, and carries exactly its four resources: the icon group MAINICON
holding the images of the .ico file, the manifest byte for byte, the layout TFORM1 and the version information
of VERSION (major.minor.patch). OBJECT... are the program's own object files and static libraries.

Usage: check_exe.py PROCESSOR OBJDUMP VERSION PROGRAM.exe ICON.ico MANIFEST OBJECT...
       check_exe.py --installer VERSION INSTALLER.exe
                                    checks only the installer's version information, which NSIS writes
                                    in Russian's ANSI code page (1251), and that it is DPI-aware
       check_exe.py --version-of FILE.exe   prints the file's version information
"""

import os
import re
import struct
import subprocess
import sys

RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 10, 14, 16, 24
RELOCS_STRIPPED = 0x0001
# Loaded at a random address (anywhere in the 64-bit space, for a 64-bit program), and no data executable;
# and run on a Remote Desktop server as it is, without the compatibility layer Windows gives older programs.
HARDENING = {"DYNAMIC_BASE": 0x0040, "NX_COMPAT": 0x0100, "TERMINAL_SERVER_AWARE": 0x8000}
# What Explorer's Details tab and the tools that take stock of installed programs read: Russian (0x419) in
# UTF-16 (code page 1200).
VERSION_LANGUAGE = "041904B0"
VERSION_STRINGS = {
    "CompanyName": "The Darnovik developers",
    "FileDescription": "Дарновик",
    "InternalName": "darnovik",
    "LegalCopyright": "© 2026 The Darnovik developers. GNU GPL 3.0 or later",
    "OriginalFilename": "darnovik.exe",
    "ProductName": "Дарновик",
}
# Each processor's header: machine, optional header magic (PE32+ or PE32), its own hardening, and the oldest
# Windows (major, minor) the program is for, which the header's OS and subsystem versions must not exceed:
# Windows refuses a program whose versions are newer than its own.
PROCESSORS = {
    "x86_64": (0x8664, 0x20B, {"HIGH_ENTROPY_VA": 0x0020}, (10, 0)),
    "x86": (0x14C, 0x10B, {}, (6, 1)),  # Windows 7
}

# Windows' own DLLs, present on every Windows 10 and later; anything else would have to ship beside the program.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "uxtheme.dll", "version.dll",
}


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


class Executable:
    """The parts of a PE file that this check reads: its sections and its resource tree."""

    def __init__(self, data):
        self.data = data
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            fail("not a PE file")
        machine, sections, _, _, _, optional_size, self.characteristics = struct.unpack_from(
            "<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic, = struct.unpack_from("<H", data, optional)
        self.machine, self.magic = machine, magic
        self.subsystem, self.dll_characteristics = struct.unpack_from("<HH", data, optional + 68)
        os_major, os_minor, _, _, subsystem_major, subsystem_minor = struct.unpack_from("<6H", data, optional + 40)
        self.os_version, self.subsystem_version = (os_major, os_minor), (subsystem_major, subsystem_minor)
        # PE32+ has 112 bytes of fields before the data directories, PE32 96: the resource table is the third,
        # the base relocations the sixth.
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva, _ = struct.unpack_from("<II", data, directories + 2 * 8)
        self.relocations_rva, self.relocations_size = struct.unpack_from("<II", data, directories + 5 * 8)
        self.sections = []
        self.section_names = {}
        for i in range(sections):
            at = optional + optional_size + 40 * i
            name, virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<8sIIII", data, at)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset))
            self.section_names[rva] = name.rstrip(b"\0").decode()

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        fail("address %#x lies in no section" % rva)

    def _directory(self, at):
        """The entries of one resource directory: (id or name, offset of the entry's target)."""
        base = self.offset(self.resource_rva)
        named, numbered = struct.unpack_from("<HH", self.data, base + at + 12)
        for i in range(named + numbered):
            key, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
            if key & 0x80000000:
                length, = struct.unpack_from("<H", self.data, base + (key & 0x7FFFFFFF))
                start = base + (key & 0x7FFFFFFF) + 2
                key = self.data[start:start + 2 * length].decode("utf-16-le")
            yield key, target

    def resources(self):
        """(type, name, bytes) for every resource, whatever its language."""
        found = []
        for kind, names in self._directory(0):
            for name, languages in self._directory(names & 0x7FFFFFFF):
                for _, entry in self._directory(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, self.offset(self.resource_rva) + entry)
                    found.append((kind, name, self.data[self.offset(rva):self.offset(rva) + size]))
        return found


def version_nodes(data, at):
    """The (key, value, children) of the version information's node at AT: a text node's value is a string
    (its length counted in UTF-16 units), a binary one's bytes; a node without a value holds others."""
    length, value_length, text = struct.unpack_from("<HHH", data, at)
    end = at + 6
    while data[end:end + 2] != b"\0\0":
        end += 2
    key = data[at + 6:end].decode("utf-16-le")
    value_at = end + 2 + (-(end + 2 - at) % 4)
    if text and value_length:
        return key, data[value_at:value_at + 2 * value_length].decode("utf-16-le").rstrip("\0"), []
    value = data[value_at:value_at + value_length]
    child = value_at + value_length + (-(value_at + value_length - at) % 4)
    children = []
    while child < at + length:
        (child_length,) = struct.unpack_from("<H", data, child)
        if not child_length:
            break
        children.append(version_nodes(data, child))
        child += child_length + (-child_length % 4)
    return key, value, children


def version_information(body):
    """The file and product versions as tuples, and {language block: {name: text}}."""
    key, fixed, children = version_nodes(body, 0)
    if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed)[0] != 0xFEEF04BD:
        fail("the version resource is not a VS_VERSION_INFO")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", fixed, 8)
    split = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    strings = {}
    translations = []
    for name, _, blocks in children:
        if name == "StringFileInfo":
            strings = {language: {k: v for k, v, _ in values} for language, _, values in blocks}
        if name == "VarFileInfo":
            translations = [struct.unpack("<HH", value) for _, value, _ in blocks]
    return split(file_ms, file_ls), split(product_ms, product_ls), strings, translations


def check_version(executable, version, expected, language=VERSION_LANGUAGE):
    """The version resource: VERSION (a.b.c) as a.b.c.0 in both fixed fields and both strings, and EXPECTED's
    strings, in the one language block, LANGUAGE (language and code page, in hexadecimal)."""
    bodies = [body for kind, _, body in executable.resources() if kind == RT_VERSION]
    if len(bodies) != 1:
        fail("%d version resources, not one" % len(bodies))
    file_version, product_version, strings, translations = version_information(bodies[0])
    numbers = tuple(int(part) for part in version.split(".")) + (0,)
    text = ".".join(str(number) for number in numbers)
    if (file_version, product_version) != (numbers, numbers):
        fail("file version %s, product version %s, not %s" % (file_version, product_version, numbers))
    if [block.upper() for block in strings] != [language] or translations != [
            (int(language[:4], 16), int(language[4:], 16))]:
        fail("the version's strings are in %s, translations %s: not %s alone" % (list(strings), translations,
                                                                                 language))
    wanted = dict(expected, FileVersion=text, ProductVersion=text)
    got = next(iter(strings.values()))
    wrong = {name: got.get(name) for name in wanted if got.get(name) != wanted[name]}
    if wrong:
        fail("the version's strings %s, not %s" % (wrong, {name: wanted[name] for name in wrong}))
    print("version %s: %s" % (text, "; ".join("%s %s" % item for item in sorted(got.items()))))


def check_hardening(executable, hardening):
    missing = [name for name, bit in hardening.items() if not executable.dll_characteristics & bit]
    if missing:
        fail("DllCharacteristics %#06x lacks %s" % (executable.dll_characteristics, ", ".join(missing)))
    # Without its relocations a program is loaded at its preferred address, whatever DYNAMIC_BASE says.
    if executable.characteristics & RELOCS_STRIPPED or not executable.relocations_size:
        fail("no base relocations (Characteristics %#06x)" % executable.characteristics)
    if executable.section_names.get(executable.relocations_rva) != ".reloc":
        fail("the base relocations are not the section .reloc")
    print("DllCharacteristics %#06x: %s; base relocations: .reloc, %d bytes" % (
        executable.dll_characteristics, ", ".join(hardening), executable.relocations_size))


def check_stack_protector(objdump, objects):
    """The program's own code has stack canaries: some of its objects call __stack_chk_fail when one is
    overwritten. The executable cannot show it: stripped, it does not tell its functions apart, and it holds
    the handler in any case, since Qt's static libraries are built with the protector too. That the handler is
    linked in statically follows from the link and the imports: an undefined one fails the link, and one in a
    DLL (GCC's libssp-0.dll) would be a DLL that is not Windows' own."""
    listing = subprocess.run([objdump, "-t", *objects], check=True, capture_output=True, text=True).stdout
    names, protected = [], set()
    for line in listing.splitlines():
        header = re.match(r"(\S+):\s+file format ", line)
        if header:
            names.append(header.group(1))
        # Section 0: undefined, to be linked. 32-bit Windows' C names have a leading underscore.
        elif re.search(r"\(sec\s+0\).* _?__stack_chk_fail$", line):
            protected.add(names[-1])
    if not protected:
        fail("none of the program's %d objects calls __stack_chk_fail: built without -fstack-protector" % len(names))
    print("stack protector: %d of the program's %d objects call __stack_chk_fail" % (len(protected), len(names)))


def main():
    if sys.argv[1] == "--installer":
        version, installer = sys.argv[2:4]
        with open(installer, "rb") as exe:
            executable = Executable(exe.read())
        strings = {name: VERSION_STRINGS[name] for name in ("CompanyName", "FileDescription", "LegalCopyright",
                                                             "ProductName")}
        strings["OriginalFilename"] = os.path.basename(installer)
        check_version(executable, version, strings, "041904E3")
        # Sharp at 150 %, where Windows would stretch it otherwise.
        manifests = [body for kind, _, body in executable.resources() if kind == RT_MANIFEST]
        if len(manifests) != 1 or not re.search(rb"<dpiAware[^>]*>true</dpiAware>", manifests[0]):
            fail("the installer's manifest does not declare it DPI-aware")
        print("the installer's manifest declares it DPI-aware")
        return
    if sys.argv[1] == "--version-of":
        with open(sys.argv[2], "rb") as exe:
            bodies = [body for kind, _, body in Executable(exe.read()).resources() if kind == RT_VERSION]
        for body in bodies:
            print(version_information(body))
        return
    processor, objdump, version, program, icon, manifest = sys.argv[1:7]
    objects = sys.argv[7:]
    machine, magic, hardening, oldest = PROCESSORS[processor]
    with open(program, "rb") as exe:
        executable = Executable(exe.read())
    if (executable.machine, executable.magic) != (machine, magic):
        fail("not an %s executable (machine %#x, magic %#x)" % (processor, executable.machine, executable.magic))
    if executable.subsystem != 2:
        fail("subsystem %d, not a GUI program (2)" % executable.subsystem)
    if max(executable.os_version, executable.subsystem_version) > oldest:
        fail("OS version %d.%d, subsystem version %d.%d: newer than Windows %d.%d, which would refuse it" % (
            executable.os_version + executable.subsystem_version + oldest))
    print("%s, GUI; OS version %d.%d, subsystem version %d.%d" % (
        processor, *executable.os_version, *executable.subsystem_version))

    listing = subprocess.run([objdump, "-p", program], check=True, capture_output=True, text=True).stdout
    imports = sorted({name.lower() for name in re.findall(r"DLL Name: (\S+)", listing)})
    if not imports or set(imports) - SYSTEM_DLLS:
        fail("imports DLLs that are not Windows' own: %s" % sorted(set(imports) - SYSTEM_DLLS))
    print("imports:", ", ".join(imports))
    check_hardening(executable, {**HARDENING, **hardening})
    check_stack_protector(objdump, objects)

    entries = executable.resources()
    kinds = sorted({kind for kind, _, _ in entries})
    if kinds != sorted([RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST]):
        fail("the executable holds resources of the types %s, not only an icon group, a manifest, TFORM1 and"
             " the version" % kinds)
    layouts = [name for kind, name, _ in entries if kind == RT_RCDATA]
    if layouts != ["TFORM1"]:
        fail("the executable's data resources are %s, not TFORM1 alone" % layouts)
    groups = {name: body for kind, name, body in entries if kind == RT_GROUP_ICON}
    icons = {name: body for kind, name, body in entries if kind == RT_ICON}
    manifests = {name: body for kind, name, body in entries if kind == RT_MANIFEST}
    if list(groups) != ["MAINICON"]:
        fail("icon groups are %s" % list(groups))

    with open(icon, "rb") as ico:
        ico_data = ico.read()
    _, _, count = struct.unpack_from("<HHH", ico_data)
    group = groups["MAINICON"]
    if struct.unpack_from("<HHH", group) != (0, 1, count) or count != 6:
        fail("MAINICON has %s images, the .ico %d" % (struct.unpack_from("<HHH", group)[2], count))
    for i in range(count):
        header = ico_data[6 + 16 * i:6 + 16 * i + 12]
        length, offset = struct.unpack_from("<II", ico_data, 6 + 16 * i + 8)
        entry = group[6 + 14 * i:6 + 14 * (i + 1)]
        if entry[:12] != header:
            fail("MAINICON's entry %d differs from the .ico's" % i)
        icon_id, = struct.unpack_from("<H", entry, 12)
        if icons.get(icon_id) != ico_data[offset:offset + length]:
            fail("MAINICON's image %d differs from the .ico's" % i)
    if len(icons) != count:
        fail("the executable holds %d icon images, MAINICON %d" % (len(icons), count))

    with open(manifest, "rb") as text:
        if manifests != {1: text.read()}:
            fail("the manifests are %s, not the one in %s" % (sorted(manifests), manifest))
    print("MAINICON: %d images equal to %s; manifest equal to %s; TFORM1" % (count, icon, manifest))
    check_version(executable, version, VERSION_STRINGS)


if __name__ == "__main__":
    main()
