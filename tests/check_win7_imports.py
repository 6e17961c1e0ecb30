#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that Windows 7 SP1 can load each Windows executable named: every DLL it imports, delay-loaded ones
included, is one of Windows 7 SP1's own, and no function it imports is newer than Windows 7.

Wine has every DLL of every Windows version, so only the imports can show this. A function is dated by the
mingw-w64 headers: a probe that takes the address of every imported function is compiled for Windows 7
(_WIN32_WINNT 0x0601) and for Windows 10 (0x0A00), and what compiles only for Windows 10 is newer than
Windows 7. The headers do not guard every function, hence the short list of newer ones below, and they do not
date the C runtime at all, hence the list of msvcrt.dll's newer exports.

Usage: check_win7_imports.py [--cc "COMPILER [OPTION...]"] [--list] FILE...
"""

import argparse
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile

# Windows 7 SP1's own DLLs that programs built with mingw-w64 (Qt 5, NSIS) import, each with its header among
# the probe's (wininet.h cannot be included with winhttp.h, GDI+'s flat
# API only in C++: wininet.dll and gdiplus.dll are left out). Direct2D, DirectWrite,
# Direct3D 11 and DXGI 1.1 came with Windows 7. Not here: the api-ms-win-* sets (Windows 8 on) and every
# other C runtime (ucrtbase.dll and api-ms-win-crt-* need an update, msvcr*.dll and msvcp*.dll ship with
# the program).
WINDOWS7_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d2d1.dll",
    "d3d10.dll", "d3d10_1.dll", "d3d11.dll", "d3d9.dll", "dbghelp.dll", "dnsapi.dll", "dwmapi.dll",
    "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "iphlpapi.dll", "kernel32.dll",
    "mpr.dll", "msimg32.dll", "msvcrt.dll", "mswsock.dll", "netapi32.dll", "ntdll.dll", "ole32.dll",
    "oleacc.dll", "oleaut32.dll", "opengl32.dll", "powrprof.dll", "propsys.dll", "psapi.dll", "rpcrt4.dll",
    "secur32.dll", "setupapi.dll", "shell32.dll", "shfolder.dll", "shlwapi.dll", "user32.dll", "userenv.dll",
    "usp10.dll", "uxtheme.dll", "version.dll", "winhttp.dll", "winmm.dll", "winspool.drv",
    "ws2_32.dll", "wsock32.dll", "wtsapi32.dll",
}

# Newer than Windows 7, yet declared for 0x0601 by the mingw-w64 headers (10 and 12): found by probing the
# functions that later Windows versions added to these DLLs for 0x0601 and for 0x0A00.
UNGUARDED = {
    **dict.fromkeys([
        "AddDllDirectory", "RemoveDllDirectory", "SetDefaultDllDirectories",  # Windows 7 only with KB2533623
        "BCryptKeyDerivation", "CopyFile2", "DeleteSynchronizationBarrier", "EnterSynchronizationBarrier",
        "GetAutoRotationState", "GetCurrentInputMessageSource", "GetCurrentPackageFamilyName",
        "GetCurrentPackageFullName", "GetCurrentPackageId", "GetCurrentPackagePath",
        "GetDisplayAutoRotationPreferences", "GetIpNetworkConnectionBandwidthEstimates", "GetOverlappedResultEx",
        "GetPackageFamilyName", "GetPackageFullName", "GetSystemTimePreciseAsFileTime",
        "InitializeSynchronizationBarrier", "IsImmersiveProcess", "PowerSettingRegisterNotification",
        "RegisterSuspendResumeNotification", "SetDisplayAutoRotationPreferences",
        "UnregisterSuspendResumeNotification", "WaitOnAddress", "WakeByAddressAll", "WakeByAddressSingle",
        "WinHttpCreateProxyResolver", "WinHttpFreeProxyResult", "WinHttpGetProxyForUrlEx",
        "WinHttpGetProxyResult", "WinHttpWebSocketCompleteUpgrade",
    ], "Windows 8"),
    **dict.fromkeys(["CreateDXGIFactory2", "DXGIGetDebugInterface1"], "Windows 8.1"),
    **dict.fromkeys([
        "CreateFileMappingFromApp", "GetDialogDpiChangeBehavior", "GetOsSafeBootMode", "GetThreadDescription",
        "MapViewOfFileFromApp", "OpenThemeDataForDpi", "QueryInterruptTime", "QueryInterruptTimePrecise",
        "QueryUnbiasedInterruptTimePrecise", "SetThreadDescription",
    ], "Windows 10"),
}

# msvcrt.dll's exports that Windows 7's msvcrt.dll lacks: those that mingw-w64's own list of msvcrt.dll's
# exports (lib-common/msvcrt.def.in, 12.0) files under Windows 8 and 8.1 for i386. Its Windows 10 section is
# empty ("TODO"). The C runtime's headers go by __MSVCRT_VERSION__, not by Windows', so the probe cannot
# date these.
MSVCRT_AFTER_WINDOWS7 = {
    "_wcstod_l",  # Windows 8
    "_CallMemberFunction0", "_CallMemberFunction1", "_CallMemberFunction2", "__ExceptionPtrAssign",
    "__ExceptionPtrCompare", "__ExceptionPtrCopy", "__ExceptionPtrCopyException", "__ExceptionPtrCreate",
    "__ExceptionPtrCurrentException", "__ExceptionPtrDestroy", "__ExceptionPtrRethrow", "__ExceptionPtrSwap",
    "__ExceptionPtrToBool", "_W_Getdays", "_W_Getmonths", "_W_Gettnames", "_Wcsftime", "__AdjustPointer",
    "_libm_sse2_acos_precise", "_libm_sse2_asin_precise", "_libm_sse2_atan_precise",
    "_libm_sse2_cos_precise", "_libm_sse2_exp_precise", "_libm_sse2_log10_precise",
    "_libm_sse2_log_precise", "_libm_sse2_pow_precise", "_libm_sse2_sin_precise", "_libm_sse2_sqrt_precise",
    "_libm_sse2_tan_precise",  # Windows 8.1
}

# Every header that declares a function of the DLLs above. winsock2.h must come before windows.h; d3d9.h,
# in C, only after shlobj.h and before d2d1.h.
HEADERS = """
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <aclapi.h>
#if __has_include(<appmodel.h>) /* not in mingw-w64 10 (Debian 12); its functions are dated by the list below */
#include <appmodel.h>
#endif
#include <authz.h>
#include <bcrypt.h>
#include <commctrl.h>
#include <commdlg.h>
#include <d3d10_1.h>
#include <d3d11.h>
#include <evntprov.h>
#include <dbghelp.h>
#include <dwmapi.h>
#include <windns.h>
#include <dwrite.h>
#include <dxgi1_6.h>
#include <imm.h>
#include <iphlpapi.h>
#include <lm.h>
#include <ntsecapi.h>
#include <mmsystem.h>
#include <mswsock.h>
#include <ole2.h>
#include <oleacc.h>
#include <GL/gl.h>
#include <powrprof.h>
#include <propsys.h>
#include <psapi.h>
#define SECURITY_WIN32
#include <security.h>
#include <setupapi.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shfolder.h>
#include <shlwapi.h>
#include <tlhelp32.h>
#include <userenv.h>
#include <usp10.h>
#include <uxtheme.h>
#include <winhttp.h>
#include <winspool.h>
#include <winternl.h>
#include <wtsapi32.h>
#include <d3d9.h>
#include <d2d1.h>
"""
# Declared from Windows 8 on and guarded so: if the Windows 7 probe compiles it, the guards no longer work.
CANARY = "CreateFile2"
WINDOWS7 = ["-D_WIN32_WINNT=0x0601", "-DWINVER=0x0601", "-DNTDDI_VERSION=0x06010000"]
WINDOWS10 = ["-D_WIN32_WINNT=0x0A00", "-DWINVER=0x0A00", "-DNTDDI_VERSION=0x0A00000C"]


def fail(message):
    sys.stdout.flush()
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


class Image:
    """A PE file's header fields and its import tables, normal and delay-loaded."""

    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = data = file.read()
        if data[:2] != b"MZ" or len(data) < 0x40:
            raise ValueError("not a PE file")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        self.machine, count, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        (magic,) = struct.unpack_from("<H", data, optional)
        self.wide = magic == 0x20B  # PE32+: 8-byte thunks and image base, 16 more bytes before the directories
        self.base = struct.unpack_from("<Q" if self.wide else "<I", data, optional + (24 if self.wide else 28))[0]
        directories = optional + (112 if self.wide else 96)
        (directory_count,) = struct.unpack_from("<I", data, directories - 4)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i)
                            for i in range(min(directory_count, 16))]
        self.sections = []
        for i in range(count):
            _, virtual_size, rva, raw_size, raw = struct.unpack_from("<8sIIII", data, optional + optional_size + 40 * i)
            self.sections.append((rva, max(virtual_size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("address %#x lies in no section" % rva)

    def string(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def thunks(self, rva):
        """The names (or ordinals, as ints) that a null-terminated table of thunks imports."""
        size, ordinal_bit = (8, 1 << 63) if self.wide else (4, 1 << 31)
        while True:
            (thunk,) = struct.unpack_from("<Q" if self.wide else "<I", self.data, self.offset(rva))
            if not thunk:
                return
            yield thunk & 0xFFFF if thunk & ordinal_bit else self.string(thunk + 2)  # past the hint
            rva += size

    def imports(self):
        """(DLL, delay-loaded, [name or ordinal]) for each DLL imported."""
        found = []
        rva, size = self.directories[1] if len(self.directories) > 1 else (0, 0)
        while size:
            names, _, _, dll, addresses = struct.unpack_from("<IIIII", self.data, self.offset(rva))
            if not dll:
                break
            found.append((self.string(dll), False, list(self.thunks(names or addresses))))
            rva += 20
        # GNU ld leaves this directory empty for dlltool's delay-load libraries: a DLL imported so is loaded
        # at its first call, unseen here.
        rva, size = self.directories[13] if len(self.directories) > 13 else (0, 0)
        while size:
            attributes, dll, _, _, names = struct.unpack_from("<IIIII", self.data, self.offset(rva))
            if not dll:
                break
            # Without the first attribute bit the table holds addresses, not offsets (old linkers).
            shift = 0 if attributes & 1 else self.base
            found.append((self.string(dll - shift), True, list(self.thunks(names - shift))))
            rva += 32
        return found


def compiler_for(image, chosen):
    if chosen:
        return tuple(shlex.split(chosen))
    names = ["i686-w64-mingw32-gcc", "x86_64-w64-mingw32-gcc"]
    if image.machine == 0x8664:
        names.reverse()
    for name in names:
        if shutil.which(name):
            return (name,)
    fail("no mingw-w64 C compiler on PATH (%s)" % " or ".join(names))


def declared(cc, names, version):
    """The names of those given that the headers declare for the Windows version given."""
    source = HEADERS
    line = HEADERS.count("\n")
    line_of = {}
    for name in names:
        # A function-like macro is not expanded without its arguments: a name the headers define is declared.
        line_of[line + 2] = name
        line += 3
        source += "#ifndef %s\nvoid *probe_%d = (void *)&%s;\n#endif\n" % (name, len(line_of), name)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "probe.c")
        with open(path, "w") as probe:
            probe.write(source)
        result = subprocess.run([*cc, "-fsyntax-only", "-w", "-fmax-errors=0", *version, path],
                                capture_output=True, text=True)
    errors = re.findall(r"^(.*?):(\d+):\d+: error:", result.stderr, re.M)
    failed = {line_of.get(int(line)) if where == path else None for where, line in errors}
    if result.returncode and not failed - {None} or None in failed:
        fail("the probe does not compile with %s %s:\n%s" % (" ".join(cc), " ".join(version), result.stderr[-2000:]))
    return [name for name in names if name not in failed]


def date_functions(cc, names):
    """{name: reason} for the names that are newer than Windows 7 or that no header declares."""
    probed = sorted(set(names) | {CANARY})
    for_windows7 = set(declared(cc, probed, WINDOWS7))
    for_windows10 = set(declared(cc, probed, WINDOWS10))
    if CANARY in for_windows7:
        fail("%s compiles for Windows 7: the headers' version guards stopped working" % CANARY)
    if CANARY not in for_windows10:
        fail("%s does not compile for Windows 10: the probe's headers are wrong" % CANARY)
    reasons = {}
    for name in names:
        if name in UNGUARDED:
            reasons[name] = "%s, though the headers declare it for Windows 7" % UNGUARDED[name]
        elif name not in for_windows10:
            reasons[name] = "declared in no header, cannot be dated"
        elif name not in for_windows7:
            reasons[name] = "newer than Windows 7 (declared only for 0x0A00)"
    return reasons


def refusals(imports, dated):
    """(DLL, what, reason) for every import that Windows 7 SP1 would refuse."""
    refused = []
    for dll, _, functions in imports:
        if dll.lower() not in WINDOWS7_DLLS:
            refused.append((dll, "", "not a DLL of Windows 7 SP1"))
            continue
        for function in functions:
            if isinstance(function, int):
                refused.append((dll, "ordinal %d" % function, "imported by ordinal, cannot be dated"))
            elif dll.lower() == "msvcrt.dll":
                if re.sub(r"@\d+$", "", function) in MSVCRT_AFTER_WINDOWS7:
                    refused.append((dll, function, "not in Windows 7's msvcrt.dll"))
            elif function in dated:
                refused.append((dll, function, dated[function]))
    return refused


def report(path, image, imports, refused, listing):
    kind = {0x14C: "i386", 0x8664: "x86-64"}.get(image.machine, "machine %#x" % image.machine)
    print("%s (%s): %d DLLs, %d functions" % (path, kind, len(imports), sum(len(f) for _, _, f in imports)))
    for dll, delayed, functions in imports:
        own = [r for r in refused if r[0] == dll]
        status = "refused" if own else "ok"
        print("  %-40s %5d %s%s" % (dll, len(functions), "delay-loaded " if delayed else "", status))
        for _, what, reason in own:
            print("      %s%s" % (what + ": " if what else "", reason))
        if listing:
            for function in functions:
                print("      " + ("ordinal %d" % function if isinstance(function, int) else function))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cc", help="the mingw-w64 C compiler and any options of its own (by default, the "
                        "compiler for the file's processor found on PATH)")
    parser.add_argument("--list", action="store_true", help="list every function imported")
    parser.add_argument("files", nargs="+", metavar="FILE")
    args = parser.parse_args()

    images = {}
    for path in args.files:
        try:
            images[path] = Image(path)
        except (OSError, ValueError, struct.error) as error:
            fail("%s: %s" % (path, error))
    imports = {path: image.imports() for path, image in images.items()}
    wanted = {}
    for path, image in images.items():
        wanted.setdefault(compiler_for(image, args.cc), set()).update(
            f for dll, _, functions in imports[path] if dll.lower() in WINDOWS7_DLLS - {"msvcrt.dll"}
            for f in functions if isinstance(f, str))
    dated = {}
    for cc, names in wanted.items():
        dated.update(date_functions(cc, names))

    refused_files = 0
    for path, image in images.items():
        refused = refusals(imports[path], dated)
        report(path, image, imports[path], refused, args.list)
        refused_files += bool(refused)
    if refused_files:
        fail("Windows 7 SP1 would refuse %d of %d files" % (refused_files, len(images)))
    print("Windows 7 SP1 can load all %d files" % len(images))


if __name__ == "__main__":
    main()
