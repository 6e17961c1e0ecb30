# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-compiling for 32-bit Windows, 7 and later, with Debian's mingw-w64 compilers, and running what is
# built under 32-bit Wine. The -posix compilers by name, as for 64-bit Windows (mingw-w64-x86_64.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(triple i686-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable that needs no DLL beyond Windows' own, marked for Windows 7 (6.1), the oldest it is made
# for, rather than binutils' 4.0.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--major-os-version,6,--minor-os-version,1")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--major-subsystem-version,6,--minor-subsystem-version,1")
