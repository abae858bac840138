# The privacy consent played against the real game, as a newcomer meets it (no --consent-given): one
# newcomer offline, whose data folder starts with settings that point the analytics service at a
# closed port and name two community pages (one of them not a web address), and one with the game's
# own analytics service. Each restart reuses its folder: the answer was kept and nothing is asked
# again. Screenshots go to the build folder under consent/.

foreach(name consent_offline consent_choices)
  set(data ${CMAKE_BINARY_DIR}/${name}-data)
  add_test(NAME puffworks_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(puffworks_${name}_clean PROPERTIES FIXTURES_SETUP puffworks_${name}_empty)
  set(ready puffworks_${name}_empty)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/scripts/${name})
    add_test(NAME puffworks_${name}_settings
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/tests/scripts/${name} ${data})
    set_tests_properties(puffworks_${name}_settings PROPERTIES
      FIXTURES_REQUIRED puffworks_${name}_empty FIXTURES_SETUP puffworks_${name}_settings)
    set(ready puffworks_${name}_settings)
  endif()
  add_test(NAME puffworks_${name}
    COMMAND puffworks --headless --skip-tutorial --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}.pw --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name} PROPERTIES TIMEOUT 120
    FIXTURES_REQUIRED ${ready} FIXTURES_SETUP puffworks_${name}_played)
  add_test(NAME puffworks_${name}_restart
    COMMAND puffworks --headless --skip-tutorial --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}_restart.pw --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name}_restart PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_${name}_played)
endforeach()
