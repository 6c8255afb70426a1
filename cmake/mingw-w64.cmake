# Cross-building velkor for 64-bit Windows on Debian with MinGW-w64:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake && cmake --build build-windows
# needs g++-mingw-w64-x86-64; ctest in that folder runs the tests under Wine (wine, wine64).
# The -posix compilers bring std::thread and std::mutex, which GoogleTest uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELKOR_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELKOR_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELKOR_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELKOR_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELKOR_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Linked statically, the programs need no DLL beyond those every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Programs built here run under Wine: quiet, headless, in a Wine folder of the build's own
# unless WINEPREFIX names another.
find_program(VELKOR_WINE wine)
if(VELKOR_WINE)
  if(DEFINED ENV{WINEPREFIX})
    set(VELKOR_WINEPREFIX $ENV{WINEPREFIX})
  else()
    set(VELKOR_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${VELKOR_WINEPREFIX} DISPLAY=
                                    ${VELKOR_WINE})
endif()
