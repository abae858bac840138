# Races played against the real game from the newcomer's built vape (the duel's set-up folder): a won
# sprint with its result card, its level-up and the new best time; a restart over that folder that
# finds the best time kept and loses a race with "Game Over" and the best time as it stood; and a race
# left in flight that pays nothing. Screenshots go to the build folder under race/.

# The set-up folder and the function that plays over a copy of it come from duel.cmake.
foreach(name race_win race_leave)
  puffworks_play_from_duel_base(${name})
endforeach()

# The won race pays out and comes home: nothing in it is worth a warning or an error.
add_test(NAME puffworks_race_win_log_clean
  COMMAND sh -c "! grep -E '^(WARNING|ERROR): ' \"$1\"" sh ${CMAKE_BINARY_DIR}/race_win-data/puffworks.log)
set_tests_properties(puffworks_race_win_log_clean PROPERTIES FIXTURES_REQUIRED puffworks_race_win_played)

add_test(NAME puffworks_race_win_restart
  COMMAND puffworks --headless --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/race_win_restart.pw
          --data-dir ${CMAKE_BINARY_DIR}/race_win-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_race_win_restart PROPERTIES TIMEOUT 180 FIXTURES_REQUIRED puffworks_race_win_played)
