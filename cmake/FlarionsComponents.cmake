# Helpers that keep the per-folder CMakeLists short.
#
#   flarions_component(<name> [DIR <dir>] [RECURSE] [DEPS <targets>...] [PRIVATE_DEPS ...])
#     Every .cpp in <dir> (default: the current folder), compiled once into
#     <name>_objects and archived as the static library <name>. The name must
#     have its place in layers.txt, and DEPS only components below it.
#
#   flarions_test(<name> SOURCES ... [LIBS ...] [ENVIRONMENT ...])
#     A GoogleTest executable whose cases are registered with CTest. Its main
#     (tests/support/test_main.cpp) sets the locale (tests/support/test_locale.h).
#
#   flarions_benchmark(<name> SOURCES ... [LIBS ...])
#     A Google Benchmark executable; CTest runs it once briefly as a smoke
#     test, in a comma locale.
#
#   flarions_trusted_plugin(<target>)
#     Takes the group's and others' write permission from a plug-in library
#     after each build, as the plug-in factory requires.
#
#   flarions_fuzzer(<name> SOURCES ... [LIBS ...] CORPUS <dir>)
#     A fuzz target (LLVMFuzzerTestOneInput). In the fuzz build it links
#     libFuzzer and runs for FLARIONS_FUZZ_SECONDS; elsewhere a small driver
#     replays the seed corpus.

# Processes that draw through the system's GL driver skip the leak check at
# exit: with the driver's compiler libraries loaded, the checker's own thread
# now and then crashes while it walks the process (a fault of the checker,
# seen only on loaded machines), and a crashed check fails a test that
# passed. Every other test keeps the check; the GL code itself is also
# exercised by tests that keep it, on the recording device.
set(FLARIONS_GL_TEST_ASAN_OPTIONS
    "ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1")

function(flarions_component name)
  cmake_parse_arguments(ARG "RECURSE" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT name IN_LIST FLARIONS_LAYER_COMPONENTS)
    message(FATAL_ERROR "Component ${name} has no place in layers.txt")
  endif()
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  endif()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    add_library(${name}_objects INTERFACE)
    foreach(t ${name} ${name}_objects)
      target_include_directories(${t} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
      target_link_libraries(${t} INTERFACE ${ARG_DEPS})
    endforeach()
    return()
  endif()
  # The objects are compiled once: the deliverables take them whole (every
  # exported class must be in its library), tests link the static archive and
  # take only what they use.
  add_library(${name}_objects OBJECT ${srcs})
  target_include_directories(${name}_objects PUBLIC ${CMAKE_SOURCE_DIR}
                                                    ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name}_objects PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  add_library(${name} STATIC)
  target_link_libraries(${name} PUBLIC ${name}_objects)
endfunction()

# A plug-in library the factory will load: it runs code only from files
# that neither the group nor others may write, and a umask that lets the
# group write would otherwise leave the build's own plug-ins out.
function(flarions_trusted_plugin target)
  add_custom_command(TARGET ${target} POST_BUILD COMMAND chmod go-w $<TARGET_FILE:${target}>
                     VERBATIM)
endfunction()

function(flarions_test name)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  if(ARG_GL)
    list(APPEND ARG_ENVIRONMENT ${FLARIONS_GL_TEST_ASAN_OPTIONS})
  endif()
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_compile_definitions(${name} PRIVATE FLARIONS_TEST_LOCPATH="${FLARIONS_TEST_LOCPATH}")
  # The discovery script writes every ";" of a property value as a separate
  # argument, so list values cannot go through PROPERTIES. The environment
  # goes on the command line instead, through env as the test launcher, which
  # the discovery also uses; discovered tests carry the one label "unit".
  if(ARG_LABELS)
    message(FATAL_ERROR "flarions_test(${name}): discovered tests take no further labels")
  endif()
  if(ARG_ENVIRONMENT)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit TIMEOUT 300)
endfunction()

function(flarions_benchmark name)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/bench_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE FLARIONS_TEST_LOCPATH="${FLARIONS_TEST_LOCPATH}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
  # 1e-3 rather than 0.001: the run has a comma locale, in which the library
  # would not read a decimal point.
  add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=1e-3)
  set(environment ${FLARIONS_COMMA_LOCALE_ENV})
  if(ARG_GL)
    list(APPEND environment ${FLARIONS_GL_TEST_ASAN_OPTIONS})
  endif()
  set_tests_properties(${name}.smoke PROPERTIES LABELS "bench" TIMEOUT 300
                       ENVIRONMENT "${environment}")
endfunction()

function(flarions_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/bin)
  if(FLARIONS_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work ${CMAKE_BINARY_DIR}/fuzz/corpus/${name})
    add_test(NAME ${name}.fuzz
             COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                     sh -c "mkdir -p '${work}' && exec \"$0\" -max_total_time=${FLARIONS_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 '${work}' '${ARG_CORPUS}'"
                     $<TARGET_FILE:${name}>)
    set_tests_properties(${name}.fuzz PROPERTIES LABELS "fuzz" TIMEOUT 600)
    add_dependencies(fuzzers ${name})
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    add_test(NAME ${name}.replay COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name}.replay PROPERTIES LABELS "fuzz" TIMEOUT 300)
  endif()
endfunction()

#   flarions_xvfb_command(<var>)
#     The command prefix that runs a test under an X server of its own:
#     xvfb-run with a display number range of the test's own, so servers that
#     CTest starts at the same moment never pick the same number.
function(flarions_xvfb_command var)
  get_property(next GLOBAL PROPERTY FLARIONS_XVFB_NEXT)
  if(NOT next)
    set(next 150)
  endif()
  math(EXPR after "${next} + 20")
  set_property(GLOBAL PROPERTY FLARIONS_XVFB_NEXT ${after})
  set(${var} xvfb-run -a -n ${next} -s "-screen 0 1280x800x24" PARENT_SCOPE)
endfunction()

#   flarions_window_test(<target> [NO_LEAK_CHECK])
#     Registers the test program <target> to run in real windows under an X
#     server of its own (labels unit and gui). The X keyboard library reads
#     its keymap with strndup over unterminated buffers, which strict string
#     checks take for an overflow, so those stay off; with no session bus Qt
#     leaves D-Bus (and its leak) alone. NO_LEAK_CHECK for programs that show
#     a GL window: each such process loses the same 240 bytes at exit in a
#     driver library unloaded before the report (no frame of ours).
function(flarions_window_test target)
  cmake_parse_arguments(ARG "NO_LEAK_CHECK" "" "" ${ARGN})
  set(leaks 1)
  if(ARG_NO_LEAK_CHECK)
    set(leaks 0)
  endif()
  flarions_xvfb_command(xvfb)
  add_test(NAME ${target} COMMAND ${xvfb} $<TARGET_FILE:${target}>)
  set_tests_properties(${target} PROPERTIES LABELS "unit;gui" TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;DBUS_SESSION_BUS_ADDRESS=disabled:;ASAN_OPTIONS=detect_leaks=${leaks}:detect_stack_use_after_return=1")
endfunction()
