# The desktop half of the browser build: the tool that rasterises the SVG art for it, which the
# browser build (web/CMakeLists.txt) runs while it packs its files.
add_executable(puffworks-art app/puffworks-art.cpp)
target_link_libraries(puffworks-art PRIVATE ${PUFFWORKS_GAME_LIBS})

# A newcomer's purchases, a won duel and the restart after it, played by touch in headless Chromium
# against the browser build, whose pictures go to web/ in the build folder. The browser files are
# compiled once, so the sanitizer build leaves the test to the optimised one.
if(NOT PUFFWORKS_SANITIZE)
  add_test(NAME puffworks_browser_duel COMMAND ${CMAKE_SOURCE_DIR}/tests/web/browser_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(puffworks_browser_duel PROPERTIES TIMEOUT 1500 SKIP_RETURN_CODE 77
    REQUIRED_FILES "${CMAKE_BINARY_DIR}/puffworks-save;${CMAKE_BINARY_DIR}/puffworks-art")
endif()
