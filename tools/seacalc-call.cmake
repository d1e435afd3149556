# seacalc-call: a small host that loads the library and calls one export; its
# --check is the library's range check (seacalc/check/).
add_executable(seacalc-call ${CMAKE_CURRENT_LIST_DIR}/seacalc_call.cpp)
target_include_directories(seacalc-call PRIVATE ${PROJECT_SOURCE_DIR})
# A thread drains the pipes that capture the library's messages.
find_package(Threads REQUIRED)
target_link_libraries(seacalc-call PRIVATE seacalc_check seacalc_propel common Threads::Threads ${CMAKE_DL_LIBS})
navcalc_calculation_warnings(seacalc-call)
# The library of this build is the default, the installed one beside it when
# installed; --lib chooses another.
target_compile_definitions(seacalc-call PRIVATE SEACALC_DEFAULT_LIBRARY="$<TARGET_FILE:seacalc>"
  SEACALC_INSTALLED_LIBRARY="${NAVCALC_BIN_TO_LIB}/$<TARGET_FILE_NAME:seacalc>")
add_dependencies(seacalc-call seacalc)
install(TARGETS seacalc-call RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

# Its command line and descriptor limits (a shell sets the limit); its calls
# are tested with the library (seacalc/frame/tests).
if(NAVCALC_TESTS AND UNIX)
  set(seacalc_call_sanitized OFF)
  if(NAVCALC_SANITIZE)
    set(seacalc_call_sanitized ON)
  endif()
  add_executable(seacalc_call_tests ${CMAKE_CURRENT_LIST_DIR}/tests/seacalc_call_test.cpp)
  target_link_libraries(seacalc_call_tests PRIVATE testsupport GTest::gtest_main)
  target_compile_definitions(seacalc_call_tests PRIVATE
    SEACALC_CALL="$<TARGET_FILE:seacalc-call>"
    SEACALC_EXAMPLES="${PROJECT_SOURCE_DIR}/examples/seacalc"
    SANITIZED=$<IF:$<BOOL:${seacalc_call_sanitized}>,1,0>)
  add_dependencies(seacalc_call_tests seacalc-call seacalc)
  gtest_discover_tests(seacalc_call_tests)
endif()
