# Shared build settings and helpers for every folder.

add_library(zrn_options INTERFACE)
target_compile_options(zrn_options INTERFACE -Wall -Wextra)
# The match must come out bit for bit the same in every build (the network
# match runs in lockstep on two programs that may have been built apart):
# no fused multiply-add on a target that has one (both GCC and Clang fuse by
# default there, each where its own optimiser chooses).
target_compile_options(zrn_options INTERFACE -ffp-contract=off)
target_include_directories(zrn_options INTERFACE ${PROJECT_SOURCE_DIR})
if(ZRN_WERROR)
  target_compile_options(zrn_options INTERFACE -Werror)
endif()
# lld links the large sanitizer builds of the test programs in about half
# the time of the default linker; every build links them again.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZRN_HAVE_LLD)
if(ZRN_HAVE_LLD)
  target_link_options(zrn_options INTERFACE -fuse-ld=lld)
endif()
# Each test program carries the debug information of every library it links;
# compressed, a sanitizer build of the tree takes a third of the disk.
check_linker_flag(CXX "LINKER:--compress-debug-sections=zlib" ZRN_HAVE_COMPRESSED_DEBUG)
if(ZRN_HAVE_COMPRESSED_DEBUG)
  target_link_options(zrn_options INTERFACE "LINKER:--compress-debug-sections=zlib")
