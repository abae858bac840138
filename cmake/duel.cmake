# Duels played against the real game. A setup script plays a newcomer's first purchases and builds
# the vape; each duel then starts from a copy of that data folder: a won duel with its reward and
# level-ups, a lost one, and a cough. The restart after the win reuses the win's folder, so it only
# passes if the reward and the level reached were saved. Screenshots go to the build folder under duel/.

set(PUFFWORKS_DUEL_BASE ${CMAKE_BINARY_DIR}/duel-base-data)
add_test(NAME puffworks_duel_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUFFWORKS_DUEL_BASE})
set_tests_properties(puffworks_duel_clean PROPERTIES FIXTURES_SETUP puffworks_duel_fresh)
add_test(NAME puffworks_duel_setup
  COMMAND puffworks --headless --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/duel_setup.pw
          --data-dir ${PUFFWORKS_DUEL_BASE}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_duel_setup PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED puffworks_duel_fresh FIXTURES_SETUP puffworks_duel_base)

