# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Read by CPack for each generator in turn: the installer for every Windows gets a name of its own.
if(CPACK_GENERATOR STREQUAL "NSIS" AND CPACK_DARNOVIK_INSTALLER_NAME)
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_DARNOVIK_INSTALLER_NAME})
endif()
