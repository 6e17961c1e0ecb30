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

# A flag the caller already passes is the caller's: a distribution's build helpers pass their own hardening
# (dpkg-buildflags' CXXFLAGS and LDFLAGS, some a higher _FORTIFY_SOURCE level), and each flag below is
# added only where the caller has not chosen it, so that it is neither redefined nor lowered. CMake reads
# CXXFLAGS and LDFLAGS into its own flags, but not CPPFLAGS, where Debian puts _FORTIFY_SOURCE; a level there
# is taken as the caller's too.
set(caller_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")

# A canary in every function with a local array or a local whose address is taken: an overflow that reaches
# the return address ends the program in __stack_chk_fail instead. A format string that is not a literal
# and has no arguments is an error.
add_compile_options(-Wformat -Werror=format-security)
if(NOT caller_flags MATCHES "-f(no-)?stack-protector")
    add_compile_options(-fstack-protector-strong)
endif()
# glibc's checked variants of memcpy, sprintf and the like, where the compiler knows the buffer's size. They
# need optimisation (glibc warns without), and the sanitizer build goes without them: AddressSanitizer
# intercepts those functions to check every access, and the checked variants would go round it. A compiler
# may define a level itself when it optimises, as some distributions' do.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error\n#endif\nint main() {}" DARNOVIK_COMPILER_LEAVES_FORTIFY)
unset(CMAKE_REQUIRED_FLAGS)
string(REGEX MATCHALL "-[DU] *_FORTIFY_SOURCE(=[0-9]+)?" fortify_from_cppflags "$ENV{CPPFLAGS}")
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address" OR caller_flags MATCHES "_FORTIFY_SOURCE"
        OR NOT DARNOVIK_COMPILER_LEAVES_FORTIFY)
    # none, or the level that the caller or the compiler has chosen
elseif(fortify_from_cppflags)
    foreach(flag IN LISTS fortify_from_cppflags)
        string(REPLACE " " "" flag "${flag}")
        add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${flag}>)
    endforeach()
else()
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

# On Windows the canaries' handler and the checked variants are mingw-w64's from version 11 on (libmingwex,
# linked statically, as everything is): a failed check ends the program through Windows' fail-fast, as a
# Microsoft compiler's does. The flag then stays off the link line, where GCC would link its own (libssp)
# instead. Older mingw-w64 (Debian 12's 10) has no handler, and GCC's libssp, linked statically, is the
# program's. The rest is binutils' defaults for a PE program: it may be loaded anywhere in the 64-bit address
# space, with the relocations that needs, and its data is not executable.
if(MINGW)
    # Compiled with it, linked without: a check's definitions reach the compiler alone, its flags the linker too.
    set(CMAKE_REQUIRED_DEFINITIONS -fstack-protector-strong)
    check_cxx_source_compiles("int main(int, char **argv) { char copy[64]; copy[0] = argv[0][0];
        return copy[0]; }" DARNOVIK_MINGW_HAS_STACK_PROTECTOR)
    unset(CMAKE_REQUIRED_DEFINITIONS)
    if(NOT DARNOVIK_MINGW_HAS_STACK_PROTECTOR AND NOT caller_flags MATCHES "-fno-stack-protector")
        add_link_options(-fstack-protector-strong)
    endif()
    return()
endif()

# ELF only. A position-independent executable, so that address-space randomisation moves the program too
# (GCC's default on Debian, asked for here in case it is not); the relocations made read-only once the
# dynamic linker is done with them (RELRO), and every symbol bound before main() runs (BIND_NOW), so that no
# part of the offset table stays writable.
if(NOT caller_flags MATCHES "-f(no-)?(pie|PIE)\\b")
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
endif()
if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-z,?(no)?relro")
    add_link_options(LINKER:-z,relro)
endif()
if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-z,?(now|lazy)")
    add_link_options(LINKER:-z,now)
endif()
