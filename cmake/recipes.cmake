# Scripted play of the collections page on a saved game written by the save codec's peer (Mono's
# binary formatter, set up in nrbf.cmake) from tests/fixtures/collections_complete.txt: a player at
# level 3 who holds Meadow Walk with all of its pieces and River Bank with one of its three. The claim
# script claims Meadow Walk once; its restart finds it claimed and its reward paid once. Screenshots go
# to the build folder under collections/.

set(PUFFWORKS_COLLECTIONS_DATA ${CMAKE_BINARY_DIR}/collections_claim-data)
add_test(NAME puffworks_collections_save
  COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && \"$2\" \"$3\" write \"$4\" \"$1/save_1\""
          sh ${PUFFWORKS_COLLECTIONS_DATA} ${PUFFWORKS_MONO} ${PUFFWORKS_SAVE_FIXTURE}
          ${CMAKE_SOURCE_DIR}/tests/fixtures/collections_complete.txt)
set_tests_properties(puffworks_collections_save PROPERTIES FIXTURES_SETUP puffworks_collections_saved)

add_test(NAME puffworks_collections_claim
  COMMAND puffworks --headless --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/collections_claim.pw
          --data-dir ${PUFFWORKS_COLLECTIONS_DATA}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_collections_claim PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED puffworks_collections_saved FIXTURES_SETUP puffworks_collections_claimed)

add_test(NAME puffworks_collections_claim_restart
  COMMAND puffworks --headless --seed 1 --script ${CMAKE_SOURCE_DIR}/tests/scripts/collections_claim_restart.pw
          --data-dir ${PUFFWORKS_COLLECTIONS_DATA}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_collections_claim_restart PROPERTIES TIMEOUT 120
  FIXTURES_REQUIRED puffworks_collections_claimed)
