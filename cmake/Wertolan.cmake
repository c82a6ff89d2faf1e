# Shared build settings: warnings for the project's own code (as errors with WERTOLAN_WERROR),
# optional sanitizers, and small helpers so every folder declares its library and tests the same
# way.

set(WT_DATA_DIR ${PROJECT_BINARY_DIR}/data CACHE INTERNAL "The installation tree built from assets/")
set(WT_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated CACHE INTERNAL "Generated sources")

set(WT_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(WERTOLAN_WERROR)
  list(APPEND WT_WARNINGS -Werror)
  # GCC 12 reports std::string copies inlined at -O3 as overlapping (-Wrestrict, GCC bug 105329):
  # shown, but never an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND WT_WARNINGS -Wno-error=restrict)
  endif()
endif()
set(WT_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

function(wt_settings target)
  target_compile_options(${target} PRIVATE ${WT_WARNINGS})
  if(WERTOLAN_SANITIZE)
    target_compile_options(${target} PRIVATE ${WT_SANITIZE_FLAGS})
    target_link_options(${target} PRIVATE ${WT_SANITIZE_FLAGS})
  endif()
  if(WERTOLAN_FUZZ)
    # Coverage for the fuzzer in the program's own code; libFuzzer itself links into the
    # fuzz targets only.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# wt_library(NAME SOURCES a.cpp b.cpp DEPS lib1 lib2)
#
# Headers are included by their path below src/ ("ui/windows.h"), but a library does not see all
# of src/: its include directory holds only its own folder (a link to it, at the same path), so
# it reaches another folder's headers only by depending on that folder's library.
function(wt_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(link_parent ${include_root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  wt_settings(${name})
  if(WERTOLAN_SANITIZE)
    target_link_options(${name} INTERFACE ${WT_SANITIZE_FLAGS})
  endif()
endfunction()

# wt_test(NAME SOURCES a_test.cpp DEPS lib1) — one GoogleTest executable registered with CTest.
function(wt_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  wt_settings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "WT_DATA_DIR=${WT_DATA_DIR};WT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# wt_tool(NAME SOURCES main.cpp DEPS lib) — a build-time tool, never sanitised.
function(wt_tool name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_compile_options(${name} PRIVATE ${WT_WARNINGS})
endfunction()
