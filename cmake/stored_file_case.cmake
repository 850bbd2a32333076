# add_stored_file_case(NAME SCENARIO PATH HOW [EXPECTED FILE] [UNPRIVILEGED] [LINUX_ONLY])
#   A test that runs SCENARIO on a working directory prepared by hand and compares the file
#   stored at PATH byte for byte afterwards (stored_file_case.sh says how HOW prepares it).
#   UNPRIVILEGED: run as an unprivileged user when the tests run as root (skipped when none can
#   be used); LINUX_ONLY: not in the win32 lane.
include_guard(GLOBAL)

function(add_stored_file_case name scenario path how)
  cmake_parse_arguments(PARSE_ARGV 4 arg "UNPRIVILEGED;LINUX_ONLY" "EXPECTED" "")
  if(NOT COCKPIT_SCENARIOS OR (arg_LINUX_ONLY AND WIN32))
    return()
  endif()
  cockpit_shell_run(run panelhost)
  set(flags "")
  if(arg_UNPRIVILEGED)
    set(flags --unprivileged)
  endif()
  add_test(NAME stored:${name}
    COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/stored_file_case.sh ${flags} "${run}"
            ${scenario} ${path} ${how} ${arg_EXPECTED})
  # A run that waits on a pipe must end as a failure, not hold the test run.
  set_tests_properties(stored:${name} PROPERTIES LABELS scenario TIMEOUT 60 SKIP_RETURN_CODE 77)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set_tests_properties(stored:${name} PROPERTIES FIXTURES_REQUIRED emulator)
  endif()
endfunction()
