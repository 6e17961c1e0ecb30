# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-compiling for 64-bit ARM Linux with Debian's aarch64 compilers, against Debian's own arm64 Qt
# installed beside the host's tools (dpkg --add-architecture arm64). Debian's multiarch folders need no
# sysroot: CMake finds the arm64 libraries through the library architecture. Qt's arm64 CMake files name
# /usr/lib/qt6/libexec's moc, uic and rcc, which the host's qt6-base-dev-tools provides.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(PKG_CONFIG_EXECUTABLE ${triple}-pkg-config)

# What is built runs under qemu-user, named here: the machine may have no binfmt_misc to imply it.
find_program(QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
