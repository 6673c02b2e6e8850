# A locale with a decimal comma, built into the build tree, so that tests can
# prove that documents and numbers ignore the user's locale on any machine.
# Tests that get FLARIONS_COMMA_LOCALE_ENV in their environment run in it
# from start to end (see tests/support/test_locale.h).
set(FLARIONS_TEST_LOCPATH ${CMAKE_BINARY_DIR}/locales)
if(NOT EXISTS ${FLARIONS_TEST_LOCPATH}/de_DE.UTF-8/LC_NUMERIC)
  file(MAKE_DIRECTORY ${FLARIONS_TEST_LOCPATH})
  execute_process(COMMAND localedef -i de_DE -f UTF-8 ${FLARIONS_TEST_LOCPATH}/de_DE.UTF-8
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT EXISTS ${FLARIONS_TEST_LOCPATH}/de_DE.UTF-8/LC_NUMERIC)
    message(WARNING "Could not build the de_DE.UTF-8 test locale (is 'locales' installed?)")
  endif()
endif()
set(FLARIONS_COMMA_LOCALE_ENV "FLARIONS_TEST_LOCALE=de_DE.UTF-8")
