# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Built on Linux for Windows: the tests run the Windows programs under Wine, in Xvfb with a window manager,
# one at a time in a Wine prefix made for the run.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(WINE wine REQUIRED)
find_program(OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/wine.py)
set(qtest_log -o -,tap) # under Wine QtTest's plain log goes to the debugger, not to the console
set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)

function(add_wine_tests)
    set(tests ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME wine_prefix COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py --make-prefix ${wine_prefix})
    add_test(NAME wine_prefix_removed COMMAND ${CMAKE_COMMAND} -E rm -rf ${wine_prefix})
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
    set_tests_properties(wine_prefix_removed PROPERTIES FIXTURES_CLEANUP wine)

    # Wine plays the version of Windows it is told to: the style test runs as each, on that version's row,
    # which must not skip.
    foreach(version IN ITEMS win10 win11)
        add_test(NAME tst_style_${version} COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py --windows ${version}
            $<TARGET_FILE:tst_style> -platform windows ${qtest_log} windowUsesTheNativeStyle:${version}
            captionsHaveTheSystemFace)
        set_tests_properties(tst_style_${version} PROPERTIES FAIL_REGULAR_EXPRESSION "# SKIP")
    endforeach()
    # Wine shows the X server only a window's client area; Windows itself tells where the frame is.
    add_executable(window_frame window_frame.cpp)
    add_test(NAME e2e_trial_wine COMMAND ${SYSTEM_PYTHON} ${tests}/e2e_trial_wine.py
        --screenshot ${CMAKE_CURRENT_BINARY_DIR}/trial-wine.png
        $<TARGET_FILE:window_frame> $<TARGET_FILE:darnovik>)
    add_test(NAME executable COMMAND ${SYSTEM_PYTHON} ${tests}/check_exe.py ${OBJDUMP} $<TARGET_FILE:darnovik>
        ${PROJECT_SOURCE_DIR}/res/icons/darnovik.ico ${PROJECT_SOURCE_DIR}/res/darnovik.manifest
        $<TARGET_OBJECTS:darnovik> $<TARGET_FILE:darnovik_gui> COMMAND_EXPAND_LISTS)

    get_property(all DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM all wine_prefix wine_prefix_removed executable)
    set_tests_properties(${all} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine
        ENVIRONMENT_MODIFICATION WINEPREFIX=set:${wine_prefix})

    # The installer is made by packaging, after the build: it is played in a prefix of its own.
    add_test(NAME installer COMMAND ${SYSTEM_PYTHON} ${tests}/check_installer.py
        $<TARGET_FILE:window_frame> ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-win64.exe)

    # A Windows program stopped at a message box waits for a click that never comes: each test is bound at
    # several times what it takes on a busy machine (the installer runs three programs in a prefix of its
    # own).
    get_property(all DIRECTORY PROPERTY TESTS)
    set_tests_properties(${all} PROPERTIES TIMEOUT 120)
    set_tests_properties(installer PROPERTIES TIMEOUT 300)
endfunction()
