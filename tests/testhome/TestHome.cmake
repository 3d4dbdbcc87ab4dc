# The suite's own home. Run as
#   cmake -DHOME_ROOT=<folder> -DSCHRITT=anlegen -P TestHome.cmake
#     HOME_ROOT/home and the temporary folder HOME_ROOT/tmp empty, beside them the XDG folders
#     (config, cache, data, state) empty;
#   cmake -DHOME_ROOT=<folder> -DSCHRITT=pruefen -DCTEST=<ctest> -DBUILD=<build tree> -P TestHome.cmake
#     fails naming what was written into HOME_ROOT/home or left in HOME_ROOT/tmp, and when any
#     test of the build tree does not run with HOME and TMPDIR there (it would write into the
#     home or the temporary folder of whoever runs the suite).
set(home "${HOME_ROOT}/home")
set(tmp "${HOME_ROOT}/tmp")
if(SCHRITT STREQUAL "anlegen")
  file(REMOVE_RECURSE "${HOME_ROOT}")
  foreach(ordner home tmp config cache data state)
    file(MAKE_DIRECTORY "${HOME_ROOT}/${ordner}")
  endforeach()
  return()
endif()

set(fehler "")
file(GLOB_RECURSE geschrieben LIST_DIRECTORIES true RELATIVE "${home}" "${home}/*")
if(geschrieben)
  list(JOIN geschrieben "\n  " liste)
  string(APPEND fehler "the tests wrote into their HOME (${home}) instead of the XDG folders:\n  ${liste}\n")
endif()
# Only what lies directly in the temporary folder is named: a folder left goes whole.
file(GLOB geblieben LIST_DIRECTORIES true RELATIVE "${tmp}" "${tmp}/*" "${tmp}/.*")
if(geblieben)
  list(JOIN geblieben "\n  " liste)
  string(APPEND fehler "the tests left in their temporary folder (${tmp}):\n  ${liste}\n")
endif()
if(fehler)
  message(FATAL_ERROR "${fehler}")
endif()

execute_process(COMMAND "${CTEST}" -N WORKING_DIRECTORY "${BUILD}" OUTPUT_VARIABLE liste RESULT_VARIABLE rc)
execute_process(COMMAND "${CTEST}" --show-only=json-v1 WORKING_DIRECTORY "${BUILD}"
  OUTPUT_VARIABLE json RESULT_VARIABLE rcJson)
if(NOT rc EQUAL 0 OR NOT rcJson EQUAL 0)
  message(FATAL_ERROR "ctest -N or --show-only failed in ${BUILD}")
endif()
# Each test with the home names HOME and TMPDIR once.
string(REGEX MATCHALL "Test +#[0-9]+:" tests "${liste}")
list(LENGTH tests anzahl)
foreach(variable HOME TMPDIR)
  set(ordner "${home}")
  if(variable STREQUAL "TMPDIR")
    set(ordner "${tmp}")
  endif()
  string(REGEX MATCHALL "\"${variable}=set:${ordner}\"" mit "${json}")
  list(LENGTH mit anzahlMit)
  if(NOT anzahlMit EQUAL anzahl)
    math(EXPR ohne "${anzahl} - ${anzahlMit}")
    message(FATAL_ERROR "${ohne} of ${anzahl} tests run without ${variable} at ${ordner} (see ctest "
      "--show-only=json-v1; miraval_test_home in cmake/Miraval.cmake gives it)")
  endif()
endforeach()
message(STATUS "${anzahl} tests ran with HOME at ${home} and TMPDIR at ${tmp}, which stay empty")
