# add_deliverable(NAME SOURCES...)
#   Builds one gauge module from its own sources together with host/ and common/: a shared
#   object NAME.so (NAME.gau in the win32 lane) in the module folder, exporting only
#   ImportTable, Linkage and its label table.
function(add_deliverable name)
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
  set_property(GLOBAL APPEND PROPERTY COCKPIT_DELIVERABLES ${name})
endfunction()

# add_scenarios(GLOB...)
#   Registers each scenario file as a test run by the substitute host.
function(add_scenarios)
  if(NOT COCKPIT_TESTS)
    return()
  endif()
  file(GLOB files CONFIGURE_DEPENDS ${ARGN})
  foreach(file ${files})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
    add_test(NAME scenario:${rel} COMMAND panelhost run ${file})
    set_tests_properties(scenario:${rel} PROPERTIES LABELS scenario)
  endforeach()
endfunction()

# add_scenario_failing(FILE)
#   A scenario that must fail (bad input): the run exits non-zero with a clear message.
function(add_scenario_failing file expected_message)
  if(NOT COCKPIT_TESTS)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
  add_test(NAME bad-input:${rel} COMMAND panelhost run ${file})
  set_tests_properties(bad-input:${rel} PROPERTIES WILL_FAIL ON LABELS scenario)
  add_test(NAME bad-input-message:${rel} COMMAND panelhost run ${file})
  set_tests_properties(bad-input-message:${rel} PROPERTIES
    PASS_REGULAR_EXPRESSION "${expected_message}" LABELS scenario)
endfunction()

# add_test_module(NAME SOURCES...)
#   A gauge module that is test code: built like a deliverable, but not one.
function(add_test_module name)
  if(NOT COCKPIT_TESTS AND NOT COCKPIT_BENCHMARKS)
    return()
  endif()
  add_library(${name} MODULE ${ARGN})
  target_link_libraries(${name} PRIVATE cockpit_common)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${COCKPIT_MODULE_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${COCKPIT_MODULE_DIR} CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    set_target_properties(${name} PROPERTIES SUFFIX ".gau")
  endif()
endfunction()
