# Builds the template database anew: removes the old file, then runs the
# program's creation path on it (the ADMIN password goes in the environment,
# never on the command line).
file(REMOVE ${ARQUIVO})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DUDORER_SENHA_ADMIN=${SENHA} ${DUDORER} --criar-base ${ARQUIVO}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "falha ao criar a base modelo (${rc})")
endif()
