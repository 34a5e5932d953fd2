# Included by ctest (through the TEST_INCLUDE_FILES of each test folder):
# adds one test per GoogleTest suite of a test program, run in one process
# with --gtest_filter=<suite>.*. Each test still copies the template into
# its own database; what a suite shares is the start of the process and of
# the database engine, which took about as long as a short test itself.
#
# Set by the generated include file: DUDORER_EXE, DUDORER_DIR (working
# folder), DUDORER_CMAKE, DUDORER_AMBIENTE (the tests' environment),
# DUDORER_TEMPO (time-out of one suite, in seconds).
#
# The list of suites is kept beside the program and read again only when
# the program is newer.
set(_lista "${DUDORER_EXE}.suites.txt")
if(NOT EXISTS "${_lista}" OR "${DUDORER_EXE}" IS_NEWER_THAN "${_lista}")
  execute_process(
    COMMAND "${DUDORER_CMAKE}" -E env QT_QPA_PLATFORM=offscreen "${DUDORER_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${DUDORER_DIR}"
    OUTPUT_VARIABLE _saida
    ERROR_VARIABLE _erros
    RESULT_VARIABLE _rc
    TIMEOUT 120)
  if(NOT _rc EQUAL 0)
    # A program that cannot list its tests fails as one test: the listing
    # itself, which shows why.
    get_filename_component(_nome "${DUDORER_EXE}" NAME)
    add_test("${_nome}_lista" "${DUDORER_EXE}" --gtest_list_tests)
    set_tests_properties("${_nome}_lista" PROPERTIES WORKING_DIRECTORY "${DUDORER_DIR}" ENVIRONMENT "${DUDORER_AMBIENTE}")
    return()
  endif()
  set(_suites "")
  string(REPLACE "\n" ";" _linhas "${_saida}")
  foreach(_linha IN LISTS _linhas)
    # Suite lines start at the margin and end with a dot (a typed or
    # parameterised suite may carry a comment after it).
    if(_linha MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
      list(APPEND _suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${_lista}" "${_suites}")
endif()
file(READ "${_lista}" _suites)
foreach(_suite IN LISTS _suites)
  add_test("${_suite}" "${DUDORER_EXE}" "--gtest_filter=${_suite}.*")
  set_tests_properties("${_suite}" PROPERTIES
    WORKING_DIRECTORY "${DUDORER_DIR}"
    FIXTURES_REQUIRED template
    TIMEOUT ${DUDORER_TEMPO}
    ENVIRONMENT "${DUDORER_AMBIENTE}")
  # The races between terminals hold a row for a set time against the
  # engine's lock wait: they run alone, so that a loaded machine does not
  # stretch the holder past the wait.
  if(_suite STREQUAL "GravacaoTerminaisPdv")
    set_tests_properties("${_suite}" PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()
