# The charger played against the real game, on the folder a won duel left behind (its battery is down
# one unit); a script's restart, where there is one, plays on the folder it left. Screenshots go to
# the build folder under charger/.

file(GLOB PUFFWORKS_CHARGER_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/charger_*.pw)
list(FILTER PUFFWORKS_CHARGER_SCRIPTS EXCLUDE REGEX "_restart\\.pw$")
foreach(script ${PUFFWORKS_CHARGER_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  set(data ${CMAKE_BINARY_DIR}/${name}-data)
  add_test(NAME puffworks_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(puffworks_${name}_clean PROPERTIES FIXTURES_SETUP puffworks_${name}_empty)
  add_test(NAME puffworks_${name}_copy
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/duel_win-data ${data})
  # After the won duel's restart, which also plays on that folder.
  set_tests_properties(puffworks_${name}_copy PROPERTIES DEPENDS puffworks_duel_win_restart
    FIXTURES_REQUIRED "puffworks_duel_win_played;puffworks_${name}_empty" FIXTURES_SETUP puffworks_${name}_data)
  add_test(NAME puffworks_${name}
    COMMAND puffworks --headless --skip-tutorial --seed 1 --consent-given --script ${script} --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_${name}_data
    FIXTURES_SETUP puffworks_${name}_played)
  # A script's restart plays on the folder it left behind.
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/scripts/${name}_restart.pw)
    add_test(NAME puffworks_${name}_restart
      COMMAND puffworks --headless --skip-tutorial --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}_restart.pw --data-dir ${data}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(puffworks_${name}_restart PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_${name}_played)
  endif()
endforeach()
