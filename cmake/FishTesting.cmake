include(GoogleTest)

# fish_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One executable per subsystem keeps link time low; cases are discovered
# when ctest runs, not at build time.
function(fish_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  # A listed source that is missing stops the configure: a test that silently
  # drops out would let the suite pass without it.
  if(NOT T_SOURCES)
    message(FATAL_ERROR "${name}: no test sources listed")
  endif()
  foreach(src IN LISTS T_SOURCES)
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${src}" AND NOT EXISTS "${src}")
      message(FATAL_ERROR "${name}: the test source ${CMAKE_CURRENT_SOURCE_DIR}/${src} is missing")
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  fish_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Tests find the sources and the generated resources through these.
  target_compile_definitions(${name} PRIVATE
      FISH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      FISH_RESOURCES_OUT="${FISH_RESOURCES_OUT}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
