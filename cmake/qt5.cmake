# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt 5.15, for Windows 7 and 32-bit Windows, which Qt 6 does not reach: the Qt 6 commands the project uses,
# as far as it uses them, so that one CMakeLists serves both. Included only when Qt 5 is found.

macro(qt_standard_project_setup)
    set(CMAKE_AUTOMOC ON)
    set(CMAKE_AUTOUIC ON)
    include(GNUInstallDirs)
endmacro()

function(qt_add_executable)
    add_executable(${ARGV})
endfunction()

function(qt_add_library)
    add_library(${ARGV})
endfunction()

# qt_add_resources(TARGET NAME PREFIX prefix BASE folder OPTIONS option... FILES file...), as Qt 6 has it.
# rcc's code registers the resources from a static initialiser, which a static library's member would lose
# at the link, as nothing calls it: the code is an object library, linked into whatever links the target.
# Qt 5's rcc has no zstd and refuses the option that turns it off.
function(qt_add_resources target name)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PREFIX;BASE" "OPTIONS;FILES")
    set(entries "")
    foreach(file IN LISTS arg_FILES)
        file(RELATIVE_PATH alias ${arg_BASE} ${file})
        string(APPEND entries "    <file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    file(CONFIGURE OUTPUT ${qrc} CONTENT
        "<RCC>\n  <qresource prefix=\"${arg_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
    list(REMOVE_ITEM arg_OPTIONS --no-zstd)
    qt5_add_resources(code ${qrc} OPTIONS ${arg_OPTIONS})
    add_library(${target}_${name} OBJECT ${code})
    target_link_libraries(${target}_${name} PRIVATE Qt5::Core)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_${name}>)
endfunction()
