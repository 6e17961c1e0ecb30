# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The hardening Debian gives its own packages (dpkg-buildflags with hardening=+all), set here so that every
# build gets it, not only one whose flags come from Debian's tools (CMake does not read CPPFLAGS, where
# Debian puts _FORTIFY_SOURCE); on Windows, with mingw-w64, the part of it that a PE program can have.
# docs/hardening.md lists what each flag does and how the tests check it.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT MINGW)
    return()
endif()

# A canary in every function with a local array or a local whose address is taken: an overflow that reaches
# the return address ends the program in __stack_chk_fail instead. A format string that is not a literal
# and has no arguments is an error.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# glibc's checked variants of memcpy, sprintf and the like, where the compiler knows the buffer's size. They
# need optimisation (glibc warns without), and the sanitizer build goes without them: AddressSanitizer
# intercepts those functions to check every access, and the checked variants would go round it.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

# On Windows the canaries' handler and the checked variants are mingw-w64's (libmingwex, linked statically, as
# everything is): a failed check ends the program through Windows' fail-fast, as a Microsoft compiler's does.
# The flag stays off the link line, where GCC would link its own (libssp) instead. The rest is binutils'
# defaults for a PE program: it may be loaded anywhere in the 64-bit address space, with the relocations that
# needs, and its data is not executable.
if(MINGW)
    return()
endif()

# ELF only. A position-independent executable, so that address-space randomisation moves the program too
# (GCC's default on Debian, asked for here in case it is not); the relocations made read-only once the
# dynamic linker is done with them (RELRO), and every symbol bound before main() runs (BIND_NOW), so that no
# part of the offset table stays writable.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_link_options(LINKER:-z,relro LINKER:-z,now)
