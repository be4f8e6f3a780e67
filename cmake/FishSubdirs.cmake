# fish_add_subdirs(dir...) adds each folder in the order given (the order is
# the dependency order). A listed folder without a CMakeLists.txt stops the
# configure with its name: a clone missing a folder must not build a smaller
# game and pass its tests.
function(fish_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      message(FATAL_ERROR
              "missing source folder ${CMAKE_CURRENT_SOURCE_DIR}/${dir} (no CMakeLists.txt): "
              "the checkout is incomplete")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
