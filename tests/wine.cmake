# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Built on Linux for Windows: the tests run the Windows programs under Wine, in Xvfb with a window manager,
# one at a time in a Wine prefix made for the run. The 32-bit program, for Windows 7 and later, runs in a
# 32-bit prefix that plays Windows 7 to every test.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(triple x86_64-w64-mingw32)
    set(prefix_environment "")
    set(prefix_windows "")
    set(manifest ${PROJECT_SOURCE_DIR}/res/darnovik.manifest)
    # Wine plays the version of Windows it is told to: the style test runs as each, on that version's row,
    # which must not skip.
    set(style_versions win10 win11)
else()
    set(triple i686-w64-mingw32)
    set(prefix_environment WINEARCH=win32)
    set(prefix_windows --windows win7)
    set(manifest ${PROJECT_SOURCE_DIR}/res/darnovik-windows7.manifest)
    set(style_versions win7)
endif()
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(WINE wine REQUIRED)
find_program(OBJDUMP ${triple}-objdump REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/wine.py)
set(qtest_log -o -,tap) # under Wine QtTest's plain log goes to the debugger, not to the console
set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)

function(add_wine_tests)
    set(tests ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME wine_prefix COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py --make-prefix ${wine_prefix} ${prefix_windows})
    add_test(NAME wine_prefix_removed COMMAND ${CMAKE_COMMAND} -E rm -rf ${wine_prefix})
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${prefix_environment}")
    set_tests_properties(wine_prefix_removed PROPERTIES FIXTURES_CLEANUP wine)

    foreach(version IN LISTS style_versions)
        # A prefix made to play one version is run as it is: the row shows that it does.
        set(play --windows ${version})
        if(prefix_windows)
            set(play "")
        endif()
        add_test(NAME tst_style_${version} COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py ${play}
            $<TARGET_FILE:tst_style> -platform windows ${qtest_log} windowUsesTheNativeStyle:${version}
            captionsHaveTheSystemFace)
        set_tests_properties(tst_style_${version} PROPERTIES FAIL_REGULAR_EXPRESSION "# SKIP")
    endforeach()
    # Wine shows the X server only a window's client area; Windows itself tells where the frame is.
    add_executable(window_frame window_frame.cpp)
    add_test(NAME e2e_trial_wine COMMAND ${SYSTEM_PYTHON} ${tests}/e2e_trial_wine.py
        --screenshot ${CMAKE_CURRENT_BINARY_DIR}/trial-wine.png
        $<TARGET_FILE:window_frame> $<TARGET_FILE:darnovik>)
    # At 144 dpi, as Windows has it, Qt 6 scales the window of itself, and Qt 5 as the program tells it to.
    add_test(NAME e2e_wine_144dpi COMMAND ${SYSTEM_PYTHON} ${tests}/e2e_trial_wine.py --dpi 144
        $<TARGET_FILE:window_frame> $<TARGET_FILE:darnovik>)
    add_test(NAME executable COMMAND ${SYSTEM_PYTHON} ${tests}/check_exe.py ${CMAKE_SYSTEM_PROCESSOR} ${OBJDUMP}
        $<TARGET_FILE:darnovik> ${PROJECT_SOURCE_DIR}/res/icons/darnovik.ico ${manifest}
        $<TARGET_OBJECTS:darnovik> $<TARGET_FILE:darnovik_gui> COMMAND_EXPAND_LISTS)

    get_property(all DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM all wine_prefix wine_prefix_removed executable)
    set_tests_properties(${all} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine
        ENVIRONMENT_MODIFICATION WINEPREFIX=set:${wine_prefix})

    # The installer is made by packaging, after the build: it is played in a prefix of its own.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        if(DARNOVIK_WINDOWS32_PROGRAM)
            set(installer ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-setup.exe)
        else()
            set(installer ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-win64.exe)
        endif()
        add_test(NAME installer COMMAND ${SYSTEM_PYTHON} ${tests}/check_installer.py x86_64
            $<TARGET_FILE:window_frame> ${installer})
        # Carrying the 32-bit program too, it installs that one on 32-bit Windows 7 and on 64-bit Windows 8.1,
        # each played by Wine (WINEARCH) with the 32-bit build's window_frame.exe.
        if(DARNOVIK_WINDOWS32_PROGRAM)
            cmake_path(REPLACE_FILENAME DARNOVIK_WINDOWS32_PROGRAM window_frame.exe OUTPUT_VARIABLE frame32)
            foreach(case IN ITEMS win7:win32 win81:win64)
                string(REPLACE ":" ";" case ${case})
                list(GET case 0 version)
                list(GET case 1 arch)
                add_test(NAME installer_${version} COMMAND ${SYSTEM_PYTHON} ${tests}/check_installer.py
                    --windows ${version} x86 ${frame32} ${installer})
                set_tests_properties(installer_${version} PROPERTIES ENVIRONMENT WINEARCH=${arch})
            endforeach()
        endif()
    endif()

    # A Windows program stopped at a message box waits for a click that never comes: each test is bound at
    # several times what it takes on a busy machine (the installer runs three programs in a prefix of its
    # own).
    get_property(all DIRECTORY PROPERTY TESTS)
    set_tests_properties(${all} PROPERTIES TIMEOUT 120)
    foreach(test IN ITEMS installer installer_win7 installer_win81)
        if(TEST ${test})
            set_tests_properties(${test} PROPERTIES TIMEOUT 300)
        endif()
    endforeach()
endfunction()
