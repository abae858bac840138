# Exploration flights played against the real game. The setup copies the duel's built vape and gives
# the player two recipes to collect for; each flight starts from its own copy of that folder, and a
# restart reuses the folder its flight left behind. Screenshots go to the build folder under explore/.

add_executable(puffworks_give_recipes tests/support/GiveRecipes.cc)
target_link_libraries(puffworks_give_recipes PRIVATE ${PUFFWORKS_GAME_LIBS})

set(PUFFWORKS_EXPLORE_BASE ${CMAKE_BINARY_DIR}/explore-base-data)
add_test(NAME puffworks_explore_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUFFWORKS_EXPLORE_BASE})
set_tests_properties(puffworks_explore_clean PROPERTIES FIXTURES_SETUP puffworks_explore_fresh)
add_test(NAME puffworks_explore_base_copy
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PUFFWORKS_DUEL_BASE} ${PUFFWORKS_EXPLORE_BASE})
set_tests_properties(puffworks_explore_base_copy PROPERTIES
  FIXTURES_REQUIRED "puffworks_duel_base;puffworks_explore_fresh" FIXTURES_SETUP puffworks_explore_copied)
add_test(NAME puffworks_explore_setup
  COMMAND puffworks_give_recipes ${PUFFWORKS_EXPLORE_BASE} meadow_walk river_bank)
set_tests_properties(puffworks_explore_setup PROPERTIES TIMEOUT 60
  FIXTURES_REQUIRED puffworks_explore_copied FIXTURES_SETUP puffworks_explore_base)

foreach(name explore_collect)
  set(data ${CMAKE_BINARY_DIR}/${name}-data)
  add_test(NAME puffworks_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(puffworks_${name}_clean PROPERTIES FIXTURES_SETUP puffworks_${name}_empty)
  add_test(NAME puffworks_${name}_copy
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PUFFWORKS_EXPLORE_BASE} ${data})
  set_tests_properties(puffworks_${name}_copy PROPERTIES
    FIXTURES_REQUIRED "puffworks_explore_base;puffworks_${name}_empty" FIXTURES_SETUP puffworks_${name}_data)
  add_test(NAME puffworks_${name}
    COMMAND puffworks --headless --seed 3 --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}.pw --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name} PROPERTIES TIMEOUT 180
    FIXTURES_REQUIRED puffworks_${name}_data FIXTURES_SETUP puffworks_${name}_played)
endforeach()

# The restart reuses the folder the flight left behind; after each run the save holds the collected
# dandelion once.
add_test(NAME puffworks_explore_collect_restart
  COMMAND puffworks --headless --seed 3 --script ${CMAKE_SOURCE_DIR}/tests/scripts/explore_collect_restart.pw
          --data-dir ${CMAKE_BINARY_DIR}/explore_collect-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_explore_collect_restart PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED puffworks_explore_collect_played FIXTURES_SETUP puffworks_explore_collect_restarted)
foreach(after played restarted)
  add_test(NAME puffworks_explore_collect_saved_${after}
    COMMAND sh -c "test \"$($1 dump \"$2\" | grep -c '\"key\": \"dandelion\"')\" = 1"
            sh $<TARGET_FILE:puffworks-save> ${CMAKE_BINARY_DIR}/explore_collect-data/save_1)
  set_tests_properties(puffworks_explore_collect_saved_${after} PROPERTIES FIXTURES_REQUIRED puffworks_explore_collect_${after})
endforeach()
set_tests_properties(puffworks_explore_collect_saved_played PROPERTIES FIXTURES_SETUP puffworks_explore_collect_checked)
set_tests_properties(puffworks_explore_collect_restart PROPERTIES FIXTURES_REQUIRED
  "puffworks_explore_collect_played;puffworks_explore_collect_checked")

# The flight plays, pays and comes home: nothing in it is worth a warning or an error.
add_test(NAME puffworks_explore_collect_log_clean
  COMMAND sh -c "! grep -E '^(WARNING|ERROR): ' \"$1\"" sh ${CMAKE_BINARY_DIR}/explore_collect-data/puffworks.log)
set_tests_properties(puffworks_explore_collect_log_clean PROPERTIES FIXTURES_REQUIRED puffworks_explore_collect_restarted)
