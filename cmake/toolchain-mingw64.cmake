# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (the variant
# with POSIX threads, whose libstdc++ has std::thread and std::mutex).
# Programs run on the build machine under Wine, for tests and test discovery.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KK_CROSS_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KK_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KK_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KK_CROSS_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KK_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program is self-contained: no libstdc++, libgcc or winpthread DLL has
# to lie beside it, on Windows or under Wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine keeps its own Windows folder tree in the build folder, not in $HOME, so
# a build never depends on or changes the user's Wine setup.
# tools/run-under-wine starts the program again when Wine fails to start it.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(KK_WINE NAMES wine wine64)
  if(KK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix KK_WINE=${KK_WINE}
        ${CMAKE_CURRENT_LIST_DIR}/../tools/run-under-wine)
  endif()
endif()
