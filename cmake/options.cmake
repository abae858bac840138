# The command line of the executable: a value that is wrong, empty or missing and a script that cannot
# be one are refused with a usage error naming them, before anything starts. Every case points the
# per-user data folder into the build folder, so a run that does start leaves the player's one alone.

set(PUFFWORKS_OPTIONS_HOME ${CMAKE_BINARY_DIR}/options-home)
set(PUFFWORKS_OPTIONS_DATA ${CMAKE_BINARY_DIR}/options-data)

function(puffworks_option_test name pattern)
  add_test(NAME puffworks_options.${name}
    COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:puffworks> "-DARGS=--headless;--frames;0;${ARGN}"
            -DEXPECT_EXIT=2 "-DPATTERN=${pattern}"
            -P ${CMAKE_SOURCE_DIR}/tests/mono/ExpectOutput.cmake)
  set_tests_properties(puffworks_options.${name} PROPERTIES TIMEOUT 30 ENVIRONMENT XDG_DATA_HOME=${PUFFWORKS_OPTIONS_HOME})
endfunction()
puffworks_option_test(script_folder "the script [^\n]*/tests/scripts is a folder, not a file"
  --data-dir ${PUFFWORKS_OPTIONS_DATA} --script ${CMAKE_SOURCE_DIR}/tests/scripts)
puffworks_option_test(script_device "the script /dev/zero is larger than 1048576 bytes"
  --data-dir ${PUFFWORKS_OPTIONS_DATA} --script /dev/zero)
puffworks_option_test(script_missing "the script [^\n]*/no_such.pw cannot be read"
  --data-dir ${PUFFWORKS_OPTIONS_DATA} --script ${CMAKE_SOURCE_DIR}/tests/scripts/no_such.pw)
puffworks_option_test(frames_blank "--frames needs a whole number from 0 to 100000000, not ' 5'"
  --data-dir ${PUFFWORKS_OPTIONS_DATA} --frames " 5")
puffworks_option_test(seed_overflow "--seed needs a whole number from 0 to 4294967295, not '18446744073709551616'"
  --data-dir ${PUFFWORKS_OPTIONS_DATA} --seed 18446744073709551616)
puffworks_option_test(value_is_an_option "--script needs a value, not the option '--data-dir'"
  --script --data-dir ${PUFFWORKS_OPTIONS_DATA})
puffworks_option_test(value_missing "--seed needs a value \\(see --help\\)"
  --data-dir ${PUFFWORKS_OPTIONS_DATA} --seed)

# An empty argument cannot travel through a CMake list, so these run the executable directly; the
# message is printed only when the run is refused, and a refused run exits with code 2.
foreach(option --data-dir --content-dir --script)
  string(SUBSTRING ${option} 2 -1 name)
  add_test(NAME puffworks_options.empty_${name} COMMAND puffworks --headless --frames 0 ${option} "")
  set_tests_properties(puffworks_options.empty_${name} PROPERTIES TIMEOUT 30
    ENVIRONMENT XDG_DATA_HOME=${PUFFWORKS_OPTIONS_HOME}
    PASS_REGULAR_EXPRESSION "puffworks: ${option} needs a value, not an empty one \\(see --help\\)")
endforeach()
