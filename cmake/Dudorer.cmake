# Shared settings of every target: one set of Qt modules and flags, so that
# every library and test reuses the same precompiled header.

add_library(dudorer_common INTERFACE)
target_link_libraries(dudorer_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)
target_include_directories(dudorer_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(dudorer_common INTERFACE -Wall -Wextra -Wno-unused-parameter)

# Precompiled headers. Measured cold, without ccache, on 2 cores: 3m30 with
# them off against 2m14 on; on 8 cores the gain is small or a loss (the Qt
# header is large and every target loads it). So: on by default on machines
# of 4 cores or fewer, off on larger ones; -DDUDORER_PCH=ON/OFF decides.
cmake_host_system_information(RESULT _dudorer_nucleos QUERY NUMBER_OF_LOGICAL_CORES)
if(_dudorer_nucleos LESS_EQUAL 4)
  set(_dudorer_pch_padrao ON)
else()
  set(_dudorer_pch_padrao OFF)
endif()
option(DUDORER_PCH "Usa cabeçalho pré-compilado" ${_dudorer_pch_padrao})
message(STATUS "Cabeçalhos pré-compilados: ${DUDORER_PCH} (${_dudorer_nucleos} núcleos)")
if(DUDORER_PCH)
  # The precompiled header, built once and reused by every target.
  add_library(dudorer_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(dudorer_pch PUBLIC dudorer_common)
  target_precompile_headers(dudorer_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  set_target_properties(dudorer_pch PROPERTIES AUTOMOC OFF)
endif()
function(dudorer_use_pch target)
  if(NOT DUDORER_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM dudorer_pch)
endfunction()

# dudorer_library(<name> [DEPENDS lib...])
# One static library per src/ folder; sources are every .cpp/.h below the folder.
function(dudorer_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC dudorer_common ${ARG_DEPENDS})
  dudorer_use_pch(${name})
endfunction()
