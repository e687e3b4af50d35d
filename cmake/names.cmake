# The names the game goes by once installed, for the package, the tests and
# the program alike. Included by the top-level list before any target.
set(SNAKE_APP_ID "org.snakemenu.snake")
set(SNAKE_PACKAGE_NAME snake-menu-game)
# The installed command and its manual page: `snake` and snake(6) are another
# Debian game's, and the two packages must install side by side. build/snake
# keeps its short name.
set(SNAKE_COMMAND snake-menu-game)
# The class of the game's windows (X's WM_CLASS, Wayland's app id): the
# desktop entry's id, by which desktops match windows to their entry, and
# the entry's StartupWMClass.
set(SNAKE_WINDOW_CLASS "${SNAKE_APP_ID}")
