# Helpers every module uses, so that all modules build and test the same way.

set(VELTRIX_WARNINGS -Wall -Wextra)
# Test programs are compiled with -O1: their units are GoogleTest macros over
# calls into the libraries (which keep -O2), and -O2 cost them a tenth more
# compile time for nothing a test measures.
set(VELTRIX_TEST_OPTIMIZE $<$<CONFIG:Release>:-O1>)
# Warnings that tests raise by their nature, some eight hundred lines a
# build that hid the ones that matter: in a unity batch GCC takes each
# included test source for a header and warns on every TEST_F fixture of an
# anonymous namespace; GoogleTest's assertions guard their own else, so an
# `if` over one is not ambiguous; fakes override interfaces whose parameters
# they do not read.
set(VELTRIX_TEST_WARNINGS -Wno-unused-parameter $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>
                          $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-else>)

# Unity builds: each target compiles its units in batches of sixteen, so
# that the suite's widely included headers are parsed once a batch, not once
# a unit (Qt's come precompiled, below); batches of eight cost the large
# targets about a sixth more compile time with the shared headers. A unit that
# cannot share a batch (a name in its anonymous namespace that another unit
# of the target also uses, a macro it leaves defined) is listed in
# cmake/UnitySkip.cmake. A target opts out with the UNITY_BUILD property OFF.
# -DVELTRIX_UNITY_BUILD=OFF builds unit by unit (quicker edit-compile rounds).
option(VELTRIX_UNITY_BUILD "Compile each target's units in batches" ON)
set(CMAKE_UNITY_BUILD ${VELTRIX_UNITY_BUILD})
set(VELTRIX_UNITY_BATCH_SIZE 16 CACHE STRING "Units of one unity batch")
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VELTRIX_UNITY_BATCH_SIZE})
include(${CMAKE_CURRENT_LIST_DIR}/UnitySkip.cmake)

