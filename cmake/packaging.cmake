# What `cmake --install` puts under the prefix, and the packages CPack makes
# of it: the Debian package of the release build (`cpack -G DEB`, linked
# dynamically, as Debian wants), and the .tar.gz of the static ARM64 and
# x86-64 builds.
#
# Three components: `program` (the binary, its man pages, its bash
# completion, the README and the upstream changes), `licence` (LICENSE) and
# `debian` (the copyright file and the Debian changelog, which carry the
# licence and the package's history in Debian's form). A plain install and
# the .tar.gz take the first two, the Debian package the first and the last.

include(GNUInstallDirs)

set(KK_PACKAGE_MAINTAINER "the koordkonv authors <koordkonv@example.org>" CACHE STRING
    "Name and mail address of the Debian package's maintainer")
set(KK_DEB_REVISION 1 CACHE STRING "The Debian revision of the package (1.0.0-REVISION)")
set(KK_DEB_VERSION ${PROJECT_VERSION}-${KK_DEB_REVISION})
find_program(KK_GZIP gzip REQUIRED)

# Documentation is kept gzip-compressed as Debian's man and doc folders want
# it; -n leaves out the name and time, so that two builds give the same bytes.
function(kk_gzipped source target)
  add_custom_command(OUTPUT ${target}
    COMMAND sh -c "'${KK_GZIP}' -9nc '${source}' > '${target}'"
    DEPENDS ${source} VERBATIM)
  list(APPEND KK_GZIPPED ${target})
  set(KK_GZIPPED ${KK_GZIPPED} PARENT_SCOPE)
endfunction()

set(KK_GZIPPED)
# The man pages carry the version of the build in their title line.
foreach(page IN ITEMS man1/koordkonv.1 de/man1/koordkonv.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  kk_gzipped(${CMAKE_BINARY_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
kk_gzipped(${CMAKE_SOURCE_DIR}/CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in
               ${CMAKE_BINARY_DIR}/doc/changelog.Debian @ONLY)
kk_gzipped(${CMAKE_BINARY_DIR}/doc/changelog.Debian ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright
               ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
add_custom_target(kk_gzipped_docs ALL DEPENDS ${KK_GZIPPED})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS koordkonv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# A stripped install (the packages are made from one) also drops the
# compilers' version notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/koordkonv\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/man/man1/koordkonv.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/man/de/man1/koordkonv.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1 COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/share/bash-completion/completions/koordkonv
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/README.de.md
              ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
# The manual beside the READMEs, so that their links lead somewhere.
file(GLOB KK_MANUAL_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
install(FILES ${KK_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME koordkonv
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME koordkonv)
set(CPACK_PACKAGE_VENDOR "the koordkonv authors")
set(CPACK_PACKAGE_CONTACT "${KK_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert surveyed point files into KOR or ASC point files")
# The long description; cpack puts the summary above it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "koordkonv reads a text file of surveyed points (point number, easting,\n"
  "northing and height in fixed columns) and writes a KOR or ASC point file\n"
  "for a road and rail design system, through one German dialogue on an\n"
  "80 x 25 text screen.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KK_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps reads the libraries the binary links and declares them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

# Archives are named for the system and processor they run on.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(KK_ARCHIVE_PROCESSOR arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(KK_ARCHIVE_PROCESSOR x64)
else()
  set(KK_ARCHIVE_PROCESSOR ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_ARCHIVE_FILE_NAME koordkonv-${PROJECT_VERSION}-linux-${KK_ARCHIVE_PROCESSOR})
# Which components each generator packs (see the top of this file).
set(CPACK_KK_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_components.cmake)
include(CPack)
