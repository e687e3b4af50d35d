# The game in the browser: the game's own sources and the kit core over the
# canvas backend, built with Emscripten into site/, a static folder that any
# web server can serve (scripts/web.sh builds and serves it).

add_executable(snake src/main_web.cpp)
target_include_directories(snake PRIVATE ${game_include})
target_link_libraries(snake PRIVATE game kit_web)
set_target_properties(snake PROPERTIES SUFFIX ".js")

set(snake_web_link_options
  # delay() sleeps by unwinding to the browser and coming back (Asyncify),
  # so the game's blocking loops stay as they are.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web
  # The page talks to the program through its hooks; no file system, no
  # command line, nothing else from the runtime.
  -sFILESYSTEM=0
  -sINITIAL_MEMORY=33554432
  -sALLOW_MEMORY_GROWTH=1
  -sSTACK_SIZE=1048576
  -sEXPORTED_RUNTIME_METHODS=[]
  -sINCOMING_MODULE_JS_API=[canvas,onPicture,onOutput,onEnd,onAbort,instantiateWasm,locateFile,print,printErr]
  -sMINIFY_HTML=0)
# 3.1.6 names the main stack TOTAL_STACK.
if(EMSCRIPTEN_VERSION VERSION_LESS 3.1.25)
  list(TRANSFORM snake_web_link_options REPLACE "^-sSTACK_SIZE=" "-sTOTAL_STACK=")
endif()
target_link_options(snake PRIVATE ${snake_web_link_options})

# The site: the page's files (web/), the program, the icons for the web
# app's manifest, drawn by the native make_icons from the desktop's icon art,
# and last the service worker and a gzip copy of each file
# (tools/seal_site.py). Laid out afresh whenever any of them changes.
if(NOT SNAKE_MAKE_ICONS)
  message(FATAL_ERROR "The browser build needs the native icon maker: -DSNAKE_MAKE_ICONS=<path to make_icons> (scripts/web.sh builds it)")
endif()
find_program(SNAKE_PYTHON3 python3 REQUIRED)
set(site_dir ${PROJECT_BINARY_DIR}/site)
file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
add_custom_command(
  OUTPUT ${site_dir}/sw.js
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${site_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} $<TARGET_FILE:snake>
          $<TARGET_FILE_DIR:snake>/snake.wasm ${site_dir}
  COMMAND ${SNAKE_MAKE_ICONS} --web ${site_dir}/icon-192.png ${site_dir}/icon-512.png
          ${site_dir}/icon-maskable-512.png
  COMMAND ${SNAKE_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/seal_site.py ${site_dir}
          ${PROJECT_SOURCE_DIR}/web/sw.js
  DEPENDS snake ${page_files} ${SNAKE_MAKE_ICONS} ${PROJECT_SOURCE_DIR}/tools/seal_site.py
  COMMENT "Laying out the site in ${site_dir}")
add_custom_target(site ALL DEPENDS ${site_dir}/sw.js)

# Checks that the browser's rand() is the desktop C library's, in node
# (scripts/test-web.sh runs it).
add_executable(rand_check EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/web/rand_check.cpp
  ${PROJECT_SOURCE_DIR}/src/kit/portable/glibc_rand.cpp)
target_link_libraries(rand_check PRIVATE kit_portable)
set_target_properties(rand_check PROPERTIES SUFFIX ".js")
target_link_options(rand_check PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
