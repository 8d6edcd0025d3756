# Warnings as errors for our own code only; library headers come in as system headers.
function(osk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

if(OSK_SANITIZE)
  # GCC's flow analysis under the sanitizers reports false maybe-uninitialized values.
  add_compile_options(-fsanitize=${OSK_SANITIZE} -fno-omit-frame-pointer -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=${OSK_SANITIZE})
  # Undefined behaviour fails the test that meets it instead of scrolling past.
  if(OSK_SANITIZE STREQUAL "undefined")
    add_compile_options(-fno-sanitize-recover=all)
    add_link_options(-fno-sanitize-recover=all)
  endif()
endif()

# A layer library: every .cpp under the folder, so adding a file needs no build edit.
function(osk_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  osk_warnings(${name})
endfunction()

# Components register themselves from static initialisers, so every object file of a
# layer goes into the program (layers are object libraries).
function(osk_link_layers target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
