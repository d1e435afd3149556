add_executable(seacalc-call ${CMAKE_CURRENT_LIST_DIR}/seacalc_call.cpp)
target_link_libraries(seacalc-call PRIVATE ${CMAKE_DL_LIBS})
