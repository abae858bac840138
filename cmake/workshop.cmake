# Scripted play of the workshop, from the home screen on. Each script starts from a copy of the folder
# the won duel left behind (a built vape, coins and the level the RDA asks for, whose coil slot the
# workshop fills), taken once the duel's own restart has stopped writing to it; a NAME_restart script goes on from what NAME left behind. Screenshots go to the
# build folder under workshop/.
file(GLOB PUFFWORKS_WORKSHOP_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/workshop_*.pw)
list(FILTER PUFFWORKS_WORKSHOP_SCRIPTS EXCLUDE REGEX "_restart\\.pw$")
foreach(script ${PUFFWORKS_WORKSHOP_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  set(data ${CMAKE_BINARY_DIR}/${name}-data)
  add_test(NAME puffworks_${name}_copy
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/duel_win-data ${data})
  add_test(NAME puffworks_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(puffworks_${name}_clean PROPERTIES FIXTURES_SETUP puffworks_${name}_empty)
  set_tests_properties(puffworks_${name}_copy PROPERTIES
    FIXTURES_REQUIRED "puffworks_duel_win_restart_done;puffworks_${name}_empty" FIXTURES_SETUP puffworks_${name}_data)
  add_test(NAME puffworks_${name}
    COMMAND puffworks --headless --skip-tutorial --seed 1 --consent-given --script ${script} --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name} PROPERTIES TIMEOUT 120
    FIXTURES_REQUIRED puffworks_${name}_data FIXTURES_SETUP puffworks_${name}_played)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/scripts/${name}_restart.pw)
    add_test(NAME puffworks_${name}_restart
      COMMAND puffworks --headless --skip-tutorial --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}_restart.pw --data-dir ${data}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(puffworks_${name}_restart PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_${name}_played)
  endif()
endforeach()
