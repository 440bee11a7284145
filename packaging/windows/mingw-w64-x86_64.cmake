# CMake toolchain for Windows x64 with Debian's MinGW-w64 (the POSIX thread model,
# which std::thread and std::mutex need). The libraries built by
# scripts/build-windows are found through GLEANER_WINDOWS_ROOTS (a list of
# install prefixes, passed in the environment so that try_compile sees it too).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${triple} $ENV{GLEANER_WINDOWS_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine (gtest_discover_tests, ctest).
find_program(GLEANER_WINE wine)
if(GLEANER_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GLEANER_WINE})
endif()
