# Scripted play of the cloud saves from the settings page. Each script plays a fresh player; its
# screenshots stay in the build folder under cloudsave/. The failing loads start with a cloud area
# that already holds a damaged save and a file that is no save.

set(PUFFWORKS_CLOUDSAVE_FIXTURES ${CMAKE_SOURCE_DIR}/tests/mono/fixtures)
foreach(name cloudsave_slots cloudsave_roundtrip cloudsave_fails)
  set(data ${CMAKE_BINARY_DIR}/${name}-data)
  add_test(NAME puffworks_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(puffworks_${name}_clean PROPERTIES FIXTURES_SETUP puffworks_${name}_clean)
  add_test(NAME puffworks_${name}
    COMMAND puffworks --headless --skip-tutorial --seed 1 --consent-given --script ${CMAKE_SOURCE_DIR}/tests/scripts/${name}.pw --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_${name} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_${name}_clean)
endforeach()

foreach(game damaged:save_v2_truncated.bin foreign:save_v2.txt)
  string(REPLACE ":" ";" game ${game})
  list(GET game 0 name)
  list(GET game 1 source)
  add_test(NAME puffworks_cloudsave_fails_${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${PUFFWORKS_CLOUDSAVE_FIXTURES}/${source}
            ${CMAKE_BINARY_DIR}/cloudsave_fails-data/cloud/${name}.save)
  set_tests_properties(puffworks_cloudsave_fails_${name} PROPERTIES
    FIXTURES_REQUIRED puffworks_cloudsave_fails_clean FIXTURES_SETUP puffworks_cloudsave_fails_cloud)
endforeach()
set_property(TEST puffworks_cloudsave_fails APPEND PROPERTY FIXTURES_REQUIRED puffworks_cloudsave_fails_cloud)
