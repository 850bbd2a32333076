# add_deliverable(NAME SOURCES...)
#   Builds one gauge module from its own sources together with host/ and common/: a shared
#   object NAME.so (NAME.gau in the win32 lane) in the module folder, exporting only
#   ImportTable, Linkage and its label table. In the win32 lane a test reads its export and
#   import tables, and it is installed into the gauges folder.
function(add_deliverable name)
  cockpit_gauge_module(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY COCKPIT_DELIVERABLES ${name})
  if(WIN32)
    add_export_check(${name} EXPORTS ImportTable Linkage)
    install(TARGETS ${name} LIBRARY DESTINATION gauges RUNTIME DESTINATION gauges)
  endif()
endfunction()

# add_test_module(NAME SOURCES...)
#   A gauge module that is test code: built like a deliverable, but not one (some are broken on
#   purpose, so their exports are not checked).
function(add_test_module name)
  if(NOT COCKPIT_TESTS AND NOT COCKPIT_SCENARIOS AND NOT COCKPIT_BENCHMARKS)
    return()
  endif()
  cockpit_gauge_module(${name} ${ARGN})
endfunction()

# What deliverables and test modules share: one module library in the module folder.
function(cockpit_gauge_module name)
  add_library(${name} MODULE ${ARGN})
  target_link_libraries(${name} PRIVATE cockpit_common)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${COCKPIT_MODULE_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${COCKPIT_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    set_target_properties(${name} PROPERTIES SUFFIX ".gau")
  endif()
endfunction()

# add_export_check(TARGET [EXPORTS SYMBOL...])   (win32 lane)
#   A test that reads the built file's export and import tables with objdump: it fails on a
#   missing or decorated export, or on an import from a DLL outside the system set.
function(add_export_check target)
  if(NOT COCKPIT_SCENARIOS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 check "" "" "EXPORTS")
  add_test(NAME exports:${target}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
            "-DEXPORTS=${check_EXPORTS}" -P ${PROJECT_SOURCE_DIR}/cmake/check_exports.cmake)
  set_tests_properties(exports:${target} PROPERTIES LABELS exports)
endfunction()

# The substitute host of this lane runs under an emulator (Wine) that needs the test run's
# prefix first.
function(cockpit_scenario_test name)
  add_test(NAME ${name} COMMAND panelhost run ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS scenario)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED emulator)
  endif()
endfunction()

# add_scenarios(GLOB...)
#   Registers each scenario file as a test run by the substitute host.
function(add_scenarios)
  if(NOT COCKPIT_SCENARIOS)
    return()
  endif()
  file(GLOB files CONFIGURE_DEPENDS ${ARGN})
  foreach(file ${files})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
    cockpit_scenario_test(scenario:${rel} ${file})
  endforeach()
endfunction()

# add_scenario_failing(FILE)
#   A scenario that must fail (bad input): the run exits non-zero with a clear message.
function(add_scenario_failing file expected_message)
  if(NOT COCKPIT_SCENARIOS)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
  cockpit_scenario_test(bad-input:${rel} ${file})
  set_tests_properties(bad-input:${rel} PROPERTIES WILL_FAIL ON)
  cockpit_scenario_test(bad-input-message:${rel} ${file})
  set_tests_properties(bad-input-message:${rel} PROPERTIES
    PASS_REGULAR_EXPRESSION "${expected_message}")
endfunction()

# cockpit_shell_run(VAR TARGET)
#   VAR := the quoted shell words that run TARGET's program, through the lane's emulator (Wine)
#   where there is one: for tests that run it from `sh -c`, where ctest adds no emulator.
function(cockpit_shell_run var target)
  set(words "")
  foreach(word ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:${target}>")
    string(APPEND words "\"${word}\" ")
  endforeach()
  string(STRIP "${words}" words)
  set(${var} "${words}" PARENT_SCOPE)
endfunction()

# add_listing_check(NAME FILE)
#   Holds the module's labels, cursors and event flags, as `panelhost list NAME` prints them,
#   against the listing FILE kept with its scenarios: the cursors and events of every mouse area
#   are checked there once, against the panel, and stay as they were.
function(add_listing_check name file)
  if(NOT COCKPIT_SCENARIOS)
    return()
  endif()
  # Wine prints CR LF.
  cockpit_shell_run(run panelhost)
  add_test(NAME listing:${name}
    COMMAND sh -c "${run} list ${name} | tr -d '\\r' | diff -u \"${file}\" -")
  set_tests_properties(listing:${name} PROPERTIES LABELS scenario)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set_tests_properties(listing:${name} PROPERTIES FIXTURES_REQUIRED emulator)
  endif()
endfunction()

# add_host_program(NAME SOURCES... [LIBRARIES libs...] [MODULES modules...])
#   A program that drives the substitute host in its own process (unit tests, benchmarks): it
#   links the host, exports the host's functions to the modules it loads, finds them through
#   COCKPIT_MODULE_DIR, and builds after them and the GaugeSound stand-in.
function(add_host_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES;MODULES" ${ARGN})
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE panelhost_core ${arg_LIBRARIES})
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  target_compile_definitions(${name} PRIVATE COCKPIT_MODULE_DIR="${COCKPIT_MODULE_DIR}")
  add_dependencies(${name} GaugeSound ${arg_MODULES})
endfunction()
