# seacalc-call: a small host that loads the library and calls one export; its
# --check reads the exchange files with the library's own readers.
add_executable(seacalc-call ${CMAKE_CURRENT_LIST_DIR}/seacalc_call.cpp ${CMAKE_CURRENT_LIST_DIR}/seacalc_check.cpp)
target_include_directories(seacalc-call PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(seacalc-call PRIVATE seacalc_resist seacalc_propel common ${CMAKE_DL_LIBS})
# The library of this build is the default; --lib chooses another.
target_compile_definitions(seacalc-call PRIVATE SEACALC_DEFAULT_LIBRARY="$<TARGET_FILE:seacalc>")
add_dependencies(seacalc-call seacalc)