# Dotted module name of a folder: platform/registry/tests -> platform.registry
function(veltrix_module_prefix out dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/tests$" "" rel "${rel}")
  string(REPLACE "/" "." rel "${rel}")
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# Precompiled headers: four shared ones, Qt Core or Qt Widgets, each for
# libraries and programs or for test programs (which add GoogleTest and build
# at -O1). Every target that uses Qt takes one of them (REUSE_FROM), so the
# Qt headers are made once a build, not parsed once a batch in each of the
# 300-odd targets, nor precompiled again by each large one; its
# mocs_compilation.cpp, which includes every moc'ed header of the target,
# takes it too. A target's own flags must match the shared header's (gcc
# warns with -Winvalid-pch and parses the headers again otherwise). gcc
# writes a header of other bytes each time and ccache hashes them: the
# units hit the cache when the header came from it too, as it does in a new
# build folder with a filled cache.
set(VELTRIX_PCH_CORE <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray>
                     <QtCore/QVariant> <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QDebug>
                     <memory> <string> <vector> <functional>)
set(VELTRIX_PCH_WIDGETS ${VELTRIX_PCH_CORE} <QtGui/QPainter> <QtWidgets/QWidget> <QtWidgets/QDialog>
                        <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QLayout>)
set(VELTRIX_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
function(veltrix_make_shared_pch name qt test)
  set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The shared precompiled header's own unit.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_compile_options(${name} PRIVATE ${VELTRIX_WARNINGS})
  if(qt STREQUAL "WIDGETS")
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    set(headers ${VELTRIX_PCH_WIDGETS})
  else()
    target_link_libraries(${name} PRIVATE Qt6::Core)
    set(headers ${VELTRIX_PCH_CORE})
  endif()
  if(test)
    target_compile_options(${name} PRIVATE ${VELTRIX_TEST_WARNINGS} ${VELTRIX_TEST_OPTIMIZE})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
    list(APPEND headers ${VELTRIX_PCH_TEST})
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()
veltrix_make_shared_pch(veltrix_pch_core CORE FALSE)
veltrix_make_shared_pch(veltrix_pch_widgets WIDGETS FALSE)
veltrix_make_shared_pch(veltrix_pch_test_core CORE TRUE)
veltrix_make_shared_pch(veltrix_pch_test_widgets WIDGETS TRUE)

# The Qt libraries a target links, directly or through the suite's targets.
function(veltrix_qt_use target out)
  set(seen "")
  set(todo ${target})
  set(kind "")
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t MATCHES "^Qt6?::Widgets$")
      set(kind WIDGETS)
      break()
    elseif(t MATCHES "^Qt6?::Core$")
      set(kind CORE)
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      # Qt's own modules bring Widgets only by name (Qt6::PrintSupport, Qt6::Svg...).
      if(t MATCHES "^Qt6::(PrintSupport|SvgWidgets|OpenGLWidgets|Charts)$")
        set(kind WIDGETS)
        break()
      endif()
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    elseif(t STREQUAL target)
      get_target_property(links ${t} LINK_LIBRARIES)
      get_target_property(more ${t} INTERFACE_LINK_LIBRARIES)
      list(APPEND links ${more})
    else()
      # A static library's private links reach its users as $<LINK_ONLY:...>.
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(l IN LISTS links)
      if(l MATCHES "^\\$<LINK_ONLY:(.*)>$")
        set(l ${CMAKE_MATCH_1})
      endif()
      if(l AND NOT l MATCHES "^\\$<" AND NOT l MATCHES "NOTFOUND$")
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# Most targets have no header for moc, and their mocs_compilation.cpp is
# empty: loading the shared header there cost more (0.35 s a target, 290
# targets) than it saves in the others. AUTOMOC takes the target's headers
# and those beside its sources of the same base name.
function(veltrix_skip_pch_for_empty_mocs target sources)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  foreach(s IN LISTS sources)
    if(NOT IS_ABSOLUTE ${s})
      set(s ${source_dir}/${s})
    endif()
    string(REGEX REPLACE "\\.(cpp|cc|cxx)$" ".h" header ${s})
    foreach(h IN ITEMS ${header})
      if(h MATCHES "\\.(h|hpp)$" AND EXISTS ${h})
        file(STRINGS ${h} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(found)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Gives every C++ target of the suite that uses Qt and has no precompiled
# header of its own the shared one that fits it; run once all targets exist.
function(veltrix_apply_shared_pch)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      if(t MATCHES "^veltrix_pch_")
        continue()
      endif()
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(own ${t} PRECOMPILE_HEADERS)
      get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
      get_target_property(sources ${t} SOURCES)
      # A target with C units would need a C header too (CMake asks the
      # reused target for one); one with hidden symbols would see the
      # header's inline functions with default ones.
      get_target_property(hidden ${t} CXX_VISIBILITY_PRESET)
      get_target_property(inlines ${t} VISIBILITY_INLINES_HIDDEN)
      if(own OR reuse OR NOT sources OR sources MATCHES "\\.c(;|$)"
         OR hidden STREQUAL "hidden" OR inlines)
        continue()
      endif()
      veltrix_qt_use(${t} qt)
      if(NOT qt)
        continue()
      endif()
      veltrix_skip_pch_for_empty_mocs(${t} "${sources}")
      string(TOLOWER ${qt} qt)
      get_target_property(options ${t} COMPILE_OPTIONS)
      if(options MATCHES "-O1")
        set(pch veltrix_pch_test_${qt})
      else()
        set(pch veltrix_pch_${qt})
      endif()
      target_precompile_headers(${t} REUSE_FROM ${pch})
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL veltrix_apply_shared_pch)

# veltrix_add_library(<name> [STATIC|SHARED|MODULE] SOURCES ... [LIBS ...] [PUBLIC_LIBS ...])
# The folder of the calling CMakeLists.txt is the include root of the module's
# own headers; modules include each other as "common/Format.h" from the top.
function(veltrix_add_library name)
  cmake_parse_arguments(A "STATIC;SHARED;MODULE" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  elseif(A_MODULE)
    set(kind MODULE)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${VELTRIX_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_LIBS})
  if(NOT kind STREQUAL "STATIC")
    set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET default)
  endif()
endfunction()

