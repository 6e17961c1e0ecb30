# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows packages: a portable zip and an installer, each holding the program and the licences of
# everything linked into it.

# The C and C++ runtimes, linked in statically (mingw-w64's, and GCC's), name their copyright files.
set(DARNOVIK_RUNTIME_LICENSES "" CACHE STRING "name=file pairs: the linked runtimes' copyright files")

install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt DESTINATION licenses
    RENAME Darnovik-GPL-3.0-or-later.txt)
foreach(pair IN LISTS DARNOVIK_RUNTIME_LICENSES)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 name)
    list(GET pair 1 file)
    install(FILES ${file} DESTINATION licenses RENAME ${name})
endforeach()

# 64-bit Windows gets an installer and a zip; 32-bit Windows, 7 and later, a zip.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_GENERATOR NSIS ZIP)
    set(bits 64)
else()
    set(CPACK_GENERATOR ZIP)
    set(bits 32)
endif()
# The packages hold the program as it is linked, stripped (the windows presets link with -s), and tested:
# strip, run again when packaging, would write the time of packaging into its header.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PACKAGE_FILE_NAME darnovik-${PROJECT_VERSION}-win${bits}) # the installer test looks for this name
set(CPACK_PACKAGE_INSTALL_DIRECTORY Darnovik)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Darnovik)
set(CPACK_PACKAGE_VENDOR "The Darnovik developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
set(CPACK_NSIS_PACKAGE_NAME "Дарновик")
set(CPACK_NSIS_DISPLAY_NAME "Дарновик")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/icons/darnovik.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/icons/darnovik.ico)
# The installer and its uninstaller signed as makensis writes them, where a certificate is given.
set(CPACK_DARNOVIK_SIGN "${DARNOVIK_SIGN_SHELL}")
# The installer's script is the project's own (cmake/nsis/NSIS.template.in): CPack's would write a vendor key
# of its own, a Start-menu folder with an uninstaller in it, and the uninstall entry in the 32-bit view.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)

# The welcome and finish pages' side picture, made from the icon.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CPACK_DARNOVIK_SIDE_PICTURE ${PROJECT_BINARY_DIR}/installer-side.bmp)
add_custom_command(OUTPUT ${CPACK_DARNOVIK_SIDE_PICTURE}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/res/side_picture.py
        ${PROJECT_SOURCE_DIR}/res/icons/darnovik-128.png ${CPACK_DARNOVIK_SIDE_PICTURE}
    DEPENDS ${PROJECT_SOURCE_DIR}/res/side_picture.py ${PROJECT_SOURCE_DIR}/res/icons/darnovik-128.png)
add_custom_target(installer_side_picture ALL DEPENDS ${CPACK_DARNOVIK_SIDE_PICTURE})

