# The sweep engine (tools/sweep: the host files' value lists, the
# calculations by name, the batch on threads and the result file at a user's
# path), shared by navcalc-sweep and the Python module, and navcalc-sweep,
# designs from CSV to CSV.
find_package(Threads REQUIRED)
add_library(navcalc_sweep STATIC ${CMAKE_CURRENT_LIST_DIR}/sweep/layouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sweep/calculations.cpp ${CMAKE_CURRENT_LIST_DIR}/sweep/batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sweep/resultfile.cpp ${CMAKE_CURRENT_LIST_DIR}/sweep/propdesign_calculation.cpp)
target_include_directories(navcalc_sweep PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(navcalc_sweep PUBLIC navcalc common Threads::Threads)
navcalc_calculation_warnings(navcalc_sweep)

add_executable(navcalc-sweep ${CMAKE_CURRENT_LIST_DIR}/sweep/navcalc_sweep.cpp)
target_link_libraries(navcalc-sweep PRIVATE navcalc_sweep)
navcalc_calculation_warnings(navcalc-sweep)
set_target_properties(navcalc-sweep PROPERTIES INSTALL_RPATH "$ORIGIN/${NAVCALC_BIN_TO_LIB}")
install(TARGETS navcalc-sweep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

# Lines that cannot be read, among good ones, in every build (the sanitizer
# build too): each bad line is a design with its error, exit status 1.
if(NAVCALC_TESTS)
  add_test(NAME navcalc_sweep_bad_lines COMMAND ${CMAKE_COMMAND} -DSTATUS=1
    "-DCOMMAND=$<TARGET_FILE:navcalc-sweep>;dragwise;--base;${PROJECT_SOURCE_DIR}/examples/dragwise/bare/IN;${CMAKE_CURRENT_LIST_DIR}/sweep/tests/data/bad-designs.csv;-o;${CMAKE_CURRENT_BINARY_DIR}/bad-designs-out.csv"
    -P ${CMAKE_CURRENT_LIST_DIR}/sweep/tests/expect_status.cmake)
endif()
