# The RPM, for Fedora and openSUSE: `cpack -G RPM` in the build folder. The
# same files as the .deb under the same names, the same summary and
# description, the MIT licence, and Fedora's package of the text face.
# Included by packaging.cmake before CPack.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE "MIT")
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Games")
# Debian's summaries start in lower case, RPM's with a capital.
string(SUBSTRING "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" 0 1 first)
string(SUBSTRING "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(CPACK_RPM_PACKAGE_SUMMARY "${first}${rest}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_VENDOR "Snake Menu Game developers")
if(SNAKE_HOMEPAGE)
  set(CPACK_RPM_PACKAGE_URL "${SNAKE_HOMEPAGE}")
endif()
# Libraries are found by rpmbuild; the text face is found at run time
# through fontconfig, so it has to be named.
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_REQUIRES "liberation-serif-fonts")
# The folders the system owns are not the package's: only its own doc
# folder is.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/games /usr/share/applications /usr/share/icons /usr/share/icons/hicolor
  /usr/share/icons/hicolor/64x64 /usr/share/icons/hicolor/64x64/apps
  /usr/share/icons/hicolor/256x256 /usr/share/icons/hicolor/256x256/apps
  /usr/share/icons/hicolor/scalable /usr/share/icons/hicolor/scalable/apps
  /usr/share/metainfo /usr/share/man /usr/share/man/man6 /usr/share/doc)
# The packager and the changelog's latest entry are the maintainer's; the
# build time and the files' times the commit's (SOURCE_DATE_EPOCH, set by
# cpack_project.cmake), and no build machine's name.
string(CONCAT CPACK_RPM_SPEC_MORE_DEFINE
  "%define packager ${SNAKE_MAINTAINER}\n"
  "%define use_source_date_epoch_as_buildtime 1\n"
  "%define clamp_mtime_to_source_date_epoch 1\n"
  "%define _buildhost reproducible\n"
  "%define _build_id_links none")
# The changelog: debian/changelog's latest entry, as RPM writes one, signed
# by the maintainer.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_lines)
set(rpm_changelog_items "")
set(rpm_changelog_date "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^  \\* (.*)$")
    string(APPEND rpm_changelog_items "- ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^    (.*)$")
    string(APPEND rpm_changelog_items "  ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ -- .*  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    set(rpm_changelog_date "${CMAKE_MATCH_1} ${CMAKE_MATCH_3} 0${CMAKE_MATCH_2} ${CMAKE_MATCH_4}")
    string(REGEX REPLACE " 0([0-9][0-9]) " " \\1 " rpm_changelog_date "${rpm_changelog_date}")
    break()
  endif()
endforeach()
if(rpm_changelog_date STREQUAL "")
  message(FATAL_ERROR "debian/changelog's latest entry has no signature line with a date")
endif()
set(CPACK_RPM_CHANGELOG_FILE ${desktop_out}/rpm-changelog)
file(WRITE ${CPACK_RPM_CHANGELOG_FILE}.new
  "* ${rpm_changelog_date} ${SNAKE_MAINTAINER} - ${PROJECT_VERSION}-1\n${rpm_changelog_items}")
configure_file(${CPACK_RPM_CHANGELOG_FILE}.new ${CPACK_RPM_CHANGELOG_FILE} COPYONLY)
