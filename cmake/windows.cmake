# The game for Windows (scripts/windows.sh): snake.exe from the same sources
# over the same SDL window, with its resources (the icon, a manifest, the
# version information), linked statically so that it needs nothing but
# Windows itself; snake-bench.exe, its recording twin for the benchmark; and
# the zip that players download. Included by the top-level list once snake
# has all its parts.
enable_language(RC)

# The icon is drawn by a native program from the same art as the window's.
if(NOT SNAKE_MAKE_ICO)
  message(FATAL_ERROR "The Windows build needs the native icon maker: -DSNAKE_MAKE_ICO=<path to make_ico> (scripts/windows.sh builds it)")
endif()
set(windows_out ${PROJECT_BINARY_DIR}/windows)
set(SNAKE_ICO ${windows_out}/snake.ico)
set(SNAKE_MANIFEST ${windows_out}/snake.exe.manifest)
add_custom_command(
  OUTPUT ${SNAKE_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_out}
  COMMAND ${SNAKE_MAKE_ICO} ${SNAKE_ICO}
  DEPENDS ${SNAKE_MAKE_ICO}
  COMMENT "Drawing the game's icon for Windows")
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/snake.exe.manifest.in ${SNAKE_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/snake.rc.in ${windows_out}/snake.rc @ONLY)
set_source_files_properties(${windows_out}/snake.rc PROPERTIES
  OBJECT_DEPENDS "${SNAKE_ICO};${SNAKE_MANIFEST}")

# main.cpp's main() runs inside windows_main.cpp's, which readies the
# console first.
set_property(SOURCE src/main.cpp APPEND PROPERTY COMPILE_DEFINITIONS main=snakeMain)
target_sources(snake PRIVATE src/kit/sdl/windows_main.cpp ${windows_out}/snake.rc)
# Self-contained: SDL2, the C++ runtime and winpthread linked in; stripped.
# A console program, as on Linux: the report goes to standard output. No
# link time in the header, so that two builds give the same bytes.
set(snake_windows_link_options -static -s -Wl,--no-insert-timestamp)
target_link_options(snake PRIVATE ${snake_windows_link_options})

include(${PROJECT_SOURCE_DIR}/bench/snake_bench.cmake)
target_link_options(snake-bench PRIVATE ${snake_windows_link_options})

# What a player gets beside the program: the players' text, the game's
# licence and the licence of the font its glyphs are made from.
set(SNAKE_MSI_README ${windows_out}/README.txt)
configure_file(${PROJECT_SOURCE_DIR}/data/README-windows.txt ${SNAKE_MSI_README} @ONLY NEWLINE_STYLE CRLF)
set(player_files ${SNAKE_MSI_README}=README.txt ${PROJECT_SOURCE_DIR}/LICENSE=LICENSE.txt
  ${PROJECT_SOURCE_DIR}/web/fonts-LICENSE.txt=fonts-LICENSE.txt)
set(player_documents ${player_files})
list(TRANSFORM player_documents REPLACE "=.*" "")

# The zip, packed the same by every build of a commit (pack_zip.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(zip_name snake-${PROJECT_VERSION}-windows-x86_64)
set(zip ${PROJECT_BINARY_DIR}/${zip_name}.zip)
add_custom_command(
  OUTPUT ${zip}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/windows/pack_zip.py ${zip} ${zip_name} ${PROJECT_SOURCE_DIR}
          $<TARGET_FILE:snake>=snake.exe ${player_files}
  DEPENDS snake ${player_documents} ${CMAKE_CURRENT_LIST_DIR}/windows/pack_zip.py
  COMMENT "Packing ${zip_name}.zip")
add_custom_target(windows_zip ALL DEPENDS ${zip})

# The installer, made with wixl (msitools) from snake.wxs.in by make_msi.py,
# the same bytes from every build of a commit. Its product, upgrade and
# component codes are fixed, the product's drawn from the version, so that
# Windows knows a rebuild for the same version; its package code is drawn
# from the package's bytes.
find_program(SNAKE_WIXL wixl)
find_program(SNAKE_MSIBUILD msibuild)
if(SNAKE_WIXL AND SNAKE_MSIBUILD)
  set(guid_space 6f1d7a52-3c1e-4b8e-9a57-2f0c41d1b7e3)
  set(SNAKE_MSI_UPGRADE_CODE 9b1c5e0a-7d2f-4e61-8c3b-5a4f1e2d6c70)
  foreach(name IN ITEMS PRODUCT_CODE PROGRAMS_GUID GAME_GUID SHORTCUT_GUID MACHINE_SHORTCUT_GUID)
    set(seed "${name}")
    if(name STREQUAL "PRODUCT_CODE")
      set(seed "${name}-${PROJECT_VERSION}")
    endif()
    string(UUID SNAKE_MSI_${name} NAMESPACE ${guid_space} NAME ${seed} TYPE SHA1 UPPER)
  endforeach()
  set(msi_wxs ${windows_out}/snake.wxs)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/snake.wxs.in ${msi_wxs} @ONLY)
  set(msi ${PROJECT_BINARY_DIR}/snake-${PROJECT_VERSION}-windows-x86_64.msi)
  add_custom_command(
    OUTPUT ${msi}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/windows/make_msi.py ${msi} ${PROJECT_SOURCE_DIR}
            ${SNAKE_WIXL} ${SNAKE_MSIBUILD} ${msi_wxs} $<TARGET_FILE:snake>=snake.exe ${SNAKE_ICO}=snake.ico ${player_files}
    DEPENDS snake ${player_documents} ${SNAKE_ICO} ${msi_wxs} ${CMAKE_CURRENT_LIST_DIR}/windows/make_msi.py
            ${CMAKE_CURRENT_LIST_DIR}/windows/pack_zip.py
    COMMENT "Making the installer snake-${PROJECT_VERSION}-windows-x86_64.msi")
  add_custom_target(windows_msi ALL DEPENDS ${msi})
else()
  message(STATUS "wixl or msibuild (msitools) not found: no installer (scripts/install-deps.sh windows installs them)")
endif()

# For the tests under Wine (tests/windows/): a look at the message window.
add_executable(window_texts EXCLUDE_FROM_ALL tests/windows/window_texts.cpp)
target_link_options(window_texts PRIVATE ${snake_windows_link_options})
