# Scripted play of the daily spin. Each script plays a fresh player; its screenshots stay in the build
# folder under spin/.

puffworks_fresh_player_scripts(spin_)

# The next start on the folder the free and ad spins left behind: their rewards and the free spin's
# date were saved.
set_tests_properties(puffworks_spin_free_and_ad PROPERTIES FIXTURES_SETUP puffworks_spin_free_and_ad_played)
add_test(NAME puffworks_spin_free_and_ad_restart
  COMMAND puffworks --headless --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/spin_free_and_ad_restart.pw
          --data-dir ${CMAKE_BINARY_DIR}/spin_free_and_ad-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_spin_free_and_ad_restart PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_spin_free_and_ad_played)
