# A newcomer's first session and the restart after it, played against the real game: the second run
# reuses the first one's data folder, so it only passes if everything the player did was saved.

set(PUFFWORKS_NEWCOMER_DATA ${CMAKE_BINARY_DIR}/newcomer-data)
add_test(NAME puffworks_newcomer_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUFFWORKS_NEWCOMER_DATA})
set_tests_properties(puffworks_newcomer_clean PROPERTIES FIXTURES_SETUP puffworks_newcomer_fresh)
add_test(NAME puffworks_newcomer_build
  COMMAND puffworks --headless --skip-tutorial --seed 1 --consent-given --script ${CMAKE_SOURCE_DIR}/tests/scripts/newcomer_build.pw
          --data-dir ${PUFFWORKS_NEWCOMER_DATA}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_newcomer_build PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED puffworks_newcomer_fresh FIXTURES_SETUP puffworks_newcomer_saved)
add_test(NAME puffworks_newcomer_restart
  COMMAND puffworks --headless --skip-tutorial --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/newcomer_restart.pw
          --data-dir ${PUFFWORKS_NEWCOMER_DATA}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_newcomer_restart PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_newcomer_saved)
