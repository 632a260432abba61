# koordkonv.exe and Wine for the Windows end-to-end tests of a native build.
#
# Sets KK_WINDOWS_PROGRAM (the .exe the tests drive), KK_WINE (Wine's loader)
# and KK_WINE_PREFIX (Wine's Windows folder tree, in this build folder), and
# defines two targets: koordkonv_exe, which brings the .exe up to date, and
# wine_prefix, which creates the folder tree once.

find_program(KK_WINE NAMES wine wine64)
find_program(KK_WINESERVER NAMES wineserver wineserver64 PATHS /usr/lib/wine)
if(NOT KK_WINE OR NOT KK_WINESERVER)
  message(FATAL_ERROR "KK_WINDOWS_E2E needs Wine (tools/install-deps cross installs it)")
endif()

if(KK_WINDOWS_EXE)
  # A koordkonv.exe built elsewhere (another build folder, a Windows machine).
  set(KK_WINDOWS_PROGRAM ${KK_WINDOWS_EXE})
  add_custom_target(koordkonv_exe)
else()
  # The very program the windows preset builds for users, rebuilt when its
  # sources change.
  set(KK_WINDOWS_PROGRAM ${CMAKE_SOURCE_DIR}/build/windows/koordkonv.exe)
  add_custom_target(koordkonv_exe ALL
    COMMAND ${CMAKE_COMMAND} --preset windows
    COMMAND ${CMAKE_COMMAND} --build --preset windows
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    BYPRODUCTS ${KK_WINDOWS_PROGRAM}
    COMMENT "Building koordkonv.exe with the windows preset"
    USES_TERMINAL)
endif()

# Wine creates its folder tree on its first start, which takes seconds and
# prints to the terminal; done once here, the tests start on a finished one.
set(KK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
add_custom_command(
  OUTPUT ${KK_WINE_PREFIX}/created
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${KK_WINE_PREFIX} WINEDEBUG=-all
          ${KK_WINE} wineboot --init
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${KK_WINE_PREFIX} ${KK_WINESERVER} --wait
  COMMAND ${CMAKE_COMMAND} -E touch ${KK_WINE_PREFIX}/created
  COMMENT "Creating Wine's folder tree for the tests"
  VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS ${KK_WINE_PREFIX}/created)
