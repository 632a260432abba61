# The Windows download: `cpack` in the windows build makes
# koordkonv-<version>-windows-x64.zip with a folder that holds koordkonv.exe
# and the README and the licence as text files with CR LF line ends, which
# Notepad shows as they are meant; a byte order mark tells it their umlauts
# are UTF-8.

install(TARGETS koordkonv RUNTIME DESTINATION .)

string(ASCII 239 187 191 KK_UTF8_BOM)
foreach(pair IN ITEMS "README.md:README.txt" "LICENSE:LICENSE.txt")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  file(READ ${CMAKE_SOURCE_DIR}/${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/package-text/${target} "${KK_UTF8_BOM}${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${source})
  install(FILES ${CMAKE_BINARY_DIR}/package-text/${target} DESTINATION .)
endforeach()

set(CPACK_PACKAGE_NAME koordkonv)
set(CPACK_PACKAGE_VENDOR "the koordkonv authors")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME koordkonv-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
include(CPack)
