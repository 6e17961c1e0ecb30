# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Authenticode signatures on what ships for Windows (both programs, the installer and its uninstaller, the
# MSIs), made by tools/sign where a certificate is given. Its password is read from the environment
# variable DARNOVIK_SIGN_PASSWORD when signing, and never kept in the cache or the build files. Without a
# certificate nothing is signed, and the files are the same bytes as ever.
set(DARNOVIK_SIGN_PKCS12 "$ENV{DARNOVIK_SIGN_PKCS12}" CACHE FILEPATH
    "The PKCS#12 certificate to sign the Windows files with (its password: DARNOVIK_SIGN_PASSWORD in the environment)")
set(DARNOVIK_SIGN_TIMESTAMP "$ENV{DARNOVIK_SIGN_TIMESTAMP}" CACHE STRING
    "The timestamp server for the signatures, if any (it needs the network)")
set(DARNOVIK_SIGN "")
set(DARNOVIK_SIGN_SHELL "")
if(DARNOVIK_SIGN_PKCS12)
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
    set(settings DARNOVIK_SIGN_PKCS12=${DARNOVIK_SIGN_PKCS12} DARNOVIK_SIGN_TIMESTAMP=${DARNOVIK_SIGN_TIMESTAMP})
    set(DARNOVIK_SIGN ${CMAKE_COMMAND} -E env ${settings} ${PROJECT_SOURCE_DIR}/tools/sign)
    # The same, as one line for a shell (makensis runs it so), without double quotes, which CPack would pass
    # on unescaped.
    set(DARNOVIK_SIGN_SHELL "env 'DARNOVIK_SIGN_PKCS12=${DARNOVIK_SIGN_PKCS12}' \
'DARNOVIK_SIGN_TIMESTAMP=${DARNOVIK_SIGN_TIMESTAMP}' '${PROJECT_SOURCE_DIR}/tools/sign'")
endif()

# Signs TARGET's file as soon as it is linked, so that what is tested and packed is what ships.
function(darnovik_sign target)
    if(DARNOVIK_SIGN)
        add_custom_command(TARGET ${target} POST_BUILD COMMAND ${DARNOVIK_SIGN} $<TARGET_FILE:${target}> VERBATIM)
    endif()
endfunction()
