# cmake -DOBJDUMP=... -DFILE=x.gau [-DEXPORTS="ImportTable;Linkage"] -P check_exports.cmake
#
# Reads a built Windows file's export and import tables (objdump -p) and fails, naming every
# fault, when a wanted export is missing or only present decorated (C++-mangled, _-prefixed or
# @N-suffixed: the simulator looks the plain name up), or when the file imports from a DLL
# outside the system set. The system set is what every Windows machine that runs the simulator
# has: no MinGW runtime DLL (libgcc_s, libstdc++, libwinpthread) may appear.
set(system_dlls kernel32.dll user32.dll gdi32.dll advapi32.dll msvcrt.dll dinput.dll dinput8.dll)

if(NOT OBJDUMP OR NOT FILE)
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=... -DFILE=... [-DEXPORTS=...] -P check_exports.cmake")
endif()
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE dump ERROR_VARIABLE dump_error
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FILE}: objdump failed: ${dump_error}")
endif()

# Export names: the lines of the name pointer table, "[   0] ImportTable".
set(exports "")
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\] [^\n]*\n)*)" table "${dump}")
# One name a line after its "[   N] " (brackets would upset CMake's list splitting).
string(REGEX REPLACE "[ \t]*\\[[ 0-9]+\\] ([^\n]*)\n" "\\1;" names "${CMAKE_MATCH_1}")
foreach(name ${names})
  string(STRIP "${name}" name)
  if(name)
    list(APPEND exports "${name}")
  endif()
endforeach()

# Imported DLLs: "DLL Name: KERNEL32.dll".
string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${dump}")
set(imports "")
foreach(line ${import_lines})
  string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  list(APPEND imports "${dll}")
endforeach()

set(faults "")
foreach(wanted ${EXPORTS})
  list(FIND exports "${wanted}" found)
  if(found GREATER -1)
    continue()
  endif()
  set(decorated "")
  foreach(name ${exports})
    string(FIND "${name}" "${wanted}" at)
    if(at GREATER -1)
      list(APPEND decorated "${name}")
    endif()
  endforeach()
  if(decorated)
    list(JOIN decorated ", " decorated)
    list(APPEND faults "${wanted} is exported only decorated, as ${decorated}")
  else()
    list(APPEND faults "no ${wanted} export")
  endif()
endforeach()
foreach(dll ${imports})
  string(TOLOWER "${dll}" lower)
  list(FIND system_dlls "${lower}" found)
  if(found EQUAL -1)
    list(APPEND faults "imports from ${dll}, which is not a system DLL")
  endif()
endforeach()

get_filename_component(file_name "${FILE}" NAME)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${file_name}:\n  ${text}")
endif()
list(JOIN exports " " export_text)
list(JOIN imports " " import_text)
message(STATUS "${file_name}: exports ${export_text}; imports ${import_text}")
