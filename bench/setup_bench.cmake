add_executable(setup_bench ${CMAKE_CURRENT_SOURCE_DIR}/setup_bench.cpp)
target_link_libraries(setup_bench PRIVATE sw_game)
