# FISH_FUZZ: the fuzzing build (clang only, tools/fuzz.sh). Every target that
# takes fish_target_defaults gets libFuzzer's coverage instrumentation and
# ASan/UBSan (UBSan stops at the first report, so the fuzzer sees it as a
# crash); the harnesses of tests/fuzz then link the libFuzzer driver. Without
# FISH_FUZZ those harnesses build as corpus replay tests instead.
option(FISH_FUZZ "Build the fuzz harnesses with libFuzzer (clang only)" OFF)
if(FISH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FISH_FUZZ needs clang (tools/fuzz.sh configures clang++-14)")
  endif()
  target_compile_options(fish_sanitize INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(fish_sanitize INTERFACE -fsanitize=address,undefined)
endif()
