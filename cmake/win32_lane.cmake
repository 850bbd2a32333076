# The win32 lane's own parts: the Wine prefix of the test run, the export checks of the
# substitute host's files, and what `cmake --install` and the zip archive lay out for users.

if(COCKPIT_SCENARIOS)
  # Every run of the tests starts from a fresh private prefix (scenario tests require it).
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 wine_run)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 wine_prefix)
  add_test(NAME win32:wine-prefix COMMAND ${wine_run} ${wine_prefix} --fresh)
  set_tests_properties(win32:wine-prefix PROPERTIES FIXTURES_SETUP emulator)
  add_test(NAME win32:wine-stop COMMAND ${wine_run} ${wine_prefix} --stop)
  set_tests_properties(win32:wine-stop PROPERTIES FIXTURES_CLEANUP emulator)

  add_executable(win32_crash cmake/tests/crash.cpp)
  add_test(NAME win32:crash-ends COMMAND win32_crash)
  set_tests_properties(win32:crash-ends PROPERTIES FIXTURES_REQUIRED emulator TIMEOUT 60
    PASS_REGULAR_EXPRESSION "Unhandled page fault")

  add_export_check(GaugeSound EXPORTS GaugePlaySound GaugeStopSound TerminateSounds)
  # The stand-ins find the host's functions with GetProcAddress(GetModuleHandleA(0), ...).
  add_export_check(panelhost EXPORTS panelhost_sound_call panelhost_find_window panelhost_send_message
    panelhost_log)

  # The check itself must catch what it is there for: a module with a decorated Linkage, no
  # ImportTable, and an import from a DLL of its own.
  add_library(not_system SHARED cmake/tests/not_system.cpp)
  add_library(bad_exports MODULE cmake/tests/bad_exports.cpp)
  target_link_libraries(bad_exports PRIVATE not_system)
  set_target_properties(bad_exports PROPERTIES PREFIX "" SUFFIX ".gau"
    LIBRARY_OUTPUT_DIRECTORY ${COCKPIT_FIXTURE_DIR} RUNTIME_OUTPUT_DIRECTORY ${COCKPIT_FIXTURE_DIR})
  add_export_check(bad_exports EXPORTS ImportTable Linkage)
  set_tests_properties(exports:bad_exports PROPERTIES PASS_REGULAR_EXPRESSION
    "no ImportTable export.*Linkage is exported only decorated, as Linkage@4.*imports from (lib)?not_system.dll, which is not a system DLL")
endif()

# cmake --install: gauges/<deliverable>.gau and the users' README.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/gauges-README.txt DESTINATION . RENAME README.txt)

set(CPACK_PACKAGE_NAME cockpit-gauges)
set(CPACK_PACKAGE_VERSION 1.0)
set(CPACK_SYSTEM_NAME win32)
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
