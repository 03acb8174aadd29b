# One static library per subsystem; its tests build into one executable per library.
# A subsystem's folders add their sources with zelqo_sources() and their tests with
# zelqo_test_sources(), so each folder keeps its own explicit list.

function(zelqo_add_library name)
  add_library(${name} STATIC)
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  if(ZELQO_TESTS)
    add_executable(${name}_tests)
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE
      ZELQO_TESTDATA_DIR="${ZELQO_TESTDATA_DIR}")
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1)
  endif()
endfunction()

# zelqo_sources(<library> <files>...): sources of the library, relative to the calling folder.
function(zelqo_sources lib)
  target_sources(${lib} PRIVATE ${ARGN})
endfunction()

# zelqo_test_sources(<library> <files>...): test sources, built into <library>_tests.
function(zelqo_test_sources lib)
  if(ZELQO_TESTS)
    target_sources(${lib}_tests PRIVATE ${ARGN})
  endif()
endfunction()

# zelqo_thread_tests(<library>): <library>_tests starts threads, so scripts/tsan-tests.sh also
# runs it in the ThreadSanitizer build (CTest label "threads", build target zelqo_thread_tests).
function(zelqo_thread_tests lib)
  if(ZELQO_TESTS)
    set_tests_properties(${lib} PROPERTIES LABELS threads)
    if(NOT TARGET zelqo_thread_tests)
      add_custom_target(zelqo_thread_tests)
    endif()
    add_dependencies(zelqo_thread_tests ${lib}_tests)
  endif()
endfunction()

# zelqo_offscreen(<test>): the test runs headless, without the leak reports of libraries
# outside the project (Qt's at exit).
function(zelqo_offscreen test)
  set_tests_properties(${test} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan-suppressions.txt")
endfunction()

# zelqo_add_benchmark(<name> <files>... LIBS <libraries>...): one Google Benchmark executable.
function(zelqo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE ZELQO_TESTDATA_DIR="${ZELQO_TESTDATA_DIR}")
  set_property(GLOBAL APPEND PROPERTY ZELQO_BENCHMARKS ${name})
endfunction()
