# The tutorial played against the real game with the tutorial on, as a newcomer meets it. The first
# run goes from the first start to a first working vape; the second reuses its folder, where the
# finished tutorial opens nothing until the settings page's reset starts it over. The resume pair
# quits halfway through building and comes back to the tip for the next part. Screenshots go to the
# build folder under tutorial/.

set(PUFFWORKS_TUTORIAL_DATA ${CMAKE_BINARY_DIR}/tutorial-data)
add_test(NAME puffworks_tutorial_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUFFWORKS_TUTORIAL_DATA})
set_tests_properties(puffworks_tutorial_clean PROPERTIES FIXTURES_SETUP puffworks_tutorial_fresh)
add_test(NAME puffworks_tutorial_first_vape
  COMMAND puffworks --headless --seed 1 --consent-given --script ${CMAKE_SOURCE_DIR}/tests/scripts/tutorial_first_vape.pw
          --data-dir ${PUFFWORKS_TUTORIAL_DATA}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_tutorial_first_vape PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED puffworks_tutorial_fresh FIXTURES_SETUP puffworks_tutorial_done)
add_test(NAME puffworks_tutorial_reset
  COMMAND puffworks --headless --seed 1 --consent-given --script ${CMAKE_SOURCE_DIR}/tests/scripts/tutorial_reset.pw
          --data-dir ${PUFFWORKS_TUTORIAL_DATA}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_tutorial_reset PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_tutorial_done)

set(PUFFWORKS_TUTORIAL_RESUME_DATA ${CMAKE_BINARY_DIR}/tutorial_resume-data)
add_test(NAME puffworks_tutorial_resume_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUFFWORKS_TUTORIAL_RESUME_DATA})
set_tests_properties(puffworks_tutorial_resume_clean PROPERTIES FIXTURES_SETUP puffworks_tutorial_resume_fresh)
foreach(step tutorial_resume tutorial_resume_restart)
  add_test(NAME puffworks_${step}
    COMMAND puffworks --headless --seed 1 --consent-given --script ${CMAKE_SOURCE_DIR}/tests/scripts/${step}.pw
            --data-dir ${PUFFWORKS_TUTORIAL_RESUME_DATA}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()
set_tests_properties(puffworks_tutorial_resume PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED puffworks_tutorial_resume_fresh FIXTURES_SETUP puffworks_tutorial_resume_quit)
set_tests_properties(puffworks_tutorial_resume_restart PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_tutorial_resume_quit)
