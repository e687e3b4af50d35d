# The game as a Linux desktop game: its icon (in the window and in the icon
# theme), the install layout Debian uses for games, the desktop entry, the
# AppStream metainfo and the .deb.
include(GNUInstallDirs)

# The names (SNAKE_APP_ID, SNAKE_COMMAND, ...) are set by cmake/names.cmake.
set(SNAKE_INSTALL_GAMESDIR "games" CACHE STRING
    "Folder of the game binary, relative to the prefix (Debian puts games in games/)")
# The game has no web site of its own yet. Given one, the metainfo names it as
# the homepage and takes its screenshots from <site>/screenshots/, as the
# package's Homepage field and the copyright file's Source; without one,
# none of these is written, rather than an address that leads nowhere.
set(SNAKE_HOMEPAGE "" CACHE STRING "The game's web site (https://...), if it has one")
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
set(SNAKE_METAINFO_URLS "")
set(SNAKE_COPYRIGHT_SOURCE "")
if(SNAKE_HOMEPAGE)
  string(CONCAT SNAKE_METAINFO_URLS
    "  <url type=\"homepage\">${SNAKE_HOMEPAGE}</url>\n"
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>A round on the hard level</caption>\n"
    "      <image type=\"source\" width=\"1550\" height=\"800\">${SNAKE_HOMEPAGE}/screenshots/round-hard.png</image>\n"
    "    </screenshot>\n"
    "    <screenshot>\n"
    "      <caption>The main menu</caption>\n"
    "      <image type=\"source\" width=\"1550\" height=\"800\">${SNAKE_HOMEPAGE}/screenshots/main-menu.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
  set(SNAKE_COPYRIGHT_SOURCE "Source: ${SNAKE_HOMEPAGE}\n")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SNAKE_HOMEPAGE}")
endif()

set(desktop_out ${PROJECT_BINARY_DIR}/desktop)

# The icon theme's files, drawn by make_icons from the same art as the
# window's icon (src/desktop).
add_executable(make_icons ${PROJECT_SOURCE_DIR}/tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE desktop_icon kit_png)

set(icon_files ${desktop_out}/icon-64.png ${desktop_out}/icon-256.png ${desktop_out}/icon.svg)
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}
  COMMAND make_icons ${icon_files}
  DEPENDS make_icons
  COMMENT "Drawing the game's icons")
add_custom_target(icons ALL DEPENDS ${icon_files})

# The README's and the metainfo's pictures: scripts/screenshots.sh runs it.
add_executable(screenshots ${PROJECT_SOURCE_DIR}/tools/screenshots.cpp)
include(${PROJECT_SOURCE_DIR}/tests/support/play/headless_play.cmake)
target_link_libraries(screenshots PRIVATE game kit_headless kit_png headless_play)

configure_file(${PROJECT_SOURCE_DIR}/data/snake.metainfo.xml.in
               ${desktop_out}/${SNAKE_APP_ID}.metainfo.xml @ONLY)

set(SNAKE_DESKTOP_TEMPLATE ${PROJECT_SOURCE_DIR}/data/snake.desktop.in)
set(SNAKE_DESKTOP_FILE ${desktop_out}/${SNAKE_APP_ID}.desktop)
configure_file(${PROJECT_SOURCE_DIR}/cmake/desktop_entry.cmake.in ${desktop_out}/desktop_entry.cmake @ONLY)

# The game's binary under its installed name. Stripped as Debian strips:
# debugging symbols, and the compiler's .comment and .note sections too.
install(PROGRAMS $<TARGET_FILE:snake> DESTINATION ${SNAKE_INSTALL_GAMESDIR} RENAME ${SNAKE_COMMAND})
if(IS_ABSOLUTE "${SNAKE_INSTALL_GAMESDIR}")
  set(installed_game "\$ENV{DESTDIR}${SNAKE_INSTALL_GAMESDIR}/${SNAKE_COMMAND}")
else()
  set(installed_game "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SNAKE_INSTALL_GAMESDIR}/${SNAKE_COMMAND}")
endif()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                            --remove-section=.note \"${installed_game}\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# Install layout, all under the prefix.
install(SCRIPT ${desktop_out}/desktop_entry.cmake)
install(FILES ${SNAKE_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${desktop_out}/icon-64.png DESTINATION ${hicolor}/64x64/apps RENAME ${SNAKE_APP_ID}.png)
install(FILES ${desktop_out}/icon-256.png DESTINATION ${hicolor}/256x256/apps RENAME ${SNAKE_APP_ID}.png)
install(FILES ${desktop_out}/icon.svg DESTINATION ${hicolor}/scalable/apps RENAME ${SNAKE_APP_ID}.svg)
install(FILES ${desktop_out}/${SNAKE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
include(${CMAKE_CURRENT_LIST_DIR}/package_docs.cmake)

# The .deb: `cpack -G DEB` in the build folder (and the RPM, rpm.cmake). It
# installs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SNAKE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SNAKE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "snake game in a window, with menus and two levels")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Steer a snake with the arrow keys around a field walled in cyan, eat the\n"
  "food to grow and score, and keep clear of the walls and of the snake's own\n"
  "body. The easy level is an open field; the hard one has six obstacle bars.\n"
  "The game's texts are in Romanian. At the end of a round it writes the\n"
  "cause, the level, the score and the time played to standard output;\n"
  "started from the desktop's menu, it shows them in a message window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SNAKE_MAINTAINER}")
# Libraries come from dpkg-shlibdeps; the text face is found at run time
# through fontconfig, so it has to be named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# On a Wayland compositor that draws no decorations, SDL draws the window's
# title bar through libdecor, which needs one of its plugins for that.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo | libdecor-0-plugin-1")
configure_file(${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake.in ${desktop_out}/cpack_project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${desktop_out}/cpack_project.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_member_modes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/rpm.cmake)
include(CPack)
