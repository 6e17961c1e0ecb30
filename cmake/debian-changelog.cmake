# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes the release notes (NEWS.md: "## VERSION (YYYY-MM-DD)" headings, "- " items, wrapped lines
# indented) as a Debian changelog, each version followed by SUFFIX (the package's release suffix, "+deb12",
# or nothing). Run as:
#   cmake -DNEWS=… -DOUTPUT=… -DPACKAGE=… -DMAINTAINER="Name <address>" [-DSUFFIX=…] -P debian-changelog.cmake

# The weekday of a date (Sakamoto's method), for the RFC 5322 dates a changelog's trailer carries.
function(weekday year month day result)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR number "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(names Sun Mon Tue Wed Thu Fri Sat)
    list(GET names ${number} name)
    set(${result} ${name} PARENT_SCOPE)
endfunction()

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
file(STRINGS ${NEWS} lines ENCODING UTF-8)
set(changelog "")
set(trailer "")
foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        set(version ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_2})
        math(EXPR month "${CMAKE_MATCH_3}")
        math(EXPR day "${CMAKE_MATCH_4}")
        weekday(${year} ${month} ${day} name)
        math(EXPR index "${month} - 1")
        list(GET months ${index} month_name)
        string(APPEND changelog "${trailer}${PACKAGE} (${version}${SUFFIX}) unstable; urgency=medium\n\n")
        set(trailer "\n -- ${MAINTAINER}  ${name}, ${day} ${month_name} ${year} 00:00:00 +0000\n\n")
    elseif(line MATCHES "^- (.*)$" AND NOT trailer STREQUAL "")
        string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  +(.*)$" AND NOT trailer STREQUAL "")
        string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
if(trailer STREQUAL "")
    message(FATAL_ERROR "${NEWS} holds no release heading")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE ${OUTPUT} "${changelog}${trailer}")
