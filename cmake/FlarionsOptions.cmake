# Compiler settings shared by every target of the project.

option(FLARIONS_WERROR "Treat warnings as errors" OFF)

add_compile_options(-Wall -Wextra)
if(FLARIONS_WERROR)
  add_compile_options(-Werror)
endif()

# The simulation must give the same floats on every machine: no fused
# multiply-add contraction behind our back.
add_compile_options(-ffp-contract=off)

if(FLARIONS_SANITIZE)
  set(FLARIONS_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${FLARIONS_SANITIZER_FLAGS})
  add_link_options(${FLARIONS_SANITIZER_FLAGS})
endif()

if(FLARIONS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FLARIONS_FUZZ needs clang (use the 'fuzz' preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
