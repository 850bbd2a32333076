# The win32 lane: 32-bit Windows DLLs (the .gau modules) and a Win32 substitute host, cross-built
# with i686-w64-mingw32 and run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(COCKPIT_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${COCKPIT_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${COCKPIT_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${COCKPIT_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${COCKPIT_MINGW_PREFIX}-objdump CACHE FILEPATH "objdump of the win32 lane")

set(CMAKE_FIND_ROOT_PATH /usr/${COCKPIT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE arithmetic, so that float and double results (and their truncations) are those of the
# linux lane, not the x87's extended precision.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The runtime is linked in: a simulator machine has no MinGW DLLs (libgcc_s, libstdc++,
# libwinpthread), so nothing built here may import one.
set(cockpit_static_runtime "-static-libgcc -static-libstdc++ -static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${cockpit_static_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${cockpit_static_runtime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${cockpit_static_runtime}")

# ctest runs every program of this lane under Wine, headless, in the test run's own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine)
