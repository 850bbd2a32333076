# Runs the substitute host's command line and holds its exit status and what it printed:
#   cmake -DPANELHOST=... "-DARGS=a|b" -DSTATUS=N [-DSTDOUT=regex] [-DSTDERR=regex] -P cli_check.cmake
# The words come apart with | (a ; would split the test's own command line).
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${PANELHOST} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE ";" " " shown "${ARGS}")
if(NOT rc EQUAL STATUS)
  message(FATAL_ERROR "panelhost ${shown}: exit status ${rc}, not ${STATUS}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "panelhost ${shown}: stdout does not match '${STDOUT}':\n${out}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "panelhost ${shown}: stderr does not match '${STDERR}':\n${err}")
endif()
