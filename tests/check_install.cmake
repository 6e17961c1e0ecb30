# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging folder laid out as the package is, under usr/, and checks that every file
# lands in its standard place, and nothing else does. Run as:
#   cmake -DBUILD_DIR=… -DSTAGE=… -DAPP_ID=… -DDEBIAN_RELEASE=… -P check_install.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}/usr
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

set(expected
    bin/darnovik
    share/doc/darnovik/changelog.gz
    share/doc/darnovik/copyright
    share/man/man1/darnovik.1.gz
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size IN ITEMS 16 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
if(DEBIAN_RELEASE GREATER_EQUAL 13)
    list(APPEND expected share/lintian/overrides/darnovik)
endif()
list(TRANSFORM expected PREPEND usr/)
list(SORT expected)

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()
# Each theme size holds an image of that size: a PNG's width and height are bytes 16 … 23 of its header.
foreach(size_and_hex IN ITEMS 16:10 32:20 48:30 64:40 128:80 256:100)
    string(REPLACE ":" ";" size_and_hex ${size_and_hex})
    list(GET size_and_hex 0 size)
    list(GET size_and_hex 1 hex)
    file(READ ${STAGE}/usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png header OFFSET 16 LIMIT 8 HEX)
    string(LENGTH ${hex} length)
    math(EXPR padding "8 - ${length}")
    string(REPEAT 0 ${padding} zeros)
    if(NOT header STREQUAL "${zeros}${hex}${zeros}${hex}")
        message(FATAL_ERROR "the ${size}x${size} icon's header says ${header}")
    endif()
endforeach()
message(STATUS "installed as expected: ${installed}")
