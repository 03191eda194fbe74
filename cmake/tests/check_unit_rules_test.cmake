# Runs the unit rules over small made-up trees: a sound one passes, and each
# kind of fault is refused with its message.
cmake_minimum_required(VERSION 3.25)

set(check ${CMAKE_CURRENT_LIST_DIR}/../CheckUnitIncludes.cmake)
file(REMOVE_RECURSE ${ZEM_WORK})
file(WRITE ${ZEM_WORK}/low/src/low.hpp "#pragma once\n")
file(WRITE ${ZEM_WORK}/peer/src/peer.hpp "#include \"low/src/low.hpp\"\n")
file(WRITE ${ZEM_WORK}/high/src/high.cpp "#include \"low/src/low.hpp\"\n")
file(WRITE ${ZEM_WORK}/high/tests/high_test.cpp "#include \"peer/src/peer.hpp\"\n")

# case name | manifest rows ("/" between rows) | expected message, empty when it must pass
set(cases
  "sound|low|low|0||/peer|peer|0|low|/high|high|7|low|peer|"
  "upward|low|low|0|high|/peer|peer|0|low|/high|high|7|low|peer|low (layer 0) depends on high (layer 7)"
  "cycle|low|low|0|peer|/peer|peer|0|low|/high|high|7|low,peer||cycle: low, peer"
  "undeclared|low|low|0||/peer|peer|0||/high|high|7|low|peer|peer/src/peer.hpp includes low/src/low.hpp, but peer does not depend on low"
  "test include outside tests|low|low|0||/peer|peer|0|low|/high|high|7|low||high/tests/high_test.cpp includes peer/src/peer.hpp")

set(failures "")
foreach(case IN LISTS cases)
  string(REGEX MATCH "^([^|]*)\\|(.*)\\|([^|]*)$" _ "${case}")
  set(label "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_3}")
  string(REPLACE "/" "\n" manifest "${CMAKE_MATCH_2}")
  file(WRITE ${ZEM_WORK}/manifest.txt "${manifest}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DZEM_MANIFEST=${ZEM_WORK}/manifest.txt -DZEM_ROOT=${ZEM_WORK} -P ${check}
    RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  if(expected STREQUAL "" AND NOT code EQUAL 0)
    list(APPEND failures "${label}: refused a sound tree: ${err}")
  elseif(NOT expected STREQUAL "")
    string(FIND "${err}" "${expected}" at)
    if(code EQUAL 0 OR at EQUAL -1)
      list(APPEND failures "${label}: expected '${expected}', got: ${err}")
    endif()
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
