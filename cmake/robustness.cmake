# The robustness runs over every module built: a soak of each module alone, and load orders of
# all of them together. Called once every folder has been read, so every deliverable that
# add_deliverable appends to COCKPIT_DELIVERABLES joins without being named here; the test
# modules in COCKPIT_SOAK_TEST_MODULES (the probes) join them.
#
#   soak:NAME              NAME loaded alone: a soak of COCKPIT_SOAK_CYCLES cycles, then unloaded
#   soak:modules-folder    every module in the modules folder (the deliverables) loaded together,
#                          listed when the test runs: a soak of COCKPIT_SOAK_CYCLES cycles
#   load-orders:seedN      all of them in a seeded random order, all in one load and one load
#                          each, each with soaks, unloads while the others run, reloads
set(COCKPIT_SOAK_CYCLES 3000 CACHE STRING "Update cycles of each module's soak in the tests")
set(COCKPIT_SOAK_SEEDS 1 2 3 CACHE STRING "Seeds of the load-order runs in the tests")

# They run in the linux lane, under the sanitizers that catch what they look for.
function(cockpit_robustness_tests)
  if(NOT COCKPIT_TESTS OR WIN32 OR NOT TARGET panelhost)
    return()
  endif()
  get_property(deliverables GLOBAL PROPERTY COCKPIT_DELIVERABLES)
  get_property(test_modules GLOBAL PROPERTY COCKPIT_SOAK_TEST_MODULES)
  set(modules ${deliverables} ${test_modules})
  list(REMOVE_DUPLICATES modules)
  foreach(m ${modules})
    add_test(NAME soak:${m} COMMAND panelhost soak --seed 1 --cycles ${COCKPIT_SOAK_CYCLES} ${m})
    set_tests_properties(soak:${m} PROPERTIES LABELS robustness)
  endforeach()
  if(deliverables)
    add_test(NAME soak:modules-folder
             COMMAND ${CMAKE_COMMAND} -DPANELHOST=$<TARGET_FILE:panelhost> -DFOLDER=${COCKPIT_MODULE_DIR}
                     -DSUFFIX=${CMAKE_SHARED_MODULE_SUFFIX} -DSTANDIN=GaugeSound "-DDELIVERABLES=${deliverables}"
                     -DSEED=1 -DCYCLES=${COCKPIT_SOAK_CYCLES}
                     -P ${PROJECT_SOURCE_DIR}/cmake/modules_folder_soak.cmake)
    set_tests_properties(soak:modules-folder PROPERTIES LABELS robustness)
  endif()
  if(modules)
    foreach(seed ${COCKPIT_SOAK_SEEDS})
      add_test(NAME load-orders:seed${seed}
               COMMAND panelhost load-orders --seed ${seed} --cycles 200 ${modules})
      set_tests_properties(load-orders:seed${seed} PROPERTIES LABELS robustness)
    endforeach()
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL cockpit_robustness_tests)
