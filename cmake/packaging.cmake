# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of it (run from the release build).

include(GNUInstallDirs)

install(TARGETS koordkonv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The man pages carry the version of the build in their title line.
foreach(page IN ITEMS man1/koordkonv.1 de/man1/koordkonv.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  get_filename_component(folder ${page} DIRECTORY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME koordkonv)
set(CPACK_PACKAGE_VENDOR "koordkonv developers")
set(CPACK_PACKAGE_CONTACT "koordkonv developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts surveyed point files into KOR or ASC point files")
# The long description; cpack puts the summary above it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "koordkonv reads a text file of surveyed points (point number, easting,\n"
  "northing and height in fixed columns) and writes a KOR or ASC point file\n"
  "for a road and rail design system, through one German dialogue on an\n"
  "80 x 25 text screen.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps reads the libraries the binary links and declares them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
