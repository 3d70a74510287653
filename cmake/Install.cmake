# The installed layout: the program in bin/; its pictures and sounds in share/spirecrawl/,
# where the program finds them relative to itself; the icon in the hicolor theme; the desktop
# entry and the AppStream metadata where desktops and software centres look.
include(GNUInstallDirs)
set(SPIRECRAWL_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the game, for the AppStream metadata")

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
  ${SPIRECRAWL_DIST}/${SPIRECRAWL_DESKTOP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SPIRECRAWL_DIST}/${SPIRECRAWL_DESKTOP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SPIRECRAWL_DIST}/${SPIRECRAWL_DESKTOP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
