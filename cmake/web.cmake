# The desktop half of the browser build: the tool that rasterises the SVG art for it, which the
# browser build (web/CMakeLists.txt) runs while it packs its files.
add_executable(puffworks-art app/puffworks-art.cpp)
target_link_libraries(puffworks-art PRIVATE ${PUFFWORKS_GAME_LIBS})

# The game played by touch in headless Chromium against the browser build: a newcomer's first visits
# through the tutorial and a won duel, the page's saves on leaving, and the other screens' scripts;
# the pictures go to web/ in the build folder. The browser files are compiled once, by their own
# test, so the sanitizer build leaves both to the optimised one.
if(NOT PUFFWORKS_SANITIZE)
  add_test(NAME puffworks_browser_files COMMAND ${CMAKE_SOURCE_DIR}/tests/web/browser_test.sh build ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_browser_files PROPERTIES TIMEOUT 1500 SKIP_RETURN_CODE 77
    REQUIRED_FILES "${CMAKE_BINARY_DIR}/puffworks-art" FIXTURES_SETUP puffworks_browser_built)
  add_test(NAME puffworks_browser_play COMMAND ${CMAKE_SOURCE_DIR}/tests/web/browser_test.sh play ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_browser_play PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77
    REQUIRED_FILES "${CMAKE_BINARY_DIR}/puffworks-save" FIXTURES_REQUIRED puffworks_browser_built)
endif()
