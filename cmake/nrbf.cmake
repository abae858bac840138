# The save codec's peer (Mono's binary formatter), its interop tests, the save inspector, and the
# decoder's fuzz target.

find_program(PUFFWORKS_MCS mcs)
find_program(PUFFWORKS_MONO mono)
if(NOT PUFFWORKS_MCS OR NOT PUFFWORKS_MONO)
  message(FATAL_ERROR
    "The save codec is tested against Mono's BinaryFormatter, but mcs or mono was not found. "
    "Install them with: apt-get install mono-mcs mono-runtime (scripts/setup.sh does this).")
endif()

# The assembly must be named PuffworksSave: that name is recorded in every save.
set(PUFFWORKS_SAVE_FIXTURE ${CMAKE_BINARY_DIR}/tests/mono/PuffworksSave.exe)
set(PUFFWORKS_SAVE_FIXTURE_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/mono/SaveClasses.cs
  ${CMAKE_SOURCE_DIR}/tests/mono/SaveFixture.cs)
add_custom_command(
  OUTPUT ${PUFFWORKS_SAVE_FIXTURE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests/mono
  COMMAND ${PUFFWORKS_MCS} -nologo -warnaserror+ -out:${PUFFWORKS_SAVE_FIXTURE} ${PUFFWORKS_SAVE_FIXTURE_SOURCES}
  DEPENDS ${PUFFWORKS_SAVE_FIXTURE_SOURCES}
  COMMENT "Compiling the Mono save peer"
  VERBATIM)
add_custom_target(puffworks_save_fixture ALL DEPENDS ${PUFFWORKS_SAVE_FIXTURE})
add_dependencies(puffworks_tests puffworks_save_fixture)
target_compile_definitions(puffworks_tests PRIVATE
  PUFFWORKS_MONO="${PUFFWORKS_MONO}" PUFFWORKS_SAVE_FIXTURE="${PUFFWORKS_SAVE_FIXTURE}")

add_executable(puffworks-save app/puffworks-save.cpp)
target_link_libraries(puffworks-save PRIVATE puffworks_game nlohmann_json::nlohmann_json)

set(PUFFWORKS_SAVE_FILES ${CMAKE_SOURCE_DIR}/tests/mono/fixtures)
function(puffworks_save_cli_test name expect_exit pattern)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:puffworks-save> "-DARGS=${ARGN}"
            -DEXPECT_EXIT=${expect_exit} "-DPATTERN=${pattern}"
            -P ${CMAKE_SOURCE_DIR}/tests/mono/ExpectOutput.cmake)
endfunction()
puffworks_save_cli_test(puffworks_save.check_good 0 "can be loaded.*SaveData_v2, version 2"
  check ${PUFFWORKS_SAVE_FILES}/save_v2.bin)
puffworks_save_cli_test(puffworks_save.check_v1 0 "can be loaded.*SaveData_v1, version 1"
  check ${PUFFWORKS_SAVE_FILES}/save_v1.bin)
puffworks_save_cli_test(puffworks_save.check_truncated 1 "cannot be loaded.*offset 0x"
  check ${PUFFWORKS_SAVE_FILES}/save_v2_truncated.bin)
puffworks_save_cli_test(puffworks_save.check_corrupted 1 "corrupted"
  check ${PUFFWORKS_SAVE_FILES}/save_v2_unsuccessful.bin)
puffworks_save_cli_test(puffworks_save.check_missing 1 "cannot read"
  check ${PUFFWORKS_SAVE_FILES}/no_such_file.bin)
puffworks_save_cli_test(puffworks_save.dump 0 "\"class\": \"SaveData_v2\".*\"player_vapes\": \\[.*\"floatArray_1\": \\[ *\n *1.0"
  dump ${PUFFWORKS_SAVE_FILES}/save_v2.bin)
puffworks_save_cli_test(puffworks_save.dump_bad 1 "cannot be loaded"
  dump ${PUFFWORKS_SAVE_FILES}/save_v2_truncated.bin)

