# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows suite, for tests/CMakeLists.txt: plain Windows programs with doctest (Debian's doctest-dev,
# header-only), run natively on Windows or, cross-built, under Wine (wine.cmake), and checks of what ships.
if(CMAKE_CROSSCOMPILING)
    include(wine.cmake) # before the test programs, which take the emulator when they are made
endif()

# Debian's doctest is in the host's /usr/include, which a cross compiler must not search whole: the folder
# is linked into the build tree, and a package there names it, so that find_package(doctest) finds it too.
# Elsewhere doctest's own CMake package does. Without doctest its tests are reported skipped.
find_package(doctest QUIET)
find_path(DOCTEST_INCLUDE_DIR doctest/doctest.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT doctest_FOUND AND DOCTEST_INCLUDE_DIR)
    set(doctest_include ${CMAKE_CURRENT_BINARY_DIR}/doctest-include)
    file(MAKE_DIRECTORY ${doctest_include})
    file(CREATE_LINK ${DOCTEST_INCLUDE_DIR}/doctest ${doctest_include}/doctest SYMBOLIC)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/doctest-package/doctestConfig.cmake "if(NOT TARGET doctest::doctest)
    add_library(doctest::doctest INTERFACE IMPORTED)
    set_target_properties(doctest::doctest PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${doctest_include})
endif()
")
    set(doctest_DIR ${CMAKE_CURRENT_BINARY_DIR}/doctest-package)
    find_package(doctest REQUIRED)
endif()
set(DOCTEST ${doctest_FOUND})
set(DOCTEST_TOOL doctest CACHE INTERNAL "")

# The toolkit-free code's tests, where that folder has them.
if(DOCTEST AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/core/CMakeLists.txt)
    add_subdirectory(core)
endif()

# The canvas against GDI's own Ellipse and FillRect, box by box.
add_executable(tst_gdi tst_gdi.cpp)
target_link_libraries(tst_gdi PRIVATE darnovik_core gdi32)
add_test(NAME tst_gdi COMMAND tst_gdi)

# The Windows back end on the real window, in the test's own process, with the program's resources.
if(DOCTEST)
    add_executable(tst_win32 tst_win32.cpp figures.h layout.h)
    target_include_directories(tst_win32 PRIVATE ${CMAKE_CURRENT_BINARY_DIR}) # window_table.h
    target_link_libraries(tst_win32 PRIVATE darnovik_win32 darnovik_resources doctest::doctest ole32)
endif()
add_tool_test(tst_win32 COMMAND tst_win32 NEEDS DOCTEST)

if(CMAKE_CROSSCOMPILING)
    add_wine_tests()
endif()

# The layout resource in the program against the form file it is made from, read by the test itself.
find_test_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_tool_test(layout_resource COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/check_tform1.py
    $<TARGET_FILE:darnovik> ${PROJECT_SOURCE_DIR}/res/unit1.ui NEEDS SYSTEM_PYTHON)

# Whether Windows 7 SP1 can load what ships for it, told from the imports: the 32-bit program, and the
# installer for every Windows (its stub is the uninstaller's too).
find_test_program(I686_CC i686-w64-mingw32-gcc)
set(check_win7 ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/check_win7_imports.py --list)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_tool_test(win7_imports COMMAND ${check_win7} $<TARGET_FILE:darnovik> NEEDS SYSTEM_PYTHON I686_CC)
elseif(DARNOVIK_WINDOWS32_PROGRAM)
    add_tool_test(win7_imports_installer
        COMMAND ${check_win7} ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-setup.exe
        NEEDS SYSTEM_PYTHON I686_CC)
endif()

# The check itself, on small 32-bit programs that each import one function: one Windows 7 has, and one for
# each way of being newer, each refused for its own reason. With the headers made to see Windows 10 whatever
# the probe asks for, the canary fails the check. In the 64-bit build.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(win7_cases
        windows7 "GetSystemTimeAsFileTime\n.*Windows 7 SP1 can load all 1 files"
        GUARDED "CreateFile2: newer than Windows 7 .*would refuse 1 of 1"
        UNGUARDED "GetSystemTimePreciseAsFileTime: Windows 8, though .*would refuse 1 of 1"
        NEWER_DLL "SHCORE.dll .* refused\n *not a DLL of Windows 7 SP1.*would refuse 1 of 1"
        NEWER_CRT "_wcstod_l: not in Windows 7's msvcrt.dll.*would refuse 1 of 1")
    # mingw-w64 before 11 has no import of msvcrt.dll's newer exports: the check's own, made here, has one.
    find_test_program(I686_DLLTOOL i686-w64-mingw32-dlltool)
    set(newer_crt ${CMAKE_CURRENT_BINARY_DIR}/libmsvcrt_after_windows7.a)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/msvcrt_after_windows7.def "LIBRARY msvcrt.dll\nEXPORTS\n_wcstod_l\n")
    add_custom_command(OUTPUT ${newer_crt}
        COMMAND ${I686_DLLTOOL} -d ${CMAKE_CURRENT_BINARY_DIR}/msvcrt_after_windows7.def -l ${newer_crt} VERBATIM)
    set(win7_programs "")
    while(win7_cases)
        list(POP_FRONT win7_cases case expected)
        string(TOLOWER ${case} name)
        set(program ${CMAKE_CURRENT_BINARY_DIR}/win7_${name}.exe)
        add_custom_command(OUTPUT ${program}
            COMMAND ${I686_CC} -D_WIN32_WINNT=0x0A00 -D${case} ${CMAKE_CURRENT_SOURCE_DIR}/win7_imports.c
                ${newer_crt} -lshcore -o ${program}
            DEPENDS win7_imports.c ${newer_crt} VERBATIM)
        list(APPEND win7_programs ${program})
        add_tool_test(win7_imports_${name} COMMAND ${check_win7} ${program}
            NEEDS SYSTEM_PYTHON I686_CC I686_DLLTOOL)
        set_tests_properties(win7_imports_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
    endwhile()
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows10.h "#undef _WIN32_WINNT\n#define _WIN32_WINNT 0x0A00\n")
    add_tool_test(win7_imports_canary
        COMMAND ${check_win7} --cc "${I686_CC} -include ${CMAKE_CURRENT_BINARY_DIR}/windows10.h"
            ${CMAKE_CURRENT_BINARY_DIR}/win7_windows7.exe
        NEEDS SYSTEM_PYTHON I686_CC)
    set_tests_properties(win7_imports_canary PROPERTIES
        PASS_REGULAR_EXPRESSION "CreateFile2 compiles for Windows 7: the headers' version guards stopped working")
    if(I686_CC AND I686_DLLTOOL)
        add_custom_target(win7_imports_programs ALL DEPENDS ${win7_programs})
    endif()
endif()

# A hang fails within two minutes: every test not bound already is bound so.
get_property(all DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS all)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
        set_tests_properties(${test} PROPERTIES TIMEOUT 120)
    endif()
endforeach()
