# The installed layout: the program in bin/ (games/ in the Debian package); its pictures and
# sounds in share/spirecrawl/, where the program finds them relative to itself; the icon in the
# hicolor theme; the desktop entry and the AppStream metadata where desktops and software
# centres look; the manual page, the copyright file and the changelog.
include(GNUInstallDirs)
set(SPIRECRAWL_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the game, for the AppStream metadata")
set(SPIRECRAWL_COPYRIGHT "Spirecrawl developers" CACHE STRING "The copyright holders, for the copyright file (the years come from the changelog)")
set(SPIRECRAWL_MAINTAINER "Spirecrawl developers <spirecrawl@example.com>" CACHE STRING
  "Name and address of whoever answers for the package")
# AppStream wants a reverse domain name; the desktop entry and the save folder keep the
# application id.
set(SPIRECRAWL_APPSTREAM_ID "${SPIRECRAWL_ANDROID_APP_ID}" CACHE STRING "AppStream component id")
set(SPIRECRAWL_DESKTOP_EXEC "spirecrawl" CACHE STRING
  "The desktop entry's command: the program's name where its folder is on PATH, else its full path")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(SPIRECRAWL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/spirecrawl)
file(RELATIVE_PATH SPIRECRAWL_SHARE_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${SPIRECRAWL_SHARE_DIR})
target_compile_definitions(spirecrawl_sdl PRIVATE SPIRECRAWL_SHARE_FROM_BIN="${SPIRECRAWL_SHARE_FROM_BIN}")

install(TARGETS spirecrawl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(dir img_item img_monster sound art)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/${dir} DESTINATION ${SPIRECRAWL_SHARE_DIR} PATTERN ".*" EXCLUDE)
endforeach()
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(SPIRECRAWL_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/spirecrawl.desktop.in ${SPIRECRAWL_DIST}/${SPIRECRAWL_DESKTOP_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/spirecrawl.metainfo.xml.in
  ${SPIRECRAWL_DIST}/${SPIRECRAWL_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${SPIRECRAWL_DIST}/${SPIRECRAWL_DESKTOP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SPIRECRAWL_DIST}/${SPIRECRAWL_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright file in Debian's machine-readable format. Its licence text: Debian's own copy
# of a common licence, a pointer to SPDX's texts for any other, a plain statement for ours.
string(REGEX REPLACE "^(L?GPL-[0-9](\\.1)?)(\\.0)?(-only|-or-later)?$" "\\1" _common_licence "${SPIRECRAWL_LICENSE}")
if(SPIRECRAWL_LICENSE MATCHES "^LicenseRef-")
  set(SPIRECRAWL_LICENSE_NOTE "All rights reserved by the copyright holders; this is not a free software licence.")
elseif(_common_licence MATCHES "^[A-Za-z0-9.-]+$" AND EXISTS /usr/share/common-licenses/${_common_licence})
  set(SPIRECRAWL_LICENSE_NOTE "On Debian systems the complete text of this licence is in\n /usr/share/common-licenses/${_common_licence}.")
else()
  set(SPIRECRAWL_LICENSE_NOTE "The complete texts of the licences named here are at\n https://spdx.org/licenses/.")
endif()

# The changelog's latest entry names the version being built, or a release goes out without
# one; its first and last entries' years are the copyright's.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/dist/changelog _latest LIMIT_COUNT 1)
string(REPLACE "." "\\." _version_re "${PROJECT_VERSION}")
if(NOT _latest MATCHES "^spirecrawl \\(${_version_re}\\) ")
  message(FATAL_ERROR "dist/changelog's latest entry is not for ${PROJECT_VERSION}: add one")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/dist/changelog _signatures REGEX "^ -- .*  ")
list(TRANSFORM _signatures REPLACE "^.* ([0-9][0-9][0-9][0-9]) [0-9:]+ [-+][0-9]+$" "\\1")
list(GET _signatures 0 _last_year)
list(GET _signatures -1 _first_year)
set(SPIRECRAWL_COPYRIGHT_YEARS ${_first_year})
if(NOT _last_year STREQUAL _first_year)
  string(APPEND SPIRECRAWL_COPYRIGHT_YEARS "-${_last_year}")
endif()
# The game's page, where a build names one.
set(SPIRECRAWL_COPYRIGHT_SOURCE "")
if(SPIRECRAWL_DOWNLOAD_URL)
  set(SPIRECRAWL_COPYRIGHT_SOURCE "Source: ${SPIRECRAWL_DOWNLOAD_URL}")
endif()
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright.in ${SPIRECRAWL_DIST}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/spirecrawl.6.in ${SPIRECRAWL_DIST}/spirecrawl.6 @ONLY)

# Compressed without a name or time stamp, so the same sources make the same files.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${SPIRECRAWL_DIST}/changelog.gz ${SPIRECRAWL_DIST}/spirecrawl.6.gz
  COMMAND ${GZIP_EXECUTABLE} -9n -c ${CMAKE_SOURCE_DIR}/dist/changelog > ${SPIRECRAWL_DIST}/changelog.gz
  COMMAND ${GZIP_EXECUTABLE} -9n -c ${SPIRECRAWL_DIST}/spirecrawl.6 > ${SPIRECRAWL_DIST}/spirecrawl.6.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog ${SPIRECRAWL_DIST}/spirecrawl.6 VERBATIM)
add_custom_target(docs ALL DEPENDS ${SPIRECRAWL_DIST}/changelog.gz ${SPIRECRAWL_DIST}/spirecrawl.6.gz)
install(FILES ${SPIRECRAWL_DIST}/copyright ${SPIRECRAWL_DIST}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${SPIRECRAWL_DIST}/spirecrawl.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
