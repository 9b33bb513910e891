add_executable(stage_bench ${CMAKE_CURRENT_SOURCE_DIR}/stage_bench.cpp)
target_link_libraries(stage_bench PRIVATE sw_game)
target_compile_definitions(stage_bench PRIVATE SPANWRIGHT_SOURCE_DIR="${SPANWRIGHT_SOURCE_DIR}")
