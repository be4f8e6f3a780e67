# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
# Each is exposed as an imported target deps::<name>. Every one is required:
# a missing package stops the configure and names the install script.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(fish_pkg name module)
  if(NOT TARGET deps::${name})
    pkg_check_modules(FISH_PKG_${name} IMPORTED_TARGET GLOBAL ${module})
    if(NOT FISH_PKG_${name}_FOUND)
      message(FATAL_ERROR "${module} not found: run scripts/install-deps.sh")
    endif()
    add_library(deps::${name} ALIAS PkgConfig::FISH_PKG_${name})
  endif()
endfunction()

fish_pkg(sqlite3 sqlite3)
fish_pkg(sdl2 sdl2)
fish_pkg(sdl2_image SDL2_image)
fish_pkg(sdl2_ttf SDL2_ttf)
fish_pkg(sdl2_mixer SDL2_mixer)
fish_pkg(jsoncpp jsoncpp)
fish_pkg(pugixml pugixml)
if(NOT EMSCRIPTEN)
  # The browser build fetches through the page and runs no generators.
  fish_pkg(curl libcurl)
  fish_pkg(cairo cairo)
  fish_pkg(fontconfig fontconfig)
  fish_pkg(vorbis vorbisenc)
endif()

if(FISH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FISH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