# One installer for every Windows, given the 32-bit program (built with the windows32 preset): it installs
# that one in place of the 64-bit program where the 64-bit one is not made for, on 32-bit Windows and before
# Windows 10, under the same name, so that the shortcut and the uninstaller serve either; on 64-bit Windows 7
# and 8.1 where Windows keeps 32-bit programs, Program Files (x86), unless the user chose a folder.
set(DARNOVIK_WINDOWS32_PROGRAM "" CACHE FILEPATH "The 32-bit program, for the 64-bit installer to carry too")
if(DARNOVIK_WINDOWS32_PROGRAM AND bits EQUAL 64)
    set(CPACK_DARNOVIK_PROGRAM32 ${DARNOVIK_WINDOWS32_PROGRAM})
    # Named for every Windows, not for the 64-bit one as the zip is: CPack names both packages alike unless
    # told per generator, at packaging time, in the file that cpack reads for each (reproducible.cmake's).
    file(APPEND ${CPACK_PROJECT_CONFIG_FILE} "if(CPACK_GENERATOR STREQUAL \"NSIS\")
    set(CPACK_PACKAGE_FILE_NAME darnovik-${PROJECT_VERSION}-setup)
endif()
")
endif()

# An MSI for each processor, for Group Policy, Intune and the like: the zip's files, installed by CMake into a
# folder of their own for wixl to take (a ProductCode for each version and processor, fixed by them). wixl
# writes the database in no code page and drops what is not ASCII; msibuild then sets the code page to
# Russian's ANSI one (1251), writes the program's name again, and makes the custom action that records the
# folder for the list of programs an immediate one, run right after the folders are known (CostFinalize),
# as wixl makes neither. For the same bytes from each build of a commit, the package's code comes from the
# commit's time, and so do the summary's times (msi_times.py) and the files' times.
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
if(WIXL AND MSIBUILD)
    if(bits EQUAL 64)
        set(msi_arch x64)
        set(msi_template x64$<SEMICOLON>1049)
        set(msi_defines -D ProgramFilesFolder=ProgramFiles64Folder -D Win64=yes)
    else()
        set(msi_arch x86)
        set(msi_template Intel$<SEMICOLON>1049)
        set(msi_defines -D ProgramFilesFolder=ProgramFilesFolder -D Win64=no)
    endif()
    set(codepage ${PROJECT_BINARY_DIR}/msi-codepage/_ForceCodepage.idt)
    file(WRITE ${codepage} "\r\n\r\n1251\t_ForceCodepage\r\n")
    # The MSI of VERSION at OUTPUT, from the files installed beside it.
    function(add_msi output version)
        set(msi_files ${output}.files)
        set(sign "")
        if(DARNOVIK_SIGN)
            set(sign COMMAND ${DARNOVIK_SIGN} ${output})
        endif()
        string(UUID product_code NAMESPACE 8f3c2a71-5d0e-4b6a-9c1f-2e7d4a9b6c30 NAME "${version} ${msi_arch}"
            TYPE SHA1)
        set(summary "")
        set(file_times "")
        if(DEFINED ENV{SOURCE_DATE_EPOCH})
            # The package's own code, which wixl makes at random: one for each commit, told by its time.
            string(UUID package_code NAMESPACE 8f3c2a71-5d0e-4b6a-9c1f-2e7d4a9b6c30
                NAME "${version} ${msi_arch} $ENV{SOURCE_DATE_EPOCH}" TYPE SHA1 UPPER)
            set(summary -s Дарновик "The Darnovik developers" ${msi_template} {${package_code}})
            # The cabinet inside keeps each file's time, as a local time: the commit's, in UTC.
            set(file_times COMMAND find ${msi_files} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +)
        endif()
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${msi_files}
            COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${msi_files}
            ${file_times}
            COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${CMAKE_COMMAND} -E chdir ${msi_files}
                ${WIXL} -a ${msi_arch} -D Version=${version} -D ProductCode=${product_code} ${msi_defines}
                ${PROJECT_SOURCE_DIR}/res/darnovik.wxs -o ${output}
            COMMAND ${MSIBUILD} ${output} -i ${codepage}
                -q "UPDATE `Property` SET `Value` = 'Дарновик' WHERE `Property` = 'ProductName'"
                -q "UPDATE `Shortcut` SET `Name` = 'Дарновик' WHERE `Shortcut` = 'StartMenu'"
                -q "UPDATE `CustomAction` SET `Type` = 51 WHERE `Action` = 'InstallLocation'"
                -q "UPDATE `InstallExecuteSequence` SET `Sequence` = 1001 WHERE `Action` = 'InstallLocation'"
                ${summary}
            COMMAND Python3::Interpreter ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/msi_times.py ${output}
            ${sign}
            DEPENDS darnovik ${PROJECT_SOURCE_DIR}/res/darnovik.wxs
            COMMENT "The MSI: ${output}" VERBATIM)
    endfunction()
    set(DARNOVIK_MSI ${PROJECT_BINARY_DIR}/darnovik-${PROJECT_VERSION}-${msi_arch}.msi)
    add_msi(${DARNOVIK_MSI} ${PROJECT_VERSION})
    set(msis ${DARNOVIK_MSI})
    # The tests upgrade an older version.
    if(BUILD_TESTING)
        list(APPEND msis ${PROJECT_BINARY_DIR}/tests/darnovik-0.9.0-${msi_arch}.msi)
        add_msi(${PROJECT_BINARY_DIR}/tests/darnovik-0.9.0-${msi_arch}.msi 0.9.0)
    endif()
    add_custom_target(msi ALL DEPENDS ${msis})
endif()
