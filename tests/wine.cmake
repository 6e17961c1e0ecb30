# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Built on Linux for Windows: the tests run the Windows programs under Wine, in Xvfb with a window manager,
# one at a time in a Wine prefix made for the run. The 64-bit programs run in a 64-bit prefix that plays
# Windows 10; the 32-bit ones, for Windows 7 and later, in a 32-bit prefix that plays Windows 7.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(triple x86_64-w64-mingw32)
    set(arch win64)
    set(windows win10) # Wine 8 plays Windows 7 unless told otherwise
else()
    set(triple i686-w64-mingw32)
    set(arch win32)
    set(windows win7)
endif()
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(WINE wine REQUIRED)
find_program(OBJDUMP ${triple}-objdump REQUIRED)
set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)
# Every test program made from here on runs through wine.py in the suite's prefix, which a test that is not
# this folder's may be the first to need (core/): wine.py then makes it, as this folder's wine_prefix does.
set(wine_run ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/wine.py --prefix ${wine_prefix} --arch ${arch}
    --prefix-windows ${windows})
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_run})

function(add_wine_tests)
    set(tests ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME wine_prefix
        COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py --make-prefix ${wine_prefix} --windows ${windows})
    add_test(NAME wine_prefix_removed COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py --remove-prefix ${wine_prefix})
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine ENVIRONMENT WINEARCH=${arch})
    set_tests_properties(wine_prefix_removed PROPERTIES FIXTURES_CLEANUP wine)

    # The window at 144 and 192 dpi too, on a screen that holds it; Windows' density is the prefix's for the
    # run (wine.py).
    foreach(dpi IN ITEMS 144 192)
        add_tool_test(tst_win32_${dpi}dpi COMMAND ${wine_run} --dpi ${dpi} --screen 2560x1600
            $<TARGET_FILE:tst_win32> --dpi=${dpi} NEEDS DOCTEST)
    endforeach()

    # Wine shows the X server only a window's client area; Windows itself tells where the frame is.
    add_executable(window_frame window_frame.cpp)
    add_test(NAME e2e_trial_wine COMMAND ${SYSTEM_PYTHON} ${tests}/e2e_trial_wine.py
        --screenshot ${CMAKE_CURRENT_BINARY_DIR}/trial-wine.png
        $<TARGET_FILE:window_frame> $<TARGET_FILE:darnovik>)
    add_test(NAME e2e_wine_144dpi COMMAND ${SYSTEM_PYTHON} ${tests}/e2e_trial_wine.py --dpi 144
        $<TARGET_FILE:window_frame> $<TARGET_FILE:darnovik>)
    # What a screen reader in another process hears after each key: the program's events, hooked out of
    # context, and the field's description read through MSAA.
    add_executable(winevent_listener winevent_listener.cpp)
    target_link_libraries(winevent_listener PRIVATE oleacc ole32 oleaut32)
    add_test(NAME field_events_wine COMMAND ${SYSTEM_PYTHON} ${tests}/field_events_wine.py
        $<TARGET_FILE:winevent_listener> $<TARGET_FILE:darnovik>)
    # Wine's uiautomationcore.dll has no notifications, so the run above is the one of a Windows before 10
    # 1709. Here a stand-in for it, in the prefix's system folder for the run, writes down what it is told.
    add_library(uia_recorder SHARED uia_recorder.cpp)
    set_target_properties(uia_recorder PROPERTIES PREFIX "" OUTPUT_NAME uiautomationcore
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/uia-recorder)
    target_link_options(uia_recorder PRIVATE -static LINKER:--kill-at) # plain names, as Windows' own has
    add_test(NAME field_notifications_wine COMMAND ${SYSTEM_PYTHON} ${tests}/field_events_wine.py
        --uia-recorder $<TARGET_FILE:uia_recorder> $<TARGET_FILE:winevent_listener> $<TARGET_FILE:darnovik>)
    add_test(NAME executable COMMAND ${SYSTEM_PYTHON} ${tests}/check_exe.py ${CMAKE_SYSTEM_PROCESSOR} ${OBJDUMP}
        ${PROJECT_VERSION} $<TARGET_FILE:darnovik> ${PROJECT_SOURCE_DIR}/res/icons/darnovik.ico
        ${PROJECT_SOURCE_DIR}/res/darnovik.manifest
        $<TARGET_OBJECTS:darnovik> $<TARGET_FILE:darnovik_win32> COMMAND_EXPAND_LISTS)

    # A program that crashes ends at once with a failure, in every prefix: no debugger waits on it.
    add_executable(crash crash.cpp)
    add_test(NAME wine_crash COMMAND ${wine_run} $<TARGET_FILE:crash>)
    set_tests_properties(wine_crash PROPERTIES WILL_FAIL TRUE)

    get_property(all DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM all wine_prefix wine_prefix_removed executable)
    set_tests_properties(${all} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine
        ENVIRONMENT_MODIFICATION WINEPREFIX=set:${wine_prefix})
    # The 32-bit program runs on 64-bit Windows 10 too (the zip is for every Windows from 7): its window and a
    # trial once more there, in a 64-bit prefix of their own, beside the suite's.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(prefix_win10 ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix-win10)
        add_test(NAME wine_prefix_win10
            COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py --make-prefix ${prefix_win10} --windows win10)
        add_test(NAME wine_prefix_win10_removed COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py --remove-prefix ${prefix_win10})
        set_tests_properties(wine_prefix_win10 PROPERTIES FIXTURES_SETUP wine_win10 ENVIRONMENT WINEARCH=win64)
        set_tests_properties(wine_prefix_win10_removed PROPERTIES FIXTURES_CLEANUP wine_win10)
        add_tool_test(tst_win32_win10 COMMAND ${SYSTEM_PYTHON} ${tests}/wine.py --prefix ${prefix_win10}
            $<TARGET_FILE:tst_win32> NEEDS DOCTEST)
        add_test(NAME e2e_trial_wine_win10 COMMAND ${SYSTEM_PYTHON} ${tests}/e2e_trial_wine.py
            $<TARGET_FILE:window_frame> $<TARGET_FILE:darnovik>)
        set_tests_properties(tst_win32_win10 e2e_trial_wine_win10 PROPERTIES FIXTURES_REQUIRED wine_win10
            RESOURCE_LOCK wine_win10 ENVIRONMENT WINEPREFIX=${prefix_win10})
    endif()

    # The prefix goes once the other folders' tests are done with it too.
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/core/CMakeLists.txt)
        get_property(core DIRECTORY core PROPERTY TESTS)
        set_tests_properties(wine_prefix_removed PROPERTIES DEPENDS "${core}")
    endif()

    # The installer is made by packaging, after the build: it is played in a prefix of its own. Carrying the
    # 32-bit program too, it installs that one on 32-bit Windows 7, and on 64-bit Windows 8.1 into Program
    # Files (x86), each played by Wine (WINEARCH) with the 32-bit build's window_frame.exe.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        if(DARNOVIK_WINDOWS32_PROGRAM)
            set(installer ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-setup.exe)
        else()
            set(installer ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-win64.exe)
        endif()
        # An older version to upgrade: the installer's own script, as CPack left it, made for version 0.9.0.
        find_program(MAKENSIS makensis REQUIRED)
        set(older ${CMAKE_CURRENT_BINARY_DIR}/darnovik-0.9.0-setup.exe)
        add_test(NAME installer_older COMMAND ${MAKENSIS} -V2 -DVERSION=0.9.0 -DOUTFILE=${older}
            ${PROJECT_BINARY_DIR}/_CPack_Packages/win64/NSIS/project.nsi)
        set_tests_properties(installer_older PROPERTIES FIXTURES_SETUP older_installer)
        set(check_installer ${SYSTEM_PYTHON} ${tests}/check_installer.py --version ${PROJECT_VERSION})
        set(upgrade --upgrade-from ${older} --older-version 0.9.0)
        add_test(NAME installer COMMAND ${check_installer} ${upgrade} --windows win10 x86_64
            $<TARGET_FILE:window_frame> ${installer})
        set_tests_properties(installer PROPERTIES ENVIRONMENT WINEARCH=win64 FIXTURES_REQUIRED older_installer)
        add_test(NAME installer_version COMMAND ${SYSTEM_PYTHON} ${tests}/check_exe.py --installer ${PROJECT_VERSION}
            ${installer})
        if(DARNOVIK_WINDOWS32_PROGRAM)
            cmake_path(REPLACE_FILENAME DARNOVIK_WINDOWS32_PROGRAM window_frame.exe OUTPUT_VARIABLE frame32)
            add_test(NAME installer_win7 COMMAND ${check_installer} ${upgrade} --windows win7 x86 ${frame32}
                ${installer})
            set_tests_properties(installer_win7 PROPERTIES ENVIRONMENT WINEARCH=win32
                FIXTURES_REQUIRED older_installer)
            add_test(NAME installer_win81 COMMAND ${check_installer} --windows win81 --folder "Program Files (x86)"
                x86 ${frame32} ${installer})
            set_tests_properties(installer_win81 PROPERTIES ENVIRONMENT WINEARCH=win64)
        endif()
    endif()

    # The MSI deployed, upgraded and removed, in the suite's own Windows.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(msi_arch x64)
    else()
        set(msi_arch x86)
    endif()
    find_program(WIXL wixl)
    find_program(MSIBUILD msibuild)
    if(WIXL AND MSIBUILD) # as the build makes it (windows-package.cmake)
        add_test(NAME msi COMMAND ${SYSTEM_PYTHON} ${tests}/check_msi.py --windows ${windows} ${PROJECT_VERSION} 0.9.0
            $<TARGET_FILE:window_frame> ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-${arch}.zip
            ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-${msi_arch}.msi
            ${CMAKE_CURRENT_BINARY_DIR}/darnovik-0.9.0-${msi_arch}.msi)
        set_tests_properties(msi PROPERTIES ENVIRONMENT WINEARCH=${arch})
    endif()

    # Signing, with a throwaway certificate: the 64-bit build signs its own files and the installer; the 32-bit
    # program is the same code.
    find_program(OSSLSIGNCODE osslsigncode)
    find_program(OPENSSL openssl)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8 AND WIXL AND MSIBUILD)
        add_tool_test(signing COMMAND ${SYSTEM_PYTHON} ${tests}/check_signing.py ${PROJECT_SOURCE_DIR}/tools/sign
            $<TARGET_FILE:window_frame> $<TARGET_FILE:darnovik> ${installer}
            ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-${msi_arch}.msi NEEDS OSSLSIGNCODE OPENSSL)
        set_tests_properties(signing PROPERTIES ENVIRONMENT WINEARCH=win64)
    endif()

    # A Windows program stopped at a message box waits for a click that never comes: each test is bound at
    # several times what it takes on a busy machine (the installer makes a prefix of its own and runs three
    # programs in it).
    get_property(all DIRECTORY PROPERTY TESTS)
    set_tests_properties(${all} PROPERTIES TIMEOUT 120)
    foreach(test IN ITEMS installer installer_win7 installer_win81 msi)
        if(TEST ${test})
            set_tests_properties(${test} PROPERTIES TIMEOUT 180)
        endif()
    endforeach()
endfunction()
