# Cross-compiles for 64-bit Windows with Debian's MinGW-w64. The POSIX-threads flavour of the
# compiler is the one whose libstdc++ has std::thread, std::mutex and the rest the engine uses;
# the win32-threads flavour lacks them.
#
# Libraries are looked for only in the MinGW sysroot and in VOLTRIK_WINDOWS_PREFIX (the folder
# scripts/build-windows installs the Windows builds of the dependencies into), never among the
# host's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_AR ${MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Try-compiles see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOLTRIK_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
if(VOLTRIK_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${VOLTRIK_WINDOWS_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${VOLTRIK_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
