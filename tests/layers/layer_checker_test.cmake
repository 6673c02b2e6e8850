# Runs the layer checker on small trees, each written fresh, and checks what
# it says about them: clean trees pass, every kind of violation fails with its
# message.
#
#   cmake -DCHECKER=<check_layers.cmake> -DWORK_DIR=<folder> -P layer_checker_test.cmake

cmake_minimum_required(VERSION 3.25)

set(layers [=[
testing-users tests/
level low
low low/ lone.h
level middle
left left/
right right/
doubles testing doubles/
level high
high high/
]=])

set(failures "")

# check_tree(<name> <expect: PASS or the message expected> <path> <content> ...)
function(check_tree name expect)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/layers.txt "${layers}")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path content)
    file(WRITE ${root}/${path} "${content}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECKER}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
  if(expect STREQUAL "PASS")
    if(NOT result EQUAL 0)
      string(APPEND failures "\n  ${name}: expected to pass, got: ${out}")
    endif()
  elseif(result EQUAL 0)
    string(APPEND failures "\n  ${name}: expected \"${expect}\", but it passed")
  else()
    string(FIND "${out}" "${expect}" at)
    if(at LESS 0)
      string(APPEND failures "\n  ${name}: expected \"${expect}\", got: ${out}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check_tree(clean PASS
  low/a.h "#pragma once"
  lone.h "#include \"low/a.h\""
  left/b.h "#include \"low/a.h\"\n#include <vector>\n#include \"generated.h\""
  high/c.cpp "#include \"left/b.h\"\n#include \"right/d.h\"\n#include \"lone.h\""
  right/d.h "#include \"low/a.h\""
  high/e.cpp "#include \"e.h\""
  high/e.h ""
  doubles/f.h "#include \"low/a.h\""
  tests/low/a_test.cpp "#include \"low/a.h\"\n#include \"doubles/f.h\""
  tests/high/c_test.cpp "#include \"high/e.h\"\n#include \"doubles/f.h\"")

check_tree(upward "low/a.cpp (low, level \"low\") includes high/c.h (high, level \"high\"), a layer above its own"
  low/a.cpp "#include \"high/c.h\""
  high/c.h "")

check_tree(indented_include "a layer above its own"
  low/a.cpp "#if 1\n  #  include \"left/b.h\"\n#endif"
  left/b.h "")

check_tree(sibling "left/b.cpp (left, level \"middle\") includes right/d.h (right, level \"middle\"), another component on its own level"
  left/b.cpp "#include \"right/d.h\""
  right/d.h "")

check_tree(doubles_in_production "high/c.cpp (high, level \"high\") includes doubles/f.h (doubles, level \"middle\"): test doubles are for tests only"
  high/c.cpp "#include \"doubles/f.h\""
  doubles/f.h "")

check_tree(mirrored_test_reaching_up "tests/low/a_test.cpp (low, level \"low\") includes left/b.h (left, level \"middle\"), a layer above its own"
  tests/low/a_test.cpp "#include \"left/b.h\""
  left/b.h "")

check_tree(unplaced_file "other/x.cpp belongs to no layer"
  other/x.cpp "")

check_tree(unplaced_test "tests/other/x_test.cpp belongs to no layer"
  tests/other/x_test.cpp "")

if(failures)
  message(FATAL_ERROR "The layer checker misjudged:${failures}")
endif()
message(STATUS "layer checker: every tree judged as expected")
