add_executable(progress_bench ${CMAKE_CURRENT_SOURCE_DIR}/progress_bench.cpp)
target_link_libraries(progress_bench PRIVATE sw_game)
