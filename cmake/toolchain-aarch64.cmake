# Cross build for Linux on 64-bit ARM with Debian's aarch64-linux-gnu
# compiler. Programs run on the build machine under qemu-aarch64 (user mode),
# which takes the target's shared libraries from Debian's cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(KK_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${KK_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KK_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${KK_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(KK_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
  if(KK_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KK_QEMU_AARCH64} -L /usr/${KK_CROSS_TRIPLE})
  endif()
endif()
