include(GoogleTest)

# fish_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One executable per subsystem keeps link time low; cases are discovered
# when ctest runs, not at build time.
function(fish_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  # Several people add tests at once: a source that is not written yet is
  # reported instead of breaking everyone's configure.
  set(_present "")
  foreach(src IN LISTS T_SOURCES)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${src}" OR EXISTS "${src}")
      list(APPEND _present ${src})
    else()
      message(WARNING "${name}: missing test source ${src}")
    endif()
  endforeach()
  if(NOT _present)
    message(WARNING "${name}: no test sources, not built")
    return()
  endif()
  add_executable(${name} ${_present})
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
