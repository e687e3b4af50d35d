# The packages' maintainer, in the changelog too: a setting, by default as
# Debian's own tools take it, from DEBFULLNAME and DEBEMAIL, or from DEBEMAIL
# alone when it reads "Name <address>". Without either, a placeholder at an
# example domain, which a build meant for release (-DSNAKE_RELEASE=ON)
# refuses, as it refuses any maintainer that is not a name and a real
# address. Included by packaging.cmake; tests/package/test_maintainer.py
# runs it as a script.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer_default "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
elseif("$ENV{DEBEMAIL}" MATCHES "^[^<>]+ <[^<>]+@[^<>]+>$")
  set(maintainer_default "$ENV{DEBEMAIL}")
else()
  set(maintainer_default "Snake Menu Game developers <maintainers@snakemenu.example.org>")
endif()
set(SNAKE_MAINTAINER "${maintainer_default}" CACHE STRING
    "Maintainer named in the packages and the changelog: \"Name <address>\"")
option(SNAKE_RELEASE "A build whose packages are handed out: refuses a placeholder maintainer" OFF)
if(SNAKE_RELEASE)
  if(NOT SNAKE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@([^<>@ ]+\\.[^<>@ .]+)>$")
    message(FATAL_ERROR "SNAKE_MAINTAINER is '${SNAKE_MAINTAINER}', not \"Name <address>\"")
  endif()
  # RFC 2606's domains, which lead nowhere.
  if(CMAKE_MATCH_1 MATCHES "(^|\\.)(example\\.(com|net|org)|example|invalid|test|localhost)$")
    message(FATAL_ERROR "A release names its maintainer, and '${SNAKE_MAINTAINER}' is a placeholder: "
                        "-DSNAKE_MAINTAINER=\"Name <address>\", or DEBFULLNAME and DEBEMAIL")
  endif()
endif()
message(VERBOSE "Maintainer: ${SNAKE_MAINTAINER}")
