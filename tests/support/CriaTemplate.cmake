# Builds the template database anew: removes the old file, then runs the
# program's creation path on it.
file(REMOVE ${ARQUIVO})
execute_process(COMMAND ${DUDORER} --criar-base ${ARQUIVO} --senha-admin ${SENHA}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "falha ao criar a base modelo (${rc})")
endif()
