# GoogleTest built from a source folder inside this build, with the targets
# that find_package(GTest) would give: for cross builds, where no GoogleTest
# for the target is installed. Nothing is downloaded.
if(NOT EXISTS ${KK_GTEST_SOURCE}/googletest/CMakeLists.txt)
  message(FATAL_ERROR "KK_GTEST_SOURCE=${KK_GTEST_SOURCE} holds no GoogleTest sources "
                      "(Debian's googletest package puts them in /usr/src/googletest)")
endif()

set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
set(gtest_build_tests OFF)
set(gtest_build_samples OFF)

# Our warnings-as-errors are for our code; GoogleTest gets only its own flags.
get_directory_property(KK_SAVED_COMPILE_OPTIONS COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${KK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${KK_SAVED_COMPILE_OPTIONS}")

# Recent GoogleTest sources name their targets this way themselves.
foreach(name gtest gtest_main)
  if(NOT TARGET GTest::${name})
    add_library(GTest::${name} ALIAS ${name})
  endif()
endforeach()
