add_executable(prefs_bench ${CMAKE_CURRENT_SOURCE_DIR}/prefs_bench.cpp)
target_link_libraries(prefs_bench PRIVATE sw_prefs SQLite::SQLite3 benchmark::benchmark_main)
