add_executable(physics_bench ${CMAKE_CURRENT_SOURCE_DIR}/physics_bench.cpp)
target_link_libraries(physics_bench PRIVATE sw_physics box2d::box2d benchmark::benchmark)
