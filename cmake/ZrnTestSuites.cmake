# Runs at test time, from the include file that zrn_add_test writes for one
# test program: lists the program's GoogleTest cases and writes the CTest
# tests for them into ZRN_CTEST_FILE.
#
# A test program starts slowly (sanitizers, static set-up), so CTest runs one
# process per suite, named <program>.<Suite>, instead of one per case. Two
# kinds of case are registered on their own:
#   ZRN_SPLIT  suites too long for one process to keep `ctest -j` balanced:
#              one test per case, <program>.<Suite>.<Case>, started before
#              the short ones when CTest has no timings of its own yet;
#   ZRN_SOAK   cases that run a small number of seeds, days or frames by
#              default and the full soak with ZRN_SOAK=1: they stay in their
#              suite (or split) with the small default and are registered
#              once more as <program>.<Suite>.<Case>.soak with ZRN_SOAK=1 and
#              the label "slow", which the default run leaves out.
# Case names are exact ("Suite.Case") or whole suites ("Suite.*").
#
# Inputs: ZRN_EXE, ZRN_NAME, ZRN_LABEL, ZRN_WORKDIR, ZRN_ENV, ZRN_SPLIT,
# ZRN_SOAK, ZRN_TIMEOUT (seconds, or empty), ZRN_CTEST_FILE.

execute_process(
  COMMAND "${ZRN_EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${ZRN_WORKDIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${ZRN_EXE} --gtest_list_tests failed (${result}):\n${listing}${listing_errors}")
endif()

# True when "suite.case" is named in the list: exactly or by "suite.*".
function(zrn_named out list suite case)
  list(FIND ${list} "${suite}.${case}" exact)
  list(FIND ${list} "${suite}.*" whole)
  if(exact EQUAL -1 AND whole EQUAL -1)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The listing is "Suite." lines, each followed by indented "Case" lines;
# parameterised names carry a "  # GetParam() = ..." comment.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite})
  elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

# A suite whose every case was skipped (GTEST_SKIP) reports "Skipped"; a
# suite in which anything failed never matches, because gtest lists the
# failures after the skipped cases and the pattern must reach the end.
set(nl "\n")
set(skip_all "\\[  PASSED  \\] 0 tests\\.${nl}\\[  SKIPPED \\] [^${nl}]*${nl}(\\[  SKIPPED \\] [^${nl}]*${nl})*(${nl} *YOU HAVE [^${nl}]*${nl})?${nl}*$")

set(script "")
# add(<ctest name> <gtest filter> <labels> <environment> [properties...])
macro(zrn_add name filter labels env)
  string(APPEND script
    "add_test([==[${name}]==] [==[${ZRN_EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES"
    " LABELS [==[${labels}]==]"
    " WORKING_DIRECTORY [==[${ZRN_WORKDIR}]==]"
    " ENVIRONMENT [==[${env}]==]"
    " SKIP_REGULAR_EXPRESSION [==[${skip_all}]==] ${ARGN})\n")
endmacro()

set(soak_env "${ZRN_ENV};ZRN_SOAK=1")
set(limit "")
if(ZRN_TIMEOUT)
  set(limit TIMEOUT ${ZRN_TIMEOUT})
endif()
foreach(suite IN LISTS suites)
  if(NOT cases_${suite})
    continue()
  endif()
  list(FIND ZRN_SPLIT "${suite}" split)
  if(split EQUAL -1)
    zrn_add("${ZRN_NAME}.${suite}" "${suite}.*" "${ZRN_LABEL}" "${ZRN_ENV}" ${limit})
  endif()
  foreach(case IN LISTS cases_${suite})
    if(NOT split EQUAL -1 AND NOT case MATCHES "^DISABLED_")
      zrn_add("${ZRN_NAME}.${suite}.${case}" "${suite}.${case}" "${ZRN_LABEL}" "${ZRN_ENV}" COST 100 ${limit})
    endif()
    zrn_named(soak ZRN_SOAK "${suite}" "${case}")
    if(soak)
      # A soak may run for an hour on a small machine: a day is its limit.
      zrn_add("${ZRN_NAME}.${suite}.${case}.soak" "${suite}.${case}" "${ZRN_LABEL};slow" "${soak_env}" COST 1000 TIMEOUT 86400)
    endif()
  endforeach()
endforeach()
file(WRITE "${ZRN_CTEST_FILE}" "${script}")
