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
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Дарновик")
set(CPACK_NSIS_DISPLAY_NAME "Дарновик")
set(CPACK_NSIS_INSTALLED_ICON_NAME darnovik.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/icons/darnovik.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/icons/darnovik.ico)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES darnovik "Дарновик")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# CPack's script is UTF-8, but NSIS makes an ANSI installer unless told otherwise, and the Cyrillic names
# would then show in whatever code page the machine has. CPack has no setting for it; the compressor line
# is the first place its template lets a line in.
set(CPACK_NSIS_COMPRESSOR "lzma\n  Unicode true")
# makensis stores each file's modification time, for the installer to give the installed copy: a build's own
# and the checkout's, which differ from one build of a commit to the next. Without them the installed files
# have the time they were installed. CPack puts these commands at the start of the install section, before
# its File commands.
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "SetDateSave off")

# One installer for every Windows, given the 32-bit program (built with the windows32 preset): it installs
# that one in place of the 64-bit program where the 64-bit one is not made for, on 32-bit Windows and before
# Windows 10, under the same name, so that the shortcut and the uninstaller serve either. On 64-bit Windows 7
# and 8.1 it goes where Windows keeps 32-bit programs, Program Files (x86), unless the user chose a folder:
# the directory page shows that folder (the welcome page's callback sets it first), and a silent install
# uses it too (the install section sets it before its first file, and removes the folder it had made for
# the default, empty).
set(DARNOVIK_WINDOWS32_PROGRAM "" CACHE FILEPATH "The 32-bit program, for the 64-bit installer to carry too")
if(DARNOVIK_WINDOWS32_PROGRAM AND bits EQUAL 64)
    # CPack writes these into its configuration file as they are, where CMake reads them again: hence the
    # escapes.
    set(CPACK_NSIS_DEFINES [=[  !include x64.nsh
  !include WinVer.nsh
  Function ChooseProgramFolder
    \${If} \${RunningX64}
    \${AndIfNot} \${AtLeastWin10}
    \${AndIf} $INSTDIR == \"$PROGRAMFILES64\\Darnovik\"
      StrCpy $INSTDIR \"$PROGRAMFILES32\\Darnovik\"
    \${EndIf}
  FunctionEnd
  !define MUI_PAGE_CUSTOMFUNCTION_PRE ChooseProgramFolder]=])
    string(APPEND CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "
  StrCpy $0 $INSTDIR
  Call ChooseProgramFolder
  SetOutPath $INSTDIR
  StrCmp $0 $INSTDIR +2
    RMDir $0")
    set(commands [=[\${IfNot} \${RunningX64}
  \${OrIfNot} \${AtLeastWin10}
    File \"/oname=$INSTDIR\\darnovik.exe\" \"@program@\"
  \${EndIf}]=])
    string(REPLACE @program@ ${DARNOVIK_WINDOWS32_PROGRAM} CPACK_NSIS_EXTRA_INSTALL_COMMANDS ${commands})
    # Named for every Windows, not for the 64-bit one as the zip is: CPack names both packages alike unless
    # told per generator, at packaging time, in the file that cpack reads for each (reproducible.cmake's).
    file(APPEND ${CPACK_PROJECT_CONFIG_FILE} "if(CPACK_GENERATOR STREQUAL \"NSIS\")
    set(CPACK_PACKAGE_FILE_NAME darnovik-${PROJECT_VERSION}-setup)
endif()
")
endif()
