# dragwise-factors: prints the speed-independent factors that dragwise
# computes for the hull of an input file (docs/validation.md).
add_executable(dragwise-factors ${CMAKE_CURRENT_LIST_DIR}/dragwise_factors.cpp)
target_link_libraries(dragwise-factors PRIVATE dragwise_core)
