# The fitting program of the derived series sets (writes the series table
# source): fit-series <bseries-1975.tsv> <series_table.cpp>
add_executable(fit-series ${CMAKE_CURRENT_LIST_DIR}/fit_series.cpp)
find_package(Threads REQUIRED)
target_link_libraries(fit-series PRIVATE Threads::Threads)
