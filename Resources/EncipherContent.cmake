# Replaces every file named in LIST (paths relative to ROOT) by its ".vrxk"
# form, written by the vrxk tool VRXK. Plain twins are removed: the game
# prefers the ".vrxk" file anyway, and shipping both would only leak the text.
file(STRINGS "${LIST}" _files)
foreach(rel IN LISTS _files)
  execute_process(COMMAND "${VRXK}" encipher "${ROOT}/${rel}" "${ROOT}/${rel}.vrxk"
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "vrxk failed on ${ROOT}/${rel}")
  endif()
  file(REMOVE "${ROOT}/${rel}")
endforeach()
