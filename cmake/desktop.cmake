# The desktop and headless backends: SDL2 window, renderer, input and audio, SDL_ttf text, SVG art
# through librsvg and cairo, GLib's UTF-8 check of play scripts, and the end-to-end scripted play test.

pkg_check_modules(PUFFWORKS_DESKTOP REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf librsvg-2.0 cairo glib-2.0)

file(GLOB_RECURSE PUFFWORKS_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/sdl/*.cpp)
target_sources(puffworks_platform PRIVATE ${PUFFWORKS_SDL_SOURCES})
# Public, because the tests and benchmarks drive the renderer and read PNGs directly.
target_link_libraries(puffworks_platform PUBLIC PkgConfig::PUFFWORKS_DESKTOP)

# The smoke script plays a fresh player each time; its screenshots stay in the build folder.
set(PUFFWORKS_SMOKE_DATA ${CMAKE_BINARY_DIR}/smoke-data)
add_test(NAME puffworks_smoke_script_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${PUFFWORKS_SMOKE_DATA})
set_tests_properties(puffworks_smoke_script_clean PROPERTIES FIXTURES_SETUP puffworks_smoke_data)
add_test(NAME puffworks_smoke_script
  COMMAND puffworks --headless --skip-tutorial --seed 1 --consent-given --script ${CMAKE_SOURCE_DIR}/tests/scripts/smoke.pw
          --data-dir ${PUFFWORKS_SMOKE_DATA}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_smoke_script PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED puffworks_smoke_data)

# A failed expectation must end the run with a non-zero exit code.
add_test(NAME puffworks_failing_script
  COMMAND puffworks --headless --skip-tutorial --script ${CMAKE_SOURCE_DIR}/tests/scripts/fails.pw
          --data-dir ${CMAKE_BINARY_DIR}/fails-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(puffworks_failing_script PROPERTIES TIMEOUT 60 WILL_FAIL TRUE)
