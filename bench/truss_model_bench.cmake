add_executable(truss_model_bench ${CMAKE_CURRENT_SOURCE_DIR}/truss_model_bench.cpp)
target_link_libraries(truss_model_bench PRIVATE box2d::box2d)
