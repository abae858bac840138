# Exploration flights played against the real game, by the player the won duel left behind: level 3,
# whose level-ups granted the Meadow Walk and River Bank recipes. The flight starts from its own copy
# of that folder (taken once the duel's restart is done with it), and its restart reuses the folder
# the flight left behind; after each run the save holds the collected dandelion once. Screenshots go
# to the build folder under explore/.

set(PUFFWORKS_EXPLORE_DATA ${CMAKE_BINARY_DIR}/explore_collect-data)
add_test(NAME puffworks_explore_collect_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUFFWORKS_EXPLORE_DATA})
set_tests_properties(puffworks_explore_collect_clean PROPERTIES FIXTURES_SETUP puffworks_explore_collect_empty)
add_test(NAME puffworks_explore_collect_copy
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/duel_win-data ${PUFFWORKS_EXPLORE_DATA})
set_tests_properties(puffworks_explore_collect_copy PROPERTIES
  FIXTURES_REQUIRED "puffworks_duel_win_restart_done;puffworks_explore_collect_empty"
  FIXTURES_SETUP puffworks_explore_collect_data)

foreach(step collect collect_restart)
  add_test(NAME puffworks_explore_${step}
    COMMAND puffworks --headless --seed 3 --script ${CMAKE_SOURCE_DIR}/tests/scripts/explore_${step}.pw
            --data-dir ${PUFFWORKS_EXPLORE_DATA}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  add_test(NAME puffworks_explore_${step}_saved
    COMMAND sh -c "test \"$($1 dump \"$2\" | grep -c '\"key\": \"dandelion\"')\" = 1"
            sh $<TARGET_FILE:puffworks-save> ${PUFFWORKS_EXPLORE_DATA}/save_1)
  set_tests_properties(puffworks_explore_${step}_saved PROPERTIES FIXTURES_REQUIRED puffworks_explore_${step}_played
    FIXTURES_SETUP puffworks_explore_${step}_checked)
endforeach()
set_tests_properties(puffworks_explore_collect PROPERTIES TIMEOUT 180
  FIXTURES_REQUIRED puffworks_explore_collect_data FIXTURES_SETUP puffworks_explore_collect_played)
set_tests_properties(puffworks_explore_collect_restart PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED "puffworks_explore_collect_played;puffworks_explore_collect_checked"
  FIXTURES_SETUP puffworks_explore_collect_restart_played)

# The flight plays, pays and comes home: nothing in it is worth a warning or an error.
add_test(NAME puffworks_explore_collect_log_clean
  COMMAND sh -c "! grep -E '^(WARNING|ERROR): ' \"$1\"" sh ${PUFFWORKS_EXPLORE_DATA}/puffworks.log)
set_tests_properties(puffworks_explore_collect_log_clean PROPERTIES FIXTURES_REQUIRED puffworks_explore_collect_restart_checked)
