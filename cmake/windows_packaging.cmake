# The Windows download: `cpack` in the windows build makes
# koordkonv-<version>-windows-x64.zip with a folder that holds koordkonv.exe
# and a short README and the licence as text files with CR LF line ends, which
# Notepad shows as they are meant; a byte order mark tells it their umlauts
# are UTF-8.

install(TARGETS koordkonv RUNTIME DESTINATION .)

# README.txt is the short Windows text, put together by tools/make-readme-txt
# from the marked parts of README.md and docs/windows.md.
find_program(KK_SH sh REQUIRED)
execute_process(COMMAND ${KK_SH} ${CMAKE_SOURCE_DIR}/tools/make-readme-txt ${PROJECT_VERSION}
                OUTPUT_VARIABLE KK_README_TXT RESULT_VARIABLE KK_README_TXT_RESULT)
if(NOT KK_README_TXT_RESULT EQUAL 0)
  message(FATAL_ERROR "tools/make-readme-txt failed: ${KK_README_TXT_RESULT}")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/package-text/README.txt.lf "${KK_README_TXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/windows.md
  ${CMAKE_SOURCE_DIR}/tools/make-readme-txt)

string(ASCII 239 187 191 KK_UTF8_BOM)
foreach(pair IN ITEMS "${CMAKE_BINARY_DIR}/package-text/README.txt.lf:README.txt"
                      "${CMAKE_SOURCE_DIR}/LICENSE:LICENSE.txt")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/package-text/${target} "${KK_UTF8_BOM}${text}")
  install(FILES ${CMAKE_BINARY_DIR}/package-text/${target} DESTINATION .)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)

set(CPACK_PACKAGE_NAME koordkonv)
set(CPACK_PACKAGE_VENDOR "the koordkonv authors")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME koordkonv-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
include(CPack)
