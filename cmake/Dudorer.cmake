# Shared settings of every target: one set of Qt modules and flags, so that
# every library and test reuses the same precompiled header.

add_library(dudorer_common INTERFACE)
target_link_libraries(dudorer_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)
target_include_directories(dudorer_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(dudorer_common INTERFACE -Wall -Wextra -Wno-unused-parameter)

# Precompiled headers: one for the libraries and program, one for the tests
# (tests/support), each compiled once and reused by every target. What they
# cost and save is measured with scripts/medir-compilacao.sh (cold, no
# ccache). On the core library (17,908 lines, -j2, Teste type, on a shared
# machine, so CPU seconds are the figure to compare): 75 units, 570 s of CPU
# (359 user + 211 sys), 318 CPU-s per 10k lines. Loading the ~140 MB header
# costs 1.5-3 s of CPU per unit, half of it in the kernel; the split build
# (cmake/DudorerDividido.cmake, -DDUDORER_DIVIDIDO=ON) pays it once per unity
# batch instead: 11 units, 215 s of CPU, 120 CPU-s per 10k lines on the same
# library. -DDUDORER_PCH=OFF turns the headers off.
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
