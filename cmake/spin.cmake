# Scripted play of the daily spin. Each script plays a fresh player; its screenshots stay in the build
# folder under spin/. A NAME_restart script is the next start on the folder NAME left behind.

puffworks_fresh_player_scripts(spin_)

foreach(name spin_free_and_ad spin_grant_once)
  set_tests_properties(puffworks_${name} PROPERTIES FIXTURES_SETUP puffworks_${name}_played)
  add_test(NAME puffworks_${name}_restart
    COMMAND puffworks --headless --skip-tutorial --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}_restart.pw
            --data-dir ${CMAKE_BINARY_DIR}/${name}-data
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name}_restart PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_${name}_played)
endforeach()
