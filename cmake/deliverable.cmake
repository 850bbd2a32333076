# add_deliverable(NAME SOURCES...)
#   Builds one gauge module from its own sources together with host/ and common/: a shared
#   object NAME.so (NAME.gau in the win32 lane) in the module folder, exporting only
#   ImportTable, Linkage and its label table. In the win32 lane a test reads its export and
#   import tables, and it is installed into the gauges folder.
#   Its own tests come with it: every tests/*.scn of the module's folder is a scenario test
#   (shared setups that scenarios include, tests/*.inc and tests/fixtures/, are not), and its
#   listing test holds `panelhost list NAME` against tests/listing.txt, or, where the module
#   keeps no listing, fails as soon as the module has a mouse area.
#   Its bitmaps are drawn from the art description art.txt of its folder (tools/art/draw_art.py
#   says how one is written): compiled into the .gau as its bitmap resources in the win32 lane,
#   kept beside the module as NAME.art/ID.bmp in the linux lane. The host refuses a module whose
#   elements name a bitmap it does not hold.
function(add_deliverable name)
  cockpit_gauge_module(${name} ${COCKPIT_MODULE_DIR} ${ARGN})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/art.txt)
    cockpit_module_art(${name} ${CMAKE_CURRENT_SOURCE_DIR}/art.txt ${COCKPIT_MODULE_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY COCKPIT_DELIVERABLES ${name})
  if(WIN32)
    add_export_check(${name} EXPORTS ImportTable Linkage)
    add_resource_check(${name})
    install(TARGETS ${name} LIBRARY DESTINATION gauges RUNTIME DESTINATION gauges)
  endif()
  add_scenarios(${CMAKE_CURRENT_SOURCE_DIR}/tests/*.scn)
  # Globbed, so that the build configures again when a listing is added or removed.
  file(GLOB listing CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/listing.txt)
  if(listing)
    cockpit_listing_check(${name} ${listing})
  else()
    cockpit_no_areas_check(${name})
  endif()
endfunction()

# The module folder holds the deliverables and the GaugeSound stand-in alone, as the gauges
# folder of an installation does: whatever else a build tree kept there from before (a test
# module built there once, a deliverable since renamed) is removed when the build is configured.
function(cockpit_clear_module_folder)
  if(WIN32)
    set(suffix .gau)
  else()
    set(suffix ${CMAKE_SHARED_MODULE_SUFFIX})
  endif()
  get_property(deliverables GLOBAL PROPERTY COCKPIT_DELIVERABLES)
  set(kept GaugeSound${CMAKE_SHARED_MODULE_SUFFIX})
  foreach(name ${deliverables})
    list(APPEND kept ${name}${suffix})
  endforeach()
  file(GLOB files LIST_DIRECTORIES false RELATIVE ${COCKPIT_MODULE_DIR} ${COCKPIT_MODULE_DIR}/*)
  foreach(file ${files})
    if(NOT file IN_LIST kept)
      message(STATUS "removed ${file} from the module folder: no deliverable of this build")
      file(REMOVE ${COCKPIT_MODULE_DIR}/${file})
    endif()
  endforeach()
  # The linux lane's bitmaps beside each deliverable (NAME.art/): those of no deliverable go too.
  file(GLOB art_folders LIST_DIRECTORIES true RELATIVE ${COCKPIT_MODULE_DIR} ${COCKPIT_MODULE_DIR}/*.art)
  foreach(folder ${art_folders})
    string(REGEX REPLACE "\\.art$" "" owner "${folder}")
    if(IS_DIRECTORY ${COCKPIT_MODULE_DIR}/${folder} AND NOT owner IN_LIST deliverables)
      message(STATUS "removed ${folder} from the module folder: no deliverable of this build")
      file(REMOVE_RECURSE ${COCKPIT_MODULE_DIR}/${folder})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL cockpit_clear_module_folder)

# add_test_module(NAME SOURCES... [ART DESCRIPTION] [DEFINES SWITCH...])
#   A gauge module that is test code (probes, modules broken or refused on purpose): built like
#   a deliverable, but into the fixtures folder beside the module folder, where the substitute
#   host looks for a name after the deliverables. Its exports are not checked. One source may
#   give several test modules, each built with its own preprocessor switches; ART names the
#   art description its bitmaps are drawn from.
function(add_test_module name)
  if(NOT COCKPIT_TESTS AND NOT COCKPIT_SCENARIOS AND NOT COCKPIT_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ART" "DEFINES")
  cockpit_gauge_module(${name} ${COCKPIT_FIXTURE_DIR} ${arg_UNPARSED_ARGUMENTS})
  if(arg_ART)
    cockpit_module_art(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${arg_ART} ${COCKPIT_FIXTURE_DIR})
  endif()
  if(arg_DEFINES)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINES})
  endif()
endfunction()

# What deliverables and test modules share: one module library in the given folder.
function(cockpit_gauge_module name folder)
  add_library(${name} MODULE ${ARGN})
  target_link_libraries(${name} PRIVATE cockpit_common)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${folder}
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    set_target_properties(${name} PROPERTIES SUFFIX ".gau")
  endif()
endfunction()

# The bitmaps are drawn with Pillow and the DejaVu fonts (Debian python3-pil, fonts-dejavu-core)
# by the system's own Python, which has them.
find_program(COCKPIT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT COCKPIT_PYTHON)
  find_program(COCKPIT_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND ${COCKPIT_PYTHON} -c "import PIL" RESULT_VARIABLE pil_missing
                OUTPUT_QUIET ERROR_QUIET)
if(pil_missing)
  message(FATAL_ERROR "${COCKPIT_PYTHON} cannot import PIL: install python3-pil")
endif()

# cockpit_module_art(TARGET DESCRIPTION FOLDER)
#   The module's bitmaps, drawn from its art description again whenever the description or the
#   generator changes. Win32: a resource script compiled by windres and linked into the .gau, so
#   the installed file carries them. POSIX: the files FOLDER/TARGET.art/ID.bmp beside the module.
function(cockpit_module_art name description folder)
  set(generator ${PROJECT_SOURCE_DIR}/tools/art/draw_art.py)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_art)
  if(WIN32)
    add_custom_command(OUTPUT ${work}/art.o
      COMMAND ${COCKPIT_PYTHON} ${generator} ${description} ${work}/bitmaps --rc ${work}/art.rc
      COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${work}/art.rc -o ${work}/art.o
      DEPENDS ${description} ${generator}
      COMMENT "Drawing the bitmaps of ${name} into its resources" VERBATIM)
    set_source_files_properties(${work}/art.o PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${name} PRIVATE ${work}/art.o)
  else()
    add_custom_command(OUTPUT ${work}/drawn
      COMMAND ${COCKPIT_PYTHON} ${generator} ${description} ${folder}/${name}.art
      COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
      COMMAND ${CMAKE_COMMAND} -E touch ${work}/drawn
      DEPENDS ${description} ${generator}
      COMMENT "Drawing the bitmaps of ${name} beside it" VERBATIM)
    add_custom_target(${name}_art DEPENDS ${work}/drawn)
    add_dependencies(${name} ${name}_art)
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

# add_resource_check(TARGET)   (win32 lane)
#   A test that reads the built .gau's resource table with objdump: every bitmap id its elements
#   name must be there as a bitmap resource.
function(add_resource_check target)
  if(NOT COCKPIT_SCENARIOS)
    return()
  endif()
  add_test(NAME resources:${target}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
            "-DRUN=${CMAKE_CROSSCOMPILING_EMULATOR};$<TARGET_FILE:panelhost>" -DNAME=${target}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_resources.cmake)
  set_tests_properties(resources:${target} PROPERTIES LABELS exports)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set_tests_properties(resources:${target} PROPERTIES FIXTURES_REQUIRED emulator)
  endif()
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

# cockpit_listing_check(NAME FILE)
#   Holds the module's labels, cursors and event flags, as `panelhost list NAME` prints them,
#   against the listing FILE kept with its scenarios: the cursors and events of every mouse area
#   are checked there once, against the panel, and stay as they were.
function(cockpit_listing_check name file)
  if(NOT COCKPIT_SCENARIOS)
    return()
  endif()
  # Wine prints CR LF.
  cockpit_shell_run(run panelhost)
  cockpit_listing_test(${name} "${run} list ${name} | tr -d '\\r' | diff -u \"${file}\" -")
endfunction()

# cockpit_no_areas_check(NAME)
#   The listing test of a module that keeps no tests/listing.txt: it passes while the module has
#   no mouse area, and fails once it has one, since then its cursors and events want the
#   reviewed record that a listing is.
function(cockpit_no_areas_check name)
  if(NOT COCKPIT_SCENARIOS)
    return()
  endif()
  cockpit_shell_run(run panelhost)
  cockpit_listing_test(${name}
    "listing=$(${run} list ${name}) || exit 1; if printf '%s\\n' \"$listing\" | grep -q '^  area '; then printf '%s\\n' \"$listing\"; echo '${name} has mouse areas and no tests/listing.txt: keep its listing (panelhost list ${name}), checked against the panel'; exit 1; fi")
endfunction()

function(cockpit_listing_test name script)
  add_test(NAME listing:${name} COMMAND sh -c "${script}")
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
