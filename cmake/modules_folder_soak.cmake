# cmake -DPANELHOST=FILE -DFOLDER=DIR -DSUFFIX=.so -DSTANDIN=GaugeSound "-DDELIVERABLES=a;b"
#       -DSEED=N -DCYCLES=N -P modules_folder_soak.cmake
#   Soaks every module found in the modules folder together, as the folder is when the test
#   runs: what a user who installs the gauges folder gets loaded side by side. The folder must
#   hold the deliverables of this build and the GaugeSound stand-in, and nothing else (a test
#   module or a stale file there would be loaded as if it were one of the gauges).
cmake_policy(VERSION 3.20)
file(GLOB files LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)
set(modules "")
foreach(file ${files})
  if(file STREQUAL "${STANDIN}${SUFFIX}")
    continue()
  endif()
  cmake_path(GET file EXTENSION LAST_ONLY ending)
  cmake_path(GET file STEM LAST_ONLY name)
  if(NOT ending STREQUAL SUFFIX)
    message(FATAL_ERROR "${file} in ${FOLDER} is no module (not a ${SUFFIX} file)")
  endif()
  if(NOT name IN_LIST DELIVERABLES)
    message(FATAL_ERROR "${file} in ${FOLDER} is no deliverable of this build")
  endif()
  list(APPEND modules ${name})
endforeach()
foreach(name ${DELIVERABLES})
  if(NOT name IN_LIST modules)
    message(FATAL_ERROR "the deliverable ${name} is not in ${FOLDER}")
  endif()
endforeach()
if(NOT modules)
  message(FATAL_ERROR "no module in ${FOLDER}")
endif()

list(JOIN modules " " shown)
message("soaking every module in ${FOLDER}: ${shown}")
execute_process(COMMAND ${PANELHOST} soak --seed ${SEED} --cycles ${CYCLES} ${modules}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the soak of every module in ${FOLDER} failed (${status})")
endif()
