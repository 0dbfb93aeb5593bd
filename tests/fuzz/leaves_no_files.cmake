# Runs a fuzz target over its corpus with TMPDIR pointing at an empty
# folder, and fails when anything is left in that folder afterwards.
#   cmake -DFUZZ=<target> -DCORPUS=<folder> -DTEMP=<folder> -P leaves_no_files.cmake
file(REMOVE_RECURSE "${TEMP}")
file(MAKE_DIRECTORY "${TEMP}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${TEMP}" "${FUZZ}" --runs=50 "${CORPUS}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZ} failed: ${result}")
endif()
file(GLOB left RELATIVE "${TEMP}" "${TEMP}/*")
file(REMOVE_RECURSE "${TEMP}")
if(left)
  message(FATAL_ERROR "${FUZZ} left behind in the temporary folder: ${left}")
endif()
