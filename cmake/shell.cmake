# Scripted play of the home screen's shell: page switches, the back key, the reset warning and the
# help view. Each script plays a fresh player; its screenshots stay in the build folder under shell/.

# Registers every tests/scripts/PREFIX*.pw as a test that plays a fresh player, but for the NAME_restart
# scripts, which play on what NAME left behind.
function(puffworks_fresh_player_scripts prefix)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/${prefix}*.pw)
  list(FILTER scripts EXCLUDE REGEX "_restart\\.pw$")
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    set(data ${CMAKE_BINARY_DIR}/${name}-data)
    add_test(NAME puffworks_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
    set_tests_properties(puffworks_${name}_clean PROPERTIES FIXTURES_SETUP puffworks_${name}_data)
    add_test(NAME puffworks_${name}
      COMMAND puffworks --headless --skip-tutorial --seed 1 --consent-given --script ${script} --data-dir ${data}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(puffworks_${name} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_${name}_data)
  endforeach()
endfunction()

puffworks_fresh_player_scripts(shell_)
