# cpack -G DEB: a Debian package installed under /usr, stripped, its dependencies found by dpkg-shlibdeps. Build
# it from a build with the system's C++ runtime (VELMORA_STATIC_RUNTIME off, as the test build is).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Velmora developers <velmora@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graph of z = f(x, y) as a shaded surface in perspective")
# The synopsis is the summary above; cpack indents these lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velmora draws the graph of a function that you type as a shaded, roughened
surface in perspective. A control panel takes the formula, the view and
light angles, the limits of x and y, the grid and the roughness; Start draws
the surface cell by cell, row by row.

Every picture carries its recipe and can be drawn again to the byte, in the
windows or with the command line, which also draws without a display.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")

# The package's documents: its copyright and its changelog, compressed as Debian wants them (no timestamp).
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

include(CPack)