# Saves crafted to make the decoder slow, written at test time rather than kept in the tree. A
# decode that grows faster than the file does takes many seconds on them; a sound one, a tenth of
# a second (about one with the sanitizers).
add_executable(puffworks_crafted_saves tests/persistence/CraftedSaveWriter.cc)
target_link_libraries(puffworks_crafted_saves PRIVATE puffworks_game)
target_include_directories(puffworks_crafted_saves PRIVATE ${CMAKE_SOURCE_DIR}/tests)
set(PUFFWORKS_CRAFTED_SAVES ${CMAKE_BINARY_DIR}/tests/crafted)
add_test(NAME puffworks_save.crafted_write COMMAND puffworks_crafted_saves ${PUFFWORKS_CRAFTED_SAVES})
set_tests_properties(puffworks_save.crafted_write PROPERTIES FIXTURES_SETUP puffworks_crafted_saves)
# The sanitizers make every decode several times slower, and a quadratic one slower still.
if(PUFFWORKS_SANITIZE)
  set(PUFFWORKS_CRAFTED_TIMEOUT 20)
else()
  set(PUFFWORKS_CRAFTED_TIMEOUT 5)
endif()
function(puffworks_save_crafted_test name expect_exit pattern file)
  puffworks_save_cli_test(${name} ${expect_exit} "${pattern}" check ${PUFFWORKS_CRAFTED_SAVES}/${file})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${PUFFWORKS_CRAFTED_TIMEOUT} FIXTURES_REQUIRED puffworks_crafted_saves)
endfunction()
puffworks_save_crafted_test(puffworks_save.check_colliding_ids 0 "can be loaded.*SaveData_v2" CollidingIds.bin)
puffworks_save_crafted_test(puffworks_save.check_colliding_library_and_class_ids 1
  "cannot be loaded: the root object is C, not a SaveData" CollidingLibraryAndClassIds.bin)
puffworks_save_crafted_test(puffworks_save.check_trailing_bytes 0
  "warning: offset 0x[0-9a-f]+: 37 bytes follow the MessageEnd record.*can be loaded" TrailingBytes.bin)

puffworks_save_cli_test(puffworks_save.help 0 "Usage: puffworks-save" --help)
puffworks_save_cli_test(puffworks_save.no_arguments 2 "Usage: puffworks-save")

if(TARGET puffworks_bench)
  target_include_directories(puffworks_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()

option(PUFFWORKS_FUZZ "Build the save decoder's libFuzzer target (clang only)" OFF)
if(PUFFWORKS_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(puffworks_save_fuzz tests/persistence/SaveRecordFuzz.cc)
    target_link_libraries(puffworks_save_fuzz PRIVATE puffworks_game)
    target_compile_options(puffworks_save_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(puffworks_save_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    # The decoder lives in the libraries, so they get the fuzzer's coverage and the sanitizers as
    # well: without them the fuzzer runs blind and misses what it breaks.
    foreach(library puffworks_platform puffworks_game)
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
      target_link_options(${library} INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
    endforeach()
    # A bounded run from the crafted saves and the fixtures, in which an input that takes longer
    # than a few seconds fails like one that crashes:
    #   cmake --build build --target puffworks_save_fuzz_run
    set(PUFFWORKS_FUZZ_CORPUS ${CMAKE_BINARY_DIR}/fuzz/corpus)
    add_custom_target(puffworks_save_fuzz_run
      COMMAND puffworks_crafted_saves ${PUFFWORKS_FUZZ_CORPUS}
      COMMAND puffworks_save_fuzz -timeout=10 -max_len=4194304 -rss_limit_mb=4096 -max_total_time=120
              -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/
              ${PUFFWORKS_FUZZ_CORPUS} ${CMAKE_SOURCE_DIR}/tests/mono/fixtures
      DEPENDS puffworks_save_fuzz puffworks_crafted_saves
      USES_TERMINAL
      VERBATIM)
  else()
    message(STATUS "PUFFWORKS_FUZZ needs clang; the fuzz target is skipped with ${CMAKE_CXX_COMPILER_ID}")
  endif()
endif()
