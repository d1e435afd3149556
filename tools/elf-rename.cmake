# elf-rename: a host tool of the ELF builds that gives the library's exports
# their decorated names after linking (see elf_rename.cpp).
if(NOT WIN32)
  add_executable(elf-rename ${CMAKE_CURRENT_LIST_DIR}/elf_rename.cpp)
endif()
