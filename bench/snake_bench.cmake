# snake-bench: the game built from the same sources and libraries as snake,
# but over the kit's recording backend (kit_sdl_bench), for scripts/bench.sh.
# Included at the end of the top-level list, once snake has all its parts.
get_target_property(snake_bench_sources snake SOURCES)
get_target_property(snake_bench_libraries snake LINK_LIBRARIES)
list(TRANSFORM snake_bench_libraries REPLACE "^kit_sdl$" kit_sdl_bench)
add_executable(snake-bench ${snake_bench_sources})
target_link_libraries(snake-bench PRIVATE ${snake_bench_libraries})
