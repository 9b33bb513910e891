add_executable(stage_bench ${CMAKE_CURRENT_SOURCE_DIR}/stage_bench.cpp)
target_link_libraries(stage_bench PRIVATE sw_game)
