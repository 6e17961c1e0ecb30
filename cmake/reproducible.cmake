# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Two builds of one commit give the same bytes, wherever and whenever they are made, from tools/quickstart or
# from the presets alone (tools/reproducible checks both). Nothing compiled in holds a time: the resources
# are written in rcc's first format, which has no modification times (src/CMakeLists.txt). A package's
# files get SOURCE_DATE_EPOCH, or else the last commit's time (tools/source-date-epoch), where they are newer.

# No build's folders in the debug info or in __FILE__: the source folder reads as ".", and so does the build
# folder, named last so that it wins where it lies inside the source folder.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()

# A PE program's header and export table hold the time it was linked (SOURCE_DATE_EPOCH, where it is set),
# unless the linker is told to leave them empty.
if(MINGW)
    add_link_options(LINKER:--no-insert-timestamp)
endif()

# The folders an install makes are 755 whatever the umask, as a package's must be.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# What cpack does, run by hand too (cd build/default && cpack): it packs in UTC, since a zip stores its
# members' times as local times (in the DOS field), and with the time of the commit it packs, asked when it
# packs, unless it is given one.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackReproducible.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
set(ENV{TZ} UTC)
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(COMMAND @PROJECT_SOURCE_DIR@/tools/source-date-epoch
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
]] @ONLY)
