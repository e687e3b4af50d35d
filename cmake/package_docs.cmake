# What Debian asks of a package besides the program: the manual page and,
# under /usr/share/doc/<package>, the copyright file in the machine-readable
# format and the changelog. cmake --install puts them under the prefix too.
# Included by packaging.cmake, which sets SNAKE_PACKAGE_NAME and desktop_out.
set(docs_out ${PROJECT_BINARY_DIR}/docs)
set(SNAKE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${SNAKE_PACKAGE_NAME})

# The copyright file takes its licence from LICENSE, so the two cannot drift
# apart: the copyright line, then the licence text, indented one space, with
# " ." for an empty line.
set(license_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file})
file(STRINGS ${license_file} license_lines)
set(SNAKE_COPYRIGHT "")
set(SNAKE_LICENSE_TEXT "")
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(SNAKE_COPYRIGHT "${CMAKE_MATCH_1}")
  elseif(SNAKE_COPYRIGHT)
    if(line STREQUAL "")
      string(APPEND SNAKE_LICENSE_TEXT " .\n")
    else()
      string(APPEND SNAKE_LICENSE_TEXT " ${line}\n")
    endif()
  endif()
endforeach()
if(NOT SNAKE_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) <year> <holder>'")
endif()
string(REGEX REPLACE "^ \\.\n" "" SNAKE_LICENSE_TEXT "${SNAKE_LICENSE_TEXT}")
string(REGEX REPLACE "\n$" "" SNAKE_LICENSE_TEXT "${SNAKE_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${docs_out}/copyright @ONLY)

# Debian wants the manual page and the changelog compressed, at the highest
# level and without a time stamp.
# The manual page is named for the installed command.
set(man_page ${docs_out}/${SNAKE_COMMAND}.6)
string(TOUPPER "${SNAKE_COMMAND}" SNAKE_COMMAND_UPPER)
configure_file(${PROJECT_SOURCE_DIR}/data/snake.6.in ${man_page} @ONLY)
# The changelog is Debian's (debian/changelog), its latest entry signed by
# this build's maintainer.
set(changelog_file ${PROJECT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_file})
file(READ ${changelog_file} changelog)
string(FIND "${changelog}" "\n -- " signature)
string(SUBSTRING "${changelog}" 0 ${signature} latest)
string(SUBSTRING "${changelog}" ${signature} -1 rest)
string(REGEX REPLACE "^\n -- [^\n]*>  " "\n -- ${SNAKE_MAINTAINER}  " rest "${rest}")
# Copied only when it changed, so that an unchanged changelog is not packed again.
file(WRITE ${docs_out}/changelog.new "${latest}${rest}")
configure_file(${docs_out}/changelog.new ${docs_out}/changelog COPYONLY)
find_program(SNAKE_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${man_page}.gz ${docs_out}/changelog.gz
  COMMAND ${SNAKE_GZIP} -9nkf ${man_page} ${docs_out}/changelog
  DEPENDS ${man_page} ${docs_out}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(docs ALL DEPENDS ${man_page}.gz ${docs_out}/changelog.gz)

install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${docs_out}/copyright ${docs_out}/changelog.gz DESTINATION ${SNAKE_DOC_DIR})
