# Units: one static library per folder, its tests, its fuzz targets, and a check
# that a unit includes only its own headers and those of the units it declares,
# and declares only units of its own layer or below.

set_property(GLOBAL PROPERTY ZEM_UNITS "")

# Layers, lowest first; a unit names its layer by number.
#   0 platform, 1 values, 2 language and leaf crates, 3 OOXML records,
#   4 domain records, 5 computation crates, 6 pivot and file reading,
#   7 engine core, 8 binding.
set(ZEM_TOP_LAYER 8)

# Every test gets a bound, so a hang fails the run instead of holding it.
# Sanitized builds run several times slower.
set(ZEM_TEST_TIMEOUT 60)
if(ZEM_SANITIZE)
  set(ZEM_TEST_TIMEOUT 300)
endif()

# Adds every folder below ROOTS that holds a CMakeLists.txt, outermost first.
function(zem_discover_units)
  set(lists "")
  foreach(root IN LISTS ARGN)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${root})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
      list(APPEND lists ${found})
    endif()
  endforeach()
  list(SORT lists)
  foreach(file IN LISTS lists)
    get_filename_component(dir ${file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# zem_add_unit(NAME LAYER n [DEPS unit-or-imported-target ...] [TEST_DEPS ...] [NODE_ORACLE])
# Sources: src/*.cpp (files ending in _fuzz.cpp are fuzz targets, not library code).
# Tests:   tests/*.cpp, one GoogleTest executable labelled with the unit name.
# Fuzz:    src/<name>_fuzz.cpp with its corpus in tests/corpus/<name>_fuzz/.
# NODE_ORACLE: the tests run node packages (ZEM_NODE_MODULES names their folder).
function(zem_add_unit name)
  cmake_parse_arguments(U "NODE_ORACLE" "LAYER" "DEPS;TEST_DEPS" ${ARGN})
  if(NOT U_LAYER MATCHES "^[0-9]+$" OR U_LAYER GREATER ZEM_TOP_LAYER)
    message(FATAL_ERROR "zem_add_unit(${name}): give LAYER as a number from 0 to ${ZEM_TOP_LAYER} (see cmake/ZemUnit.cmake)")
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/src/*.cpp)
  file(GLOB_RECURSE fuzzers CONFIGURE_DEPENDS ${dir}/src/*_fuzz.cpp)
  if(fuzzers)
    list(REMOVE_ITEM sources ${fuzzers})
  endif()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${U_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${U_DEPS})
  endif()

  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  set_property(GLOBAL APPEND PROPERTY ZEM_UNITS "${name}")
  set_property(GLOBAL PROPERTY ZEM_UNIT_DIR_${name} "${rel}")
  set_property(GLOBAL PROPERTY ZEM_UNIT_LAYER_${name} "${U_LAYER}")
  set_property(GLOBAL PROPERTY ZEM_UNIT_DEPS_${name} "${U_DEPS}")
  set_property(GLOBAL PROPERTY ZEM_UNIT_TEST_DEPS_${name} "${U_TEST_DEPS}")

  if(ZEM_FUZZ)
    foreach(fuzzer IN LISTS fuzzers)
      get_filename_component(stem ${fuzzer} NAME_WE)
      add_executable(${stem} ${fuzzer})
      target_link_libraries(${stem} PRIVATE ${name})
      target_compile_options(${stem} PRIVATE -fsanitize=fuzzer)
      target_link_options(${stem} PRIVATE -fsanitize=fuzzer)
    endforeach()
    return()
  endif()

  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name} ${U_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE ZEM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(U_NODE_ORACLE)
      target_compile_definitions(${name}_tests PRIVATE ZEM_NODE_MODULES="${CMAKE_BINARY_DIR}/node/node_modules")
      add_dependencies(${name}_tests zem_node_modules)
    endif()
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES LABELS ${name} TIMEOUT ${ZEM_TEST_TIMEOUT})
  endif()

  # Each fuzz target's committed corpus replays as an ordinary test, so every
  # input that once failed stays tested.
  foreach(fuzzer IN LISTS fuzzers)
    get_filename_component(stem ${fuzzer} NAME_WE)
    add_executable(${stem}_replay ${fuzzer} ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
    target_link_libraries(${stem}_replay PRIVATE ${name})
    add_test(NAME ${stem}_corpus COMMAND ${stem}_replay ${dir}/tests/corpus/${stem})
    set_tests_properties(${stem}_corpus PROPERTIES LABELS ${name} TIMEOUT ${ZEM_TEST_TIMEOUT})
  endforeach()
endfunction()

# Writes the unit manifest, checks includes now, and again as a test.
function(zem_finish_units)
  get_property(units GLOBAL PROPERTY ZEM_UNITS)
  set(manifest "")
  foreach(unit IN LISTS units)
    get_property(dir GLOBAL PROPERTY ZEM_UNIT_DIR_${unit})
    get_property(layer GLOBAL PROPERTY ZEM_UNIT_LAYER_${unit})
    get_property(deps GLOBAL PROPERTY ZEM_UNIT_DEPS_${unit})
    get_property(test_deps GLOBAL PROPERTY ZEM_UNIT_TEST_DEPS_${unit})
    list(JOIN deps "," deps)
    list(JOIN test_deps "," test_deps)
    string(APPEND manifest "${unit}|${dir}|${layer}|${deps}|${test_deps}\n")
  endforeach()
  set(path ${CMAKE_BINARY_DIR}/zem_units.txt)
  file(WRITE ${path} "${manifest}")
  set(ZEM_MANIFEST ${path})
  set(ZEM_ROOT ${CMAKE_SOURCE_DIR})
  include(${CMAKE_SOURCE_DIR}/cmake/CheckUnitIncludes.cmake)
  if(NOT ZEM_FUZZ)
    add_test(NAME unit_include_rules
      COMMAND ${CMAKE_COMMAND} -DZEM_MANIFEST=${path} -DZEM_ROOT=${CMAKE_SOURCE_DIR}
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckUnitIncludes.cmake)
    add_test(NAME unit_rules_refuse_bad_manifests
      COMMAND ${CMAKE_COMMAND} -DZEM_WORK=${CMAKE_BINARY_DIR}/unit_rules_check
              -P ${CMAKE_SOURCE_DIR}/cmake/tests/check_unit_rules_test.cmake)
    set_tests_properties(unit_include_rules unit_rules_refuse_bad_manifests PROPERTIES TIMEOUT ${ZEM_TEST_TIMEOUT})
  endif()
endfunction()
