# Builds that reproduce bit for bit: two builds of one commit, in different
# folders, at different times and under different umasks, give the same
# packages and downloads. Their time stamps come from source_date_epoch.cmake;
# here, what the compiler and the install would otherwise take from the
# machine. Included by the top-level list before any target.

# Folders made by the install are rwxr-xr-x whatever the umask (files get
# fixed permissions already), so no package holds a group-writable one.
set(snake_directory_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${snake_directory_permissions})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${snake_directory_permissions})

# No source or build folder's name in what is compiled: not in __FILE__, nor
# in the debugging information, from which the build id that survives
# stripping is reckoned.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