endif()
if(ZRN_FUZZ)
  # Coverage for every library the fuzz targets link, not only the targets.
  # Every sanitizer finding ends the run, so libFuzzer saves the input as a
  # crash: recoverable undefined behaviour would only be printed.
  set(ZRN_SAN_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(zrn_options INTERFACE ${ZRN_SAN_FLAGS})
  target_link_options(zrn_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(ZRN_SANITIZE)
  set(ZRN_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The game's code (its libraries, the program, the plug-ins, the tools and
  # the fuzz targets) is instrumented; the test programs' own sources are
  # not (ZRN_TEST_CODE): they drive the instrumented code and link the
  # sanitizers' run-time, and uninstrumented they compile in about half the
  # time. Nothing of the game may change with the test's compile options:
  # the game's headers keep every sanitizer-dependent choice in the library.
  set(instrumented $<NOT:$<BOOL:$<TARGET_PROPERTY:ZRN_TEST_CODE>>>)
  target_compile_options(zrn_options INTERFACE $<${instrumented}:-fsanitize=address$<COMMA>undefined>
                         -fno-omit-frame-pointer $<${instrumented}:-fno-sanitize-recover=undefined>)
  target_link_options(zrn_options INTERFACE ${ZRN_SAN_FLAGS})
endif()

# The project's libraries are static, so the game and its tools are single
# programs; the check build makes them shared instead (ZRN_SHARED_LIBS):
# its two hundred test programs then link only their own objects, which
# takes a fraction of the time and the disk. Three libraries stay static in
# every build because each module must carry its own copy of them: the C
# runtime state (zrn_crt) and the plug-ins' support and event libraries.
if(ZRN_SHARED_LIBS)
  set(ZRN_LIBRARY_KIND SHARED)
else()
  set(ZRN_LIBRARY_KIND STATIC)
endif()

# zrn_folder_library(<folder> [sources...] [DEPS libs...])
# One library per source folder, named zrn_<folder> (ZRN_LIBRARY_KIND); a
# folder without sources yet is an interface library so dependents can
# already name it.
function(zrn_folder_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(name zrn_${folder})
  if(ARG_UNPARSED_ARGUMENTS)
    add_library(${name} ${ZRN_LIBRARY_KIND} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PUBLIC zrn_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE zrn_options ${ARG_DEPS})
  endif()
endfunction()

# No test of the project leaves the loopback interface: every test that a
# folder adds with add_test runs with ZRN_NET_LOOPBACK_ONLY=1 (the socket
# layer then binds "any address" to 127.0.0.1, refuses other networks and
# sends no DNS query), whatever ENVIRONMENT the folder gives it. The
# GoogleTest suites get it through zrn_add_test below.
function(add_test)
  _add_test(${ARGV})
  if(ARGV0 STREQUAL "NAME")
    set(test_name ${ARGV1})
  else()
    set(test_name ${ARGV0})
  endif()
  set_property(TEST ${test_name} APPEND PROPERTY ENVIRONMENT_MODIFICATION "ZRN_NET_LOOPBACK_ONLY=set:1")
endfunction()

# zrn_add_test(<name> LABEL <label> SOURCES ... LIBS ...)
# A GoogleTest program. CTest runs it one process per suite, <name>.<Suite>
# (cmake/ZrnTestSuites.cmake lists the suites when the tests run), in the
# build folder, with ZRN_TEST_DATA naming tests/data.
# zrn_label_programs(<label> <targets>...)
# zrn_tests_<label> builds every test program of a label and what its tests
# read, so one label's tests can be built alone (scripts/test.sh builds the
# network and plug-in tests in a Release build this way).
function(zrn_label_programs label)
  if(NOT TARGET zrn_tests_${label})
    add_custom_target(zrn_tests_${label})
  endif()
  add_dependencies(zrn_tests_${label} ${ARGN})
endfunction()

function(zrn_add_test name)
  if(NOT ZRN_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GOLDEN" "LABEL" "SOURCES;LIBS;GAME" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES ZRN_TEST_CODE ON)
  zrn_label_programs(${ARG_LABEL} ${name})
  target_link_libraries(${name} PRIVATE zrn_options ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  _zrn_test_compile_once(${name} ${ARG_SOURCES})
  # A test program loaded at a fixed address needs no dynamic relocations
  # for the sanitizers' instrumented globals: a third smaller on disk.
  if(ZRN_SANITIZE)
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  # GAME <targets>: the test reads the built game folder (ZRN_GAME_DIR) that
  # those targets write. GOLDEN: its golden pictures are the folder's golden/.
  if(ARG_GAME)
    zrn_test_paths(${name} ZRN_GAME_DIR "${ZRN_GAME_DIR}")
    add_dependencies(${name} ${ARG_GAME})
  endif()
  if(ARG_GOLDEN)
    zrn_test_paths(${name} ZRN_GOLDEN_DIR "${CMAKE_CURRENT_SOURCE_DIR}/golden")
  endif()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT "\
set(ZRN_EXE [==[$<TARGET_FILE:${name}>]==])
set(ZRN_CTEST_FILE [==[${ctest_file}]==])
if(EXISTS \"\${ZRN_EXE}\")
  if(NOT EXISTS \"\${ZRN_CTEST_FILE}\" OR \"\${ZRN_EXE}\" IS_NEWER_THAN \"\${ZRN_CTEST_FILE}\"
     OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${ZRN_CTEST_FILE}\"
     OR [==[${PROJECT_SOURCE_DIR}/cmake/ZrnTestSuites.cmake]==] IS_NEWER_THAN \"\${ZRN_CTEST_FILE}\")
    set(ZRN_NAME [==[${name}]==])
    set(ZRN_LABEL [==[${ARG_LABEL}]==])
    set(ZRN_WORKDIR [==[${CMAKE_BINARY_DIR}]==])
    set(ZRN_ENV [==[ZRN_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;ZRN_NET_LOOPBACK_ONLY=1]==])
    set(ZRN_SPLIT [==[$<TARGET_PROPERTY:${name},ZRN_TEST_SPLIT>]==])
    set(ZRN_SOAK [==[$<TARGET_PROPERTY:${name},ZRN_TEST_SOAK>]==])
    set(ZRN_TIMEOUT [==[$<TARGET_PROPERTY:${name},ZRN_TEST_TIMEOUT>]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/ZrnTestSuites.cmake]==])
  endif()
  include(\"\${ZRN_CTEST_FILE}\")
else()
  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Most of what a test source costs to compile is what every test source
# shares: GoogleTest's header and the templates its assertions instantiate.
# The header is compiled once, into a precompiled header that every test
# program reuses (zrn_test_pch), and a program's sources compile together
# in batches of eight (a unity build), so what they share is compiled once
# per batch. ZRN_TEST_BATCHES=OFF compiles every source on its own.
option(ZRN_TEST_BATCHES "Compile each test program's sources in batches, with a shared precompiled header" ON)
# Test sources that compile on their own: those that use the system's
# sockets (their declarations clash with the game's own socket layer) and
# those whose file-local helpers share a name with another source's of the
# same program.
set(ZRN_TEST_ALONE
  free_port.cpp raw_http_server.cpp raw_lobby_client.cpp
  test_captain_rules.cpp test_changetd_rules.cpp test_chousa_rules.cpp test_christmas_trip.cpp
  test_convert.cpp test_culture_valentine.cpp test_gen_staff.cpp test_guide_info.cpp
  test_jinzai_rules.cpp test_katei_rules.cpp test_manager_comment.cpp test_message_window.cpp
  test_net_dialogs.cpp test_new_year_ball_games.cpp test_packed.cpp test_pitch_selection.cpp
  test_portrait.cpp test_rensyu_rules.cpp test_scaled.cpp test_school_pictures.cpp
  test_team_guide.cpp test_walk_canteen.cpp test_walk_girls.cpp test_walk_teachers.cpp
  test_winsock_start.cpp)
# ccache, when it hashes a source by preprocessing it, needs a precompiled
# header's name kept in the preprocessed text (GCC's -fpch-preprocess), both
# where the header is made and where it is used.
function(_zrn_pch_under_ccache target)
  if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()
# Programs whose compile line differs from the others' (a library's own
# definitions), so the shared header cannot serve them.
set(ZRN_TEST_OWN_HEADER platform_sound_start_tests)
function(_zrn_test_compile_once name)
  if(NOT ZRN_TEST_BATCHES OR name IN_LIST ZRN_TEST_OWN_HEADER)
    return()
  endif()
  foreach(source ${ARGN})
    get_filename_component(file ${source} NAME)
    if(file IN_LIST ZRN_TEST_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(NOT TARGET zrn_test_pch)
    add_library(zrn_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/test_pch.cpp)
    set_target_properties(zrn_test_pch PROPERTIES ZRN_TEST_CODE ON)
    target_link_libraries(zrn_test_pch PRIVATE zrn_options GTest::gtest)
    # Compiled as the test programs' sources are (position-independent
    # executable code), or the compiler will not use the header.
    set_target_properties(zrn_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(zrn_test_pch PRIVATE -fPIE)
    target_precompile_headers(zrn_test_pch PRIVATE <gtest/gtest.h> ${PROJECT_SOURCE_DIR}/tests/build_paths.h)
    _zrn_pch_under_ccache(zrn_test_pch)
  endif()
  target_precompile_headers(${name} REUSE_FROM zrn_test_pch)
  _zrn_pch_under_ccache(${name})
  set_target_properties(${name} PROPERTIES ZRN_TEST_PCH ON)
  zrn_unity_batches(${name} 8)
  # GCC 12 at -O2/-O3 reports copies inside std::string that cannot happen
  # (-Warray-bounds, -Wstringop-overflow and -overread on the inlined
  # small-string buffer) wherever a batch puts enough of a test's string
  # building in one function; the game's own code is kept free of them
  # (docs/TESTING.md), the batched tests are spared.
  set(gcc12_optimised $<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<NOT:$<CONFIG:Debug>>>)
  target_compile_options(${name} PRIVATE $<${gcc12_optimised}:-Wno-array-bounds> $<${gcc12_optimised}:-Wno-stringop-overflow>
                         $<${gcc12_optimised}:-Wno-stringop-overread>)
endfunction()

# zrn_unity_batches(<target> <size>)
# The target's C++ sources compile together in batches of <size> (a unity
# build). The batch files are written at the end of the configuration, once
# every source of the target is known, into <target>_unity/ beside the
# target's other outputs: batch_<n>.cpp includes its sources by their path
# in the repository ("match/field/foo.cpp", found through the include
# directory that names the repository's root). A batch's text and the
# names its sources see for themselves are then the same in every checkout,
# and so is its compile line once ccache has made the root relative
# (CCACHE_BASEDIR): a clone in another folder hits the cache of an earlier
# one. A batch is rewritten only when its text changes, so configuring
# again recompiles nothing.
# A source stays on its own when SKIP_UNITY_BUILD_INCLUSION marks it, when
# it has compile settings of its own, or when the build writes it (the
# test programs' path files hold this checkout's absolute paths).
function(zrn_unity_batches target size)
  set_property(TARGET ${target} PROPERTY ZRN_UNITY_BATCH_SIZE ${size})
  set_property(GLOBAL APPEND PROPERTY ZRN_UNITY_TARGETS ${target})
endfunction()

function(_zrn_unity_in_batch out target path)
  set(${out} OFF PARENT_SCOPE)
  if(NOT path MATCHES "\\.(cpp|cc|cxx)$")
    return()
  endif()
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE in_tree)
  cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE in_build)
  if(NOT in_tree OR in_build)
    return()
  endif()
  foreach(property SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED COMPILE_OPTIONS
                   COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
    if(value AND NOT value STREQUAL "NOTFOUND")
      return()
    endif()
  endforeach()
  set(${out} ON PARENT_SCOPE)
endfunction()

function(_zrn_unity_write target)
  get_target_property(size ${target} ZRN_UNITY_BATCH_SIZE)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  set(kept)
  set(batched)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      list(APPEND kept "${source}")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    _zrn_unity_in_batch(in_batch ${target} "${path}")
    if(in_batch)
      list(APPEND batched "${path}")
    else()
      list(APPEND kept "${source}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES batched)
  set(batch_dir ${binary_dir}/${target}_unity)
  set(header "// Generated: sources of ${target} compiled together.\n")
  set(count 0)
  set(content "${header}")
  set(in_batch 0)
  foreach(path IN LISTS batched)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL size)
      file(CONFIGURE OUTPUT ${batch_dir}/batch_${count}.cpp CONTENT "${content}" @ONLY)
      list(APPEND kept ${batch_dir}/batch_${count}.cpp)
      math(EXPR count "${count} + 1")
      set(content "${header}")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    file(CONFIGURE OUTPUT ${batch_dir}/batch_${count}.cpp CONTENT "${content}" @ONLY)
    list(APPEND kept ${batch_dir}/batch_${count}.cpp)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES "${kept}")
endfunction()

function(_zrn_unity_write_all)
  get_property(targets GLOBAL PROPERTY ZRN_UNITY_TARGETS)
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    _zrn_unity_write(${target})
  endforeach()
endfunction()
cmake_language(DEFER CALL _zrn_unity_write_all)

# zrn_test_paths(<name> <MACRO> <path> [<MACRO> <path>]...)
# Absolute paths of this checkout and build that a test program reads (the
# game folder, golden pictures, fixtures, tools), each as the macro MACRO
# naming a string. The strings live in one small generated source of the
# program, not in the compile line of every source: those sources then
# compile the same in any folder and a fresh clone hits the compiler cache.
# A path may be a generator expression ($<TARGET_FILE:tool>).
function(zrn_test_paths name)
  if(NOT TARGET ${name})
    return()
  endif()
  set(content "// Generated: the paths this test program reads.\n")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args macro path)
    string(TOLOWER "zrn_path_${macro}" symbol)
    string(APPEND content "extern const char ${symbol}[] = \"${path}\";\n")
    target_compile_definitions(${name} PRIVATE ${macro}=${symbol})
  endwhile()
  get_property(count TARGET ${name} PROPERTY ZRN_TEST_PATH_FILES)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(TARGET ${name} PROPERTY ZRN_TEST_PATH_FILES ${count})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_paths${count}.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${content}")
  target_sources(${name} PRIVATE ${source})
  # Every source sees the declarations (tests/build_paths.h; the test
  # programs' precompiled header holds them already).
  get_target_property(has_pch ${name} ZRN_TEST_PCH)
  if(count EQUAL 1 AND NOT has_pch)
    target_compile_options(${name} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/build_paths.h")
  endif()
endfunction()

# zrn_test_split(<name> <Suite>...)
# Suites too long for one process: CTest runs each of their cases on its
# own, <name>.<Suite>.<Case>, so that `ctest -j` stays balanced.
function(zrn_test_split name)
  if(TARGET ${name})
    set_property(TARGET ${name} APPEND PROPERTY ZRN_TEST_SPLIT ${ARGN})
  endif()
endfunction()

# zrn_test_timeout(<name> <seconds>)
# A limit for every suite (and split case) of the program; soaks keep theirs.
function(zrn_test_timeout name seconds)
  if(TARGET ${name})
    set_property(TARGET ${name} PROPERTY ZRN_TEST_TIMEOUT ${seconds})
  endif()
endfunction()

# zrn_test_soak(<name> <Suite.Case or Suite.*>...)
# Cases that run a small default number of seeds, days or frames and the
# full soak with ZRN_SOAK=1. The default run keeps them at the small number;
# each is also the test <name>.<Suite>.<Case>.soak with ZRN_SOAK=1 and the
# label "slow", which `ctest -L slow` runs.
function(zrn_test_soak name)
  if(TARGET ${name})
    set_property(TARGET ${name} APPEND PROPERTY ZRN_TEST_SOAK ${ARGN})
  endif()
endfunction()

# zrn_add_fuzz(<name> LABEL <label> SOURCES ... LIBS ... [RUNS n])
# With ZRN_FUZZ (clang) the target is a libFuzzer binary for long runs.
# Otherwise it links a small deterministic driver that feeds seed files and
# mutated inputs, and runs as an ordinary test with a fixed number of inputs.
function(zrn_add_fuzz name)
  cmake_parse_arguments(ARG "" "LABEL;RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  if(ZRN_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE zrn_options ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  elseif(ZRN_TESTS)
    # One driver object for every target.
    if(NOT TARGET zrn_fuzz_driver)
      add_library(zrn_fuzz_driver OBJECT ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_driver.cpp)
      target_link_libraries(zrn_fuzz_driver PRIVATE zrn_options)
    endif()
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:zrn_fuzz_driver>)
    target_link_libraries(${name} PRIVATE zrn_options ${ARG_LIBS})
    zrn_label_programs(${ARG_LABEL} ${name})
    add_test(NAME ${name} COMMAND ${name} --runs=${ARG_RUNS}
             ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL};fuzz")
  endif()
endfunction()

# zrn_add_bench(<name> SOURCES ... LIBS ...)
function(zrn_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zrn_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# zrn_plugin_side_code(<target>)
# Code that goes into the plug-ins: position-independent, hidden unless
# exported, and without unique symbols, which would pin a plug-in in memory
# after its dlclose.
function(zrn_plugin_side_code target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# zrn_add_plugin(<target> NUMBER <n> DIR <output folder> SOURCES ...)
# One event plug-in "hapNNN.pli": a MODULE library whose only exported
# symbols are pli_init, pli_check and pli_Kekka (plugin/plugin_abi.h). The C
# runtime support (rand) is linked in statically, so every plug-in keeps its
# own generator, and nothing in it may pin the library in memory (no unique
# symbols, no thread-locals): a freed plug-in is really unloaded and its
# next load starts afresh. The plug-ins' support library (plugin/support/,
# zrn_plugin_support) is linked in statically as well, ahead of the runtime
# support whose rand it draws from. Symbols it leaves undefined
# (MessageBoxA) come from the program that loads it (zrn_export_to_plugins).
function(zrn_add_plugin target)
  cmake_parse_arguments(ARG "" "NUMBER;DIR" "SOURCES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_compile_definitions(${target} PRIVATE HAP_NUMBER=${ARG_NUMBER} ZRN_PLUGIN_SIDE)
  zrn_plugin_side_code(${target})
  target_link_libraries(${target} PRIVATE zrn_options zrn_plugin_support zrn_crt)
  # The runtime libraries are named as needed even when an optimised
  # plug-in calls nothing in them (the compiler drops unused ones by
  # default, but not in a sanitizer build): the start files' weak reference
  # to __cxa_finalize, run at unload, then binds to the C library's
  # versioned symbol in every build type instead of staying a bare name.
  # The C library still comes after zrn_crt, whose rand stays the plug-in's own.
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  set(number ${ARG_NUMBER})
  string(LENGTH "${number}" len)
  while(len LESS 3)
    set(number "0${number}")
    string(LENGTH "${number}" len)
  endwhile()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME hap${number} PREFIX "" SUFFIX ".pli"
    LIBRARY_OUTPUT_DIRECTORY ${ARG_DIR})
endfunction()

# zrn_export_to_plugins(<executable>)
# The program's functions that plug-ins call (MessageBoxA) go into the
# executable's dynamic symbol table.
function(zrn_export_to_plugins target)
  target_link_options(${target} PRIVATE
    "LINKER:--dynamic-list=${PROJECT_SOURCE_DIR}/plugin/program_exports.list")
endfunction()

# zrn_lines(<target> <file.lines>...)
# Authored lines: each UTF-8 lines file beside the code is checked (strict
# CP932, every line fits its box, only %d, %s and %% as placeholders) and
# compiled into a header of CP932 strings, included as "<folder>/<file>.lines.h".
# A conversation set (<set>.tsv, checked against the shapes.tsv beside it)
# becomes ConvLine tables, included as "<folder>/<set>.tsv.h".
# A faulty line fails the build with its file and line.
function(zrn_lines target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(compiler ${PROJECT_SOURCE_DIR}/tools/lines/compile_lines.py)
  foreach(file ${ARGN})
    get_filename_component(source ${file} ABSOLUTE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    set(header ${PROJECT_BINARY_DIR}/lines/${relative}.h)
    get_filename_component(header_dir ${header} DIRECTORY)
    get_filename_component(source_dir ${source} DIRECTORY)
    set(extra)
    if(source MATCHES "\\.tsv$")
      set(extra ${source_dir}/shapes.tsv)
    endif()
    add_custom_command(
      OUTPUT ${header}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${header_dir}
      COMMAND Python3::Interpreter ${compiler} ${source} ${header}
      DEPENDS ${source} ${compiler} ${PROJECT_SOURCE_DIR}/tools/lines/conv_lines.py ${extra}
      COMMENT "Checking the lines of ${relative}"
      VERBATIM)
    target_sources(${target} PRIVATE ${header})
  endforeach()
  target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/lines)
endfunction()

# Nine in ten lines a game source compiles come from the standard library's
# headers. Those most sources include are compiled once, into a precompiled
# header that every library of the game reuses (zrn_code_pch); each source
# still includes what it uses, so ZRN_CODE_PCH=OFF builds the same code.
# Programs (position-independent executables) compile without it, and so
# do the libraries whose compile line defines what the standard headers
# read (the platform layer takes its feature macros from SDL's flags).
set(ZRN_CODE_OWN_HEADER zrn_platform)
# Optimised builds compile without it: there GCC 12 reports false
# array-bounds and string-overflow faults inside the standard headers when
# they come from the precompiled header, which -Werror turns into failures.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(zrn_code_pch_default ON)
else()
  set(zrn_code_pch_default OFF)
endif()
option(ZRN_CODE_PCH "Compile the game's libraries with a shared precompiled header of the standard library"
       ${zrn_code_pch_default})
macro(zrn_code_pch_begin)
  if(ZRN_CODE_PCH)
    add_library(zrn_code_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/code_pch.cpp)
    target_link_libraries(zrn_code_pch PRIVATE zrn_options)
    target_precompile_headers(zrn_code_pch PRIVATE
      <algorithm> <array> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
      <map> <memory> <new> <string> <string_view> <vector>)
    _zrn_pch_under_ccache(zrn_code_pch)
  endif()
endmacro()

# The library targets with C++ sources defined under the given folders.
function(_zrn_code_libraries out)
  set(dirs)
  foreach(folder IN LISTS ARGN)
    list(APPEND dirs ${PROJECT_SOURCE_DIR}/${folder})
  endforeach()
  set(found)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      if(sources)
        list(APPEND found ${target})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every library target defined under the given folders reuses the header.
function(zrn_code_pch_reuse)
  if(NOT ZRN_CODE_PCH)
    return()
  endif()
  _zrn_code_libraries(targets ${ARGN})
  foreach(target IN LISTS targets)
    if(target IN_LIST ZRN_CODE_OWN_HEADER)
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM zrn_code_pch)
    _zrn_pch_under_ccache(${target})
  endforeach()
endfunction()

# A game source spends most of its compile time on the headers of the game
# it includes (and the templates they instantiate), which its neighbours
# include too. With ZRN_UNITY the game's libraries compile their sources
# in batches (unity builds of ZRN_UNITY_BATCH sources), so each batch reads
# those headers once. A source whose file-local names would clash with a
# neighbour's in a batch compiles on its own (ZRN_CODE_ALONE).
# The static libraries that every module links for its own copy
# (zrn_crt, zrn_plugin_support, zrn_plugin_events) compile source by
# source: a plug-in takes only the objects it uses from them, and a batch
# would carry other events' code into it. On by default in Debug builds
# (the check build); an edited source recompiles its whole batch.
# ZRN_CODE_ALONE (cmake/ZrnCodeAlone.cmake) names the sources that compile
# on their own.
include(${CMAKE_CURRENT_LIST_DIR}/ZrnCodeAlone.cmake)
option(ZRN_UNITY "Compile the game's libraries in unity batches" ${zrn_code_pch_default})
set(ZRN_UNITY_BATCH 8 CACHE STRING "Sources in one unity batch of a game library (ZRN_UNITY)")
set(ZRN_UNITY_ALONE zrn_crt zrn_plugin_support zrn_plugin_events zrn_plugin_exports)
function(zrn_code_unity)
  if(NOT ZRN_UNITY)
    return()
  endif()
  _zrn_code_libraries(targets ${ARGN})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target IN_LIST ZRN_UNITY_ALONE OR type STREQUAL "MODULE_LIBRARY")
      continue()
    endif()
    zrn_unity_batches(${target} ${ZRN_UNITY_BATCH})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      if(relative IN_LIST ZRN_CODE_ALONE)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