# veltrix_add_program(<name> SOURCES ... [LIBS ...])
function(veltrix_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${VELTRIX_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()

# veltrix_add_tests(SOURCES ... [LIBS ...] [GUI] [SANITIZE_ALWAYS] [NAME suffix] [SERIAL_TESTS filter])
# One test program per module tests folder. CTest names start with the dotted
# module path (platform.registry.Suite.Case). GUI tests get a QApplication on the
# offscreen platform; the others a QCoreApplication. Every test process runs
# with its own temporary registry, configuration, data and runtime folders.
# SERIAL_TESTS names (as a gtest filter) the cases that keep real protocol
# time-outs, such as J1939 address claims and transport sessions: they run
# alone, so that a loaded machine cannot make them miss a deadline.
function(veltrix_add_tests)
  cmake_parse_arguments(A "GUI;SANITIZE_ALWAYS" "NAME;SERIAL_TESTS" "SOURCES;LIBS" ${ARGN})
  veltrix_module_prefix(prefix ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "." "_" target "test_${prefix}")
  if(A_NAME)
    set(target "${target}_${A_NAME}")
  endif()
  add_executable(${target} ${A_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(${target} PRIVATE ${VELTRIX_WARNINGS} ${VELTRIX_TEST_WARNINGS} ${VELTRIX_TEST_OPTIMIZE})
  if(A_GUI)
    set(main veltrix_testmain_gui)
  else()
    set(main veltrix_testmain)
  endif()
  target_link_libraries(${target} PRIVATE ${A_LIBS} ${main} GTest::gtest GTest::gmock)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  # Each GUI program falls into one of two halves (by its name, so the split
  # stays put as programs come and go), built by veltrix_gui_tests_0 and _1
  # and labelled gui_half_0/1: the sanitizer stage takes one half a run, in
  # turns. ctest -L/-LE take a regular expression, so "gui" selects or leaves
  # out both halves; veltrix_library_tests builds every other test program
  # (label "library"). One label each: gtest_discover_tests hands its
  # PROPERTIES on as a flat list, where a second label would become the name
  # of a property of its own and the test would carry only the first.
  # A GUI program marked SANITIZE_ALWAYS (the roads whose faults were crashes
  # a user met) is labelled gui_always and built with either half, so the
  # sanitizer stage runs it whichever half is its turn.
  if(A_GUI AND A_SANITIZE_ALWAYS)
    set(labels gui_always)
    add_dependencies(veltrix_gui_always_tests ${target})
    foreach(h 0 1)
      if(NOT TARGET veltrix_gui_tests_${h})
        add_custom_target(veltrix_gui_tests_${h})
      endif()
      add_dependencies(veltrix_gui_tests_${h} ${target})
    endforeach()
  elseif(A_GUI)
    string(MD5 digest "${target}")
    string(SUBSTRING "${digest}" 0 1 first)
    if(first MATCHES "[02468ace]")
      set(half 0)
    else()
      set(half 1)
    endif()
    set(labels gui_half_${half})
    if(NOT TARGET veltrix_gui_tests_${half})
      add_custom_target(veltrix_gui_tests_${half})
    endif()
    add_dependencies(veltrix_gui_tests_${half} ${target})
  else()
    set(labels library)
    if(NOT TARGET veltrix_library_tests)
      add_custom_target(veltrix_library_tests)
    endif()
    add_dependencies(veltrix_library_tests ${target})
  endif()
  if(A_SERIAL_TESTS)
    gtest_discover_tests(${target}
      TEST_PREFIX "${prefix}."
      TEST_FILTER "-${A_SERIAL_TESTS}"
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${labels})
    gtest_discover_tests(${target}
      TEST_PREFIX "${prefix}."
      TEST_FILTER "${A_SERIAL_TESTS}"
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${labels} RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${target}
      TEST_PREFIX "${prefix}."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${labels})
  endif()
endfunction()

# veltrix_add_benchmark(<name> [COUNT_ALLOCATIONS] SOURCES ... [LIBS ...]): a program under bench/
# that prints "BENCH <name> <value> <unit>" lines.
function(veltrix_add_benchmark name)
  cmake_parse_arguments(A "COUNT_ALLOCATIONS" "" "SOURCES;LIBS" ${ARGN})
  if(A_COUNT_ALLOCATIONS)
    # bench::AllocationCounter replaces malloc and its kin to count heap blocks
    list(APPEND A_SOURCES ${PROJECT_SOURCE_DIR}/bench/support/AllocationCounter.cpp)
  endif()
  add_executable(bench_${name} ${A_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(bench_${name} PRIVATE ${VELTRIX_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE ${A_LIBS})
  if(TARGET benchmark::benchmark)
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark)
  endif()
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
