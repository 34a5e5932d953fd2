# Shared settings of every target, the rules/screens split of each src/
# folder, precompiled headers, unity batches and the linker.

# dudorer_common_regras: what every library needs, without Qt Widgets (the
# rules libraries); dudorer_common adds Widgets and PrintSupport (screens,
# program, tests, benchmarks).
add_library(dudorer_common_regras INTERFACE)
target_link_libraries(dudorer_common_regras INTERFACE Qt6::Core Qt6::Gui Qt6::Sql Qt6::Network)
target_include_directories(dudorer_common_regras INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(dudorer_common_regras INTERFACE -Wall -Wextra -Wno-unused-parameter)
add_library(dudorer_common INTERFACE)
target_link_libraries(dudorer_common INTERFACE dudorer_common_regras Qt6::Widgets Qt6::PrintSupport)

# Linker: lld when the compiler can use it (the Debian package lld); it links
# the many test and benchmark programs several times faster than ld.bfd.
option(DUDORER_LLD "Liga com o lld quando disponível" ON)
if(DUDORER_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" DUDORER_TEM_LLD)
  if(DUDORER_TEM_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Timings (scripts/medir-compilacao.sh -j 2 -t Teste, cold, no ccache; both
# layouts built at the same time on the shared 8-core machine, load 20-24,
# so the CPU seconds are the figure to compare; December 2026). The "old
# layout" was one library per folder, one precompiled header and one unit
# per file; it has been removed since.
#   dudorer_core (18,781 lines): old layout 80 units, 614 s CPU (365 user +
#   249 sys), 327 CPU-s per 10k lines, 32m15 wall; this file 12 units,
#   231 s CPU (174 + 57), 123 CPU-s per 10k lines, 11m20 wall.
#   dudorer_fiscal dudorer_sales_items (core, printing, fiscal, sales/items,
#   46,838 lines): old layout 146 units, 1,294 s CPU (786 + 508), 276 CPU-s
#   per 10k lines, 51m22 wall; this file 32 units, 626 s CPU (462 + 164),
#   134 CPU-s per 10k lines, 27m15 wall.
#   Whole tree (src, app, tests, benchmarks; 349,632 lines), both layouts at
#   the same time, each pinned to two free cores, load 13-14: old layout
#   10,364 s CPU, 296 CPU-s per 10k lines, 91m04 wall; this file 8,792 s CPU,
#   252 CPU-s per 10k lines, 78m00 wall. The test units are over half of it.
#   With the test files at -O0, on a calmer machine (load 5-8): 6,092 s CPU,
#   174 CPU-s per 10k lines, 51m05 wall.
# Test programs batch only the checked files of tests/lotes-testes.txt; the
# others compile file by file with the test precompiled header (about 4 s of
# CPU just to load it): test_sales, file by file 421 s CPU, in batches 167 s.
# Whole tree with the test batches (load 3-5): 2,872 s CPU, 82 CPU-s and
# 41 wall-s per 10k lines, 24m04 wall. With 350 of 361 test files batched
# (461 units), against the 293 before at the same time (load 4-7): 3,178 ->
# 2,805 s CPU, 45 -> 40 wall-s per 10k lines, 26m34 -> 23m29 wall.
# Then moc only where there is a Q_OBJECT (below), the program's dlopen
# compiled once, and the 98 src files kept out of the batches back in them
# (both trees at the same time, load 4-11): 461 -> 244 units, 2,984 ->
# 2,502 s CPU, 43 -> 36 wall-s per 10k lines, 24m57 -> 20m55 wall.
# What costs: GCC's precompiled header of even <QString> alone in C++20 is
# ~88 MB (~139 MB with the set below), and loading it costs 1.5-3 s of CPU per
# unit, half of it in the kernel; with ~1,000 units that load was a third of
# the build. A smaller header per library would save little (the floor is
# the C++20 standard library under QString) and would be compiled once per
# library, so there is one header for the rules libraries, one for screens
# and program (the same plus <QWidget>), and one for the tests. The load is
# paid once per unity batch instead of once per file: that is the main gain.
option(DUDORER_PCH "Usa cabeçalho pré-compilado" ON)
if(DUDORER_PCH)
  # The precompiled headers, each built once and reused by every target of
  # its kind.
  add_library(dudorer_pch_regras STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(dudorer_pch_regras PUBLIC dudorer_common_regras)
  target_precompile_headers(dudorer_pch_regras PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_regras.h)
  add_library(dudorer_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(dudorer_pch PUBLIC dudorer_common)
  target_precompile_headers(dudorer_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_telas.h)
  set_target_properties(dudorer_pch_regras dudorer_pch PROPERTIES AUTOMOC OFF)
endif()
function(dudorer_use_pch target)
  if(NOT DUDORER_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM dudorer_pch)
endfunction()

# Unity build: the sources of a src/ library compiled in batches of
# DUDORER_UNITY_LOTE files, one compiler run per batch (benchmarks compile
# file by file; test programs batch only the checked files listed in
# tests/lotes-testes.txt, see tests/CMakeLists.txt). Names private to a
# file (anonymous namespace, static) must then differ between the files of a
# folder; a file that cannot share a batch is kept apart with
#   set_source_files_properties(F.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# -DDUDORER_UNITY=OFF compiles file by file (handy when working on one file).
option(DUDORER_UNITY "Compila as fontes em lotes (unity build)" ON)
set(DUDORER_UNITY_LOTE 16 CACHE STRING "Arquivos por lote do unity build")
include(${CMAKE_CURRENT_LIST_DIR}/ForaDoLote.cmake)
if(DUDORER_UNITY)
  # In a batch a file is no longer the main file, so GCC warns about every
  # class that holds a member of an anonymous-namespace type.
  target_compile_options(dudorer_common_regras INTERFACE -Wno-subobject-linkage)
endif()
function(dudorer_unity target)
  if(NOT DUDORER_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DUDORER_UNITY_LOTE})
  get_target_property(_fontes ${target} SOURCES)
  foreach(_f IN LISTS _fontes)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_f})
    if(_rel IN_LIST DUDORER_FORA_DO_LOTE)
      set_source_files_properties(${_f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# ---------------------------------------------------------------------------
# Rules and screens. Each src/ folder gives two libraries:
#   dudorer_<x>_regras  the rules: writers, calculations, data classes, SQL;
#                       compiled without Qt Widgets (nor PrintSupport, Charts)
#   dudorer_<x>         the screens, linking the rules; what programs, tests
#                       and other folders link
# The rule, applied at configure time to every file under src/: a unit (X.cpp
# with its X.h, or a lone header) is a screen unit when X.cpp or X.h includes
# a Qt Widgets, PrintSupport or Charts header, or includes a header of
# another screen unit (of any folder); every other unit is a rules unit. So a
# rules unit never reaches a widget header nor calls into a screen unit, and
# the split follows the code: adding a widget include to a file moves it (and
# whatever includes it) to the screens library.

include(${CMAKE_CURRENT_LIST_DIR}/RegrasFixas.cmake)

# Header names of the widget modules, as variables _dudorer_w_<name>.
function(_dudorer_nomes_widgets)
  foreach(_mod Widgets PrintSupport Charts)
    if(NOT TARGET Qt6::${_mod})
      continue()
    endif()
    get_target_property(_dirs Qt6::${_mod} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(_d IN LISTS _dirs)
      get_filename_component(_nome "${_d}" NAME)
      if(_nome STREQUAL "Qt${_mod}")
        file(GLOB _hs RELATIVE "${_d}" "${_d}/Q*")
        foreach(_h IN LISTS _hs)
          set(_dudorer_w_${_h} 1 PARENT_SCOPE)
        endforeach()
      endif()
    endforeach()
  endforeach()
endfunction()

# Classifies every unit under src/; sets the global property
# DUDORER_TELAS to the screen files, writes the rules files to
# build/arquivos-regras.txt and stops when a unit of DUDORER_REGRAS_FIXAS
# turned screen, naming the include that took it there.
function(_dudorer_classifica)
  _dudorer_nomes_widgets()
  set(_src ${PROJECT_SOURCE_DIR}/src)
  file(GLOB_RECURSE _arquivos CONFIGURE_DEPENDS ${_src}/*.cpp ${_src}/*.h)
  set(_unidades "")
  foreach(_f IN LISTS _arquivos)
    string(REGEX REPLACE "\\.(cpp|h)$" "" _u "${_f}")
    string(MAKE_C_IDENTIFIER "${_u}" _id)
    list(APPEND _unidades ${_id})
    list(APPEND _arq_${_id} "${_f}")
    file(RELATIVE_PATH _nome_${_id} ${_src} "${_u}")
    get_filename_component(_dir "${_f}" DIRECTORY)
    file(STRINGS "${_f}" _linhas REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_l IN LISTS _linhas)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" _inc "${_l}")
      if(_inc MATCHES "^Qt(Widgets|PrintSupport|Charts)(/|$)" OR DEFINED _dudorer_w_${_inc})
        if(NOT _tela_${_id})
          get_filename_component(_arq "${_f}" NAME)
          set(_porque_${_id} "${_arq} inclui <${_inc}>")
        endif()
        set(_tela_${_id} 1)
      elseif(EXISTS "${_dir}/${_inc}")
        get_filename_component(_alvo "${_dir}/${_inc}" ABSOLUTE)
        string(REGEX REPLACE "\\.(cpp|h)$" "" _alvo "${_alvo}")
        string(MAKE_C_IDENTIFIER "${_alvo}" _aid)
        list(APPEND _dep_${_id} ${_aid})
      elseif(EXISTS "${_src}/${_inc}")
        get_filename_component(_alvo "${_src}/${_inc}" ABSOLUTE)
        string(REGEX REPLACE "\\.(cpp|h)$" "" _alvo "${_alvo}")
        string(MAKE_C_IDENTIFIER "${_alvo}" _aid)
        list(APPEND _dep_${_id} ${_aid})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _unidades)
  # Screen-ness spreads to every unit that includes a screen unit's header.
  set(_mudou TRUE)
  while(_mudou)
    set(_mudou FALSE)
    foreach(_id IN LISTS _unidades)
      if(_tela_${_id})
        continue()
      endif()
      foreach(_d IN LISTS _dep_${_id})
        if(_tela_${_d})
          set(_tela_${_id} 1)
          set(_porque_${_id} "inclui ${_nome_${_d}}.h, de tela: ${_porque_${_d}}")
          set(_mudou TRUE)
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(_telas "")
  set(_lista "")
  foreach(_id IN LISTS _unidades)
    if(_tela_${_id})
      list(APPEND _telas ${_arq_${_id}})
    else()
      foreach(_f IN LISTS _arq_${_id})
        file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} "${_f}")
        string(APPEND _lista "${_rel}\n")
      endforeach()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY DUDORER_TELAS "${_telas}")
  # The rules files, one per line (to measure the rules side:
  # docs/estrutura.md).
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/arquivos-regras.txt CONTENT "${_lista}")
  # The units that must stay rules (cmake/RegrasFixas.cmake).
  set(_erros "")
  foreach(_u IN LISTS DUDORER_REGRAS_FIXAS)
    string(MAKE_C_IDENTIFIER "${_src}/${_u}" _id)
    if(NOT _arq_${_id})
      string(APPEND _erros "\n  src/${_u}: não existe")
    elseif(_tela_${_id})
      string(APPEND _erros "\n  src/${_u} passou a ser de tela: ${_porque_${_id}}")
    endif()
  endforeach()
  if(_erros)
    message(FATAL_ERROR "Unidades que têm de ficar nas regras (cmake/RegrasFixas.cmake):${_erros}")
  endif()
  # The split follows the includes: an edited source configures again, so
  # that a file that now includes a widget header moves to the screens.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_arquivos})
endfunction()
_dudorer_classifica()

# True in <var> when <item> (a library or target name) brings Qt Widgets,
# directly or through what it links.
function(_dudorer_traz_widgets item var)
  set(${var} FALSE PARENT_SCOPE)
  set(_fila "${item}")
  set(_vistos "")
  while(_fila)
    list(POP_FRONT _fila _i)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _i "${_i}")
    if(_i MATCHES "^Qt6?::(Widgets|PrintSupport|Charts|OpenGLWidgets)$")
      set(${var} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET "${_i}" OR _i IN_LIST _vistos)
      continue()
    endif()
    list(APPEND _vistos "${_i}")
    get_target_property(_alias "${_i}" ALIASED_TARGET)
    if(_alias)
      list(APPEND _fila "${_alias}")
    endif()
    get_target_property(_libs "${_i}" INTERFACE_LINK_LIBRARIES)
    if(_libs)
      list(APPEND _fila ${_libs})
    endif()
    get_target_property(_tipo "${_i}" TYPE)
    if(NOT _tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_libs "${_i}" LINK_LIBRARIES)
      if(_libs)
        list(APPEND _fila ${_libs})
      endif()
    endif()
  endwhile()
endfunction()

# Links <item> to the rules library of <name> unless it brings Widgets.
function(_dudorer_liga_regras name item)
  if(item MATCHES "^dudorer_" OR item STREQUAL "dudorer_common")
    return()
  endif()
  _dudorer_traz_widgets("${item}" _w)
  if(_w)
    return()
  endif()
  get_target_property(_tipo ${name}_regras TYPE)
  if(_tipo STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name}_regras INTERFACE ${item})
  else()
    target_link_libraries(${name}_regras PUBLIC ${item})
  endif()
endfunction()

# Deferred to the end of the folder's CMakeLists: whatever the folder linked
# to the library (libxml2, OpenSSL, Firebird client...) goes to its rules
# library too, unless it brings Widgets.
function(_dudorer_copia_ligacoes name)
  get_target_property(_libs ${name} LINK_LIBRARIES)
  foreach(_l IN LISTS _libs)
    _dudorer_liga_regras(${name} "${_l}")
  endforeach()
endfunction()

set_property(GLOBAL PROPERTY DUDORER_REGRAS "")

# dudorer_library(<name> [DEPENDS lib...])
# The two libraries of one src/ folder; sources are every .cpp/.h below it.
# DEPENDS names other folders' libraries (dudorer_xxx): the screens library
# links them, the rules library links their rules libraries.
function(dudorer_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  get_property(_telas GLOBAL PROPERTY DUDORER_TELAS)
  set(_regras "")
  set(_tela "")
  set(_regras_cpp FALSE)
  set(_tela_cpp FALSE)
  foreach(_f IN LISTS _src)
    if(_f IN_LIST _telas)
      list(APPEND _tela "${_f}")
      if(_f MATCHES "\\.cpp$")
        set(_tela_cpp TRUE)
      endif()
    else()
      list(APPEND _regras "${_f}")
      if(_f MATCHES "\\.cpp$")
        set(_regras_cpp TRUE)
      endif()
    endif()
  endforeach()

  set(_deps_regras "")
  foreach(_d IN LISTS ARG_DEPENDS)
    if(_d MATCHES "^dudorer_")
      list(APPEND _deps_regras ${_d}_regras)
    endif()
  endforeach()

  if(_regras_cpp)
    add_library(${name}_regras STATIC ${_regras})
    target_link_libraries(${name}_regras PUBLIC dudorer_common_regras ${_deps_regras})
    if(DUDORER_PCH)
      target_precompile_headers(${name}_regras REUSE_FROM dudorer_pch_regras)
    endif()
    dudorer_unity(${name}_regras)
  else()
    # Headers only: nothing to compile.
    add_library(${name}_regras INTERFACE ${_regras})
    target_link_libraries(${name}_regras INTERFACE dudorer_common_regras ${_deps_regras})
  endif()
  set_property(GLOBAL APPEND PROPERTY DUDORER_REGRAS ${name}_regras)

  if(NOT _tela_cpp)
    # A folder of rules only still gives its screens library, so that the
    # others link one name; it compiles one empty unit.
    set(_vazio ${CMAKE_CURRENT_BINARY_DIR}/${name}_vazio.cpp)
    if(NOT EXISTS ${_vazio})
      file(WRITE ${_vazio} "// no screens in this folder\n")
    endif()
    list(APPEND _tela ${_vazio})
  endif()
  add_library(${name} STATIC ${_tela})
  target_link_libraries(${name} PUBLIC dudorer_common ${name}_regras ${ARG_DEPENDS})
  dudorer_use_pch(${name})
  dudorer_unity(${name})
  foreach(_d IN LISTS ARG_DEPENDS)
    if(NOT _d MATCHES "^dudorer_")
      _dudorer_liga_regras(${name} "${_d}")
    endif()
  endforeach()
  # (EVAL, so that the name is expanded now and not when the call runs)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _dudorer_copia_ligacoes ${name})")
endfunction()

# No rules library links Qt Widgets: checked once every folder is read.
function(_dudorer_verifica_regras)
  get_property(_regras GLOBAL PROPERTY DUDORER_REGRAS)
  foreach(_r IN LISTS _regras)
    _dudorer_traz_widgets(${_r} _w)
    if(_w)
      message(FATAL_ERROR "${_r} é uma biblioteca de regras e liga o Qt Widgets (direta ou indiretamente)")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _dudorer_verifica_regras)

# Moc only where there is something to moc. AUTOMOC compiles, for every
# target, a mocs_compilation.cpp of the moc files of its headers; where no
# header has a Q_OBJECT (every test and benchmark program, the program, most
# rules libraries) that unit is empty but still loads the precompiled
# header, 1.5-3 s of CPU each, about 110 such units. Checked once every
# target is declared, over the files AUTOMOC itself reads: the target's
# sources and the header beside each source.
#   no Q_OBJECT/Q_GADGET/Q_NAMESPACE at all   -> AUTOMOC off
#   only in sources (they include their .moc) -> the empty unit skips the
#                                                precompiled header
function(_dudorer_moc_onde_precisa)
  set(_pastas ${PROJECT_SOURCE_DIR})
  while(_pastas)
    list(POP_FRONT _pastas _pasta)
    get_property(_sub DIRECTORY ${_pasta} PROPERTY SUBDIRECTORIES)
    list(APPEND _pastas ${_sub})
    get_property(_alvos DIRECTORY ${_pasta} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_alvo IN LISTS _alvos)
      get_target_property(_tipo ${_alvo} TYPE)
      get_target_property(_automoc ${_alvo} AUTOMOC)
      if(NOT _automoc OR NOT _tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(_fontes ${_alvo} SOURCES)
      get_target_property(_origem ${_alvo} SOURCE_DIR)
      set(_em_cabecalho FALSE)
      set(_em_fonte FALSE)
      foreach(_f IN LISTS _fontes)
        if(_f MATCHES "^\\$<")
          set(_em_cabecalho TRUE)  # a generated source: leave the target alone
          break()
        endif()
        get_filename_component(_f "${_f}" ABSOLUTE BASE_DIR ${_origem})
        set(_lidos "${_f}")
        if(_f MATCHES "\\.(cpp|cxx|cc)$")
          string(REGEX REPLACE "\\.[a-z]+$" "" _base "${_f}")
          foreach(_h ${_base}.h ${_base}.hpp ${_base}_p.h)
            if(EXISTS ${_h})
              list(APPEND _lidos ${_h})
            endif()
          endforeach()
        endif()
        foreach(_l IN LISTS _lidos)
          if(NOT EXISTS "${_l}" OR IS_DIRECTORY "${_l}")
            continue()
          endif()
          file(STRINGS "${_l}" _macros REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
          if(_macros)
            if(_l MATCHES "\\.(h|hpp)$")
              set(_em_cabecalho TRUE)
            else()
              set(_em_fonte TRUE)
            endif()
          endif()
        endforeach()
        if(_em_cabecalho)
          break()
        endif()
      endforeach()
      if(_em_cabecalho)
        continue()
      elseif(_em_fonte)
        get_target_property(_autogen ${_alvo} AUTOGEN_BUILD_DIR)
        if(NOT _autogen)
          get_target_property(_bin ${_alvo} BINARY_DIR)
          set(_autogen ${_bin}/${_alvo}_autogen)
        endif()
        set_source_files_properties(${_autogen}/mocs_compilation.cpp TARGET_DIRECTORY ${_alvo}
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      else()
        set_target_properties(${_alvo} PROPERTIES AUTOMOC OFF)
      endif()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _dudorer_moc_onde_precisa)
