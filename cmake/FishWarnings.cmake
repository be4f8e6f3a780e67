# fish_warnings: the warning set every target of our own code links.
add_library(fish_warnings INTERFACE)
if(EMSCRIPTEN)
  # The browser build's compiler (Debian's emscripten on its LLVM) warns on
  # other things than the desktop's; the desktop build keeps them errors.
  target_compile_options(fish_warnings INTERFACE -Wall -Wextra)
else()
  target_compile_options(fish_warnings INTERFACE -Wall -Wextra -Werror)
endif()

add_library(fish_sanitize INTERFACE)
if(FISH_SANITIZE)
  target_compile_options(fish_sanitize INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(fish_sanitize INTERFACE -fsanitize=address,undefined)
endif()
if(FISH_COVERAGE)
  target_compile_options(fish_sanitize INTERFACE --coverage -O0)
  target_link_options(fish_sanitize INTERFACE --coverage)
endif()

# fish_target_defaults(target): warnings, sanitizers and the include root.
function(fish_target_defaults target)
  target_link_libraries(${target} PRIVATE fish_warnings)
  target_link_libraries(${target} PUBLIC fish_sanitize)
endfunction()
