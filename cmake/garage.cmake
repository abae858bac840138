# Scripted play of the garage's item moves. The Insert pair plays a fresh player and the restart
# after it, which only passes if the save holds every item once. The tank swap starts from a copy of
# the folder the won duel left behind (a built vape, coins and the level the RDA asks for), once the
# duel's own restart has stopped writing to it.
# Screenshots go to the build folder under garage/.

# Plays tests/scripts/NAME.pw headless on the data folder DATA once the fixture REQUIRED is ready;
# sets up the fixture puffworks_NAME_played.
function(puffworks_garage_script name data required)
  add_test(NAME puffworks_${name}
    COMMAND puffworks --headless --skip-tutorial --seed 1 --consent-given --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}.pw --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name} PROPERTIES TIMEOUT 120
    FIXTURES_REQUIRED "${required}" FIXTURES_SETUP puffworks_${name}_played)
endfunction()

foreach(name garage_insert garage_tank_swap)
  add_test(NAME puffworks_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/${name}-data)
  set_tests_properties(puffworks_${name}_clean PROPERTIES FIXTURES_SETUP puffworks_${name}_empty)
endforeach()

puffworks_garage_script(garage_insert ${CMAKE_BINARY_DIR}/garage_insert-data puffworks_garage_insert_empty)
puffworks_garage_script(garage_insert_restart ${CMAKE_BINARY_DIR}/garage_insert-data puffworks_garage_insert_played)

add_test(NAME puffworks_garage_tank_swap_copy
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/duel_win-data ${CMAKE_BINARY_DIR}/garage_tank_swap-data)
set_tests_properties(puffworks_garage_tank_swap_copy PROPERTIES
  FIXTURES_REQUIRED "puffworks_duel_win_restart_done;puffworks_garage_tank_swap_empty" FIXTURES_SETUP puffworks_garage_tank_swap_data)
puffworks_garage_script(garage_tank_swap ${CMAKE_BINARY_DIR}/garage_tank_swap-data puffworks_garage_tank_swap_data)
