# Shared settings of every target: one set of Qt modules and flags, so that
# every library and test reuses the same precompiled header.

add_library(dudorer_common INTERFACE)
target_link_libraries(dudorer_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)
target_include_directories(dudorer_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(dudorer_common INTERFACE -Wall -Wextra -Wno-unused-parameter)

# The old layout, kept for a while behind -DDUDORER_DIVIDIDO=OFF: one
# library per src/ folder and one precompiled header (the default is the
# split layout, cmake/DudorerDividido.cmake). Precompiled headers: one for
# the libraries and program, one for the tests (tests/support), each
# compiled once and reused by every target. Each unit loads the ~140 MB
# header (1.5-3 s of CPU, half of it in the kernel), which made this layout
# about twice as costly as the split one; the figures are in
# cmake/DudorerDividido.cmake and docs/estrutura.md. -DDUDORER_PCH=OFF
# turns the headers off.
option(DUDORER_PCH "Usa cabeçalho pré-compilado" ON)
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
