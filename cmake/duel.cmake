# Duels played against the real game. A setup script plays a newcomer's first purchases and builds
# the vape; each duel then starts from a copy of that data folder: a lost one with the verdict's
# timeline, a won one with its reward and level-up chain, a cough, and a focus loss mid-pour. The
# restarts after the loss and the win reuse their folders: the vape is ready for the next duel and
# the win's reward and levels were kept once. Screenshots go to the build folder under duel/.

set(PUFFWORKS_DUEL_BASE ${CMAKE_BINARY_DIR}/duel-base-data)
add_test(NAME puffworks_duel_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUFFWORKS_DUEL_BASE})
set_tests_properties(puffworks_duel_clean PROPERTIES FIXTURES_SETUP puffworks_duel_fresh)
add_test(NAME puffworks_duel_setup
  COMMAND puffworks --headless --skip-tutorial --seed 1 --consent-given --script ${CMAKE_SOURCE_DIR}/tests/scripts/duel_setup.pw
          --data-dir ${PUFFWORKS_DUEL_BASE}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_duel_setup PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED puffworks_duel_fresh FIXTURES_SETUP puffworks_duel_base)

# Plays tests/scripts/NAME.pw over a fresh copy of the set-up folder, in NAME-data; the fixture
# puffworks_NAME_played is set up for what reuses that folder.
function(puffworks_play_from_duel_base name)
  set(data ${CMAKE_BINARY_DIR}/${name}-data)
  add_test(NAME puffworks_${name}_copy
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PUFFWORKS_DUEL_BASE} ${data})
  add_test(NAME puffworks_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(puffworks_${name}_clean PROPERTIES FIXTURES_SETUP puffworks_${name}_empty)
  set_tests_properties(puffworks_${name}_copy PROPERTIES
    FIXTURES_REQUIRED "puffworks_duel_base;puffworks_${name}_empty" FIXTURES_SETUP puffworks_${name}_data)
  add_test(NAME puffworks_${name}
    COMMAND puffworks --headless --skip-tutorial --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}.pw --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name} PROPERTIES TIMEOUT 180
    FIXTURES_REQUIRED puffworks_${name}_data FIXTURES_SETUP puffworks_${name}_played)
endfunction()

foreach(name duel_loss duel_win duel_cough duel_focus duel_back)
  puffworks_play_from_duel_base(${name})
endforeach()

# The won duel runs its level-ups and comes home: nothing in it is worth a warning or an error.
add_test(NAME puffworks_duel_win_log_clean
  COMMAND sh -c "! grep -E '^(WARNING|ERROR): ' \"$1\"" sh ${CMAKE_BINARY_DIR}/duel_win-data/puffworks.log)
set_tests_properties(puffworks_duel_win_log_clean PROPERTIES FIXTURES_REQUIRED puffworks_duel_win_played)

# Each restart reuses the folder its duel left behind.
foreach(outcome loss win)
  set(script duel_${outcome}_restart)
  add_test(NAME puffworks_${script}
    COMMAND puffworks --headless --skip-tutorial --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/${script}.pw
            --data-dir ${CMAKE_BINARY_DIR}/duel_${outcome}-data
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${script} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_duel_${outcome}_played
    FIXTURES_SETUP puffworks_${script}_done)
endforeach()
