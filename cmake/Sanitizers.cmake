# Sanitizer and fuzzing instrumentation, added to every target of the build.
#
# The sanitizer builds cover our own code only: they use the headless
# backend, because the GTK and WebKit libraries are not built with the
# sanitizers and report findings that are not ours.

if(LEXORA_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LEXORA_BUILD_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  if(LEXORA_SANITIZE STREQUAL "")
    set(LEXORA_SANITIZE "address,undefined")
  elseif(NOT LEXORA_SANITIZE STREQUAL "address,undefined")
    message(FATAL_ERROR "LEXORA_BUILD_FUZZ runs with address,undefined, not '${LEXORA_SANITIZE}'")
  endif()
endif()

if(NOT LEXORA_SANITIZE MATCHES "^(|address,undefined|thread)$")
  message(FATAL_ERROR "LEXORA_SANITIZE must be empty, address,undefined or thread, not '${LEXORA_SANITIZE}'")
endif()

if(NOT LEXORA_SANITIZE STREQUAL "")
  if(LEXORA_BACKEND STREQUAL "gtk")
    message(FATAL_ERROR "LEXORA_SANITIZE needs the headless backend: GTK and WebKit are not built with sanitizers")
  endif()
  # Every finding stops the program, so that a test or fuzz run fails on it.
  add_compile_options(-fsanitize=${LEXORA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LEXORA_SANITIZE})
endif()

if(LEXORA_BUILD_FUZZ)
  # Coverage feedback for the fuzzer in every library; the fuzz executables
  # link the fuzzer's main themselves.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
