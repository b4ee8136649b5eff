# The Debian packages, cbrtool and vatcraft. CPack makes them from this project's install rules and
# the programs the build tree already holds, so the packages ship the binaries the tests ran.
# What debhelper would add to a package is added here: the copyright and the changelog, stripped
# programs, compressed man pages, and the library dependencies found by dpkg-shlibdeps.

# The packages carry the program's own version (VATCRAFT_PROGRAM_VERSION, "20.00.007", read by
# CMakeLists.txt), valid as a Debian version and equal to CMake's 20.0.7 in Debian's comparison.
# The changelog and the AppStream release name the same version, so that none of them can be
# forgotten when it changes.

set(DEBIAN_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${DEBIAN_CHANGELOG} changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^vatcraft \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog does not start with an entry of vatcraft")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VATCRAFT_PROGRAM_VERSION)
  message(FATAL_ERROR "packaging/changelog starts at ${CMAKE_MATCH_1}, the program is ${VATCRAFT_PROGRAM_VERSION}: add its entry")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- .*>  ")
list(GET changelog_lines 0 changelog_trailer)
string(REGEX REPLACE "^ -- (.*>)  (.*)$" "\\1" VATCRAFT_PACKAGE_MAINTAINER "${changelog_trailer}")
string(REGEX REPLACE "^ -- (.*>)  (.*)$" "\\2" release_date "${changelog_trailer}")
# The release date dates the man pages too, so that they come out the same from every build.
execute_process(COMMAND date --utc --date=${release_date} +%s OUTPUT_VARIABLE VATCRAFT_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date --utc --date=@${VATCRAFT_RELEASE_EPOCH} +%F OUTPUT_VARIABLE release_day
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(APPSTREAM_METAINFO ${CMAKE_CURRENT_SOURCE_DIR}/assets/org.vatcraft.Vatcraft.metainfo.xml)
file(STRINGS ${APPSTREAM_METAINFO} newest_release REGEX "<release " LIMIT_COUNT 1)
if(NOT newest_release MATCHES "version=\"${VATCRAFT_PROGRAM_VERSION}\" date=\"${release_day}\"")
  message(FATAL_ERROR "The newest release of ${APPSTREAM_METAINFO} is not ${VATCRAFT_PROGRAM_VERSION} of ${release_day}, as in packaging/changelog")
endif()

# Files of a Debian package alone, installed only into the packages (EXCLUDE_FROM_ALL: not by a
# plain "cmake --install"): each package's copyright and changelog.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${DEBIAN_CHANGELOG} ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${DEBIAN_CHANGELOG} VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/debian)
foreach(package cbrtool vatcraft)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz packaging/copyright
          DESTINATION share/doc/${package} COMPONENT ${package} EXCLUDE_FROM_ALL)
endforeach()

# Two packages from the one source: cbrtool alone, for a headless service box, and the editor,
# which depends on it so that installing the editor brings the tool as one package did before.
#   cmake --build build --target package  ->  build/cbrtool_VERSION_ARCH.deb, build/vatcraft_VERSION_ARCH.deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vatcraft)
set(CPACK_PACKAGE_VERSION ${VATCRAFT_PROGRAM_VERSION})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cbrtool vatcraft)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VATCRAFT_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SOURCE vatcraft)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CBRTOOL_PACKAGE_NAME cbrtool)
set(CPACK_DEBIAN_CBRTOOL_DESCRIPTION "check, show, change and compare RL ZR7100 fryer menu files
cbrtool, the command-line companion of the Vatcraft editor, reads and
writes the .cbr menu files of RL ZR7100 fryer controllers with the
editor's own reader and writer. For service technicians and scripts it
checks menus by the rules the editor enters values with, dumps them as
JSON and builds them back, changes values and copies products between
menus, compares two menus and prints a menu as an HTML page.
.
It needs no window system: this package holds cbrtool alone.")

set(CPACK_DEBIAN_VATCRAFT_PACKAGE_NAME vatcraft)
set(CPACK_DEBIAN_VATCRAFT_DESCRIPTION "editor of the recipe menu of RL ZR7100 fryer controllers
Vatcraft prepares the recipe menu that an RL ZR7100 fryer controller
loads: 40 products with their names in ten languages, their cook settings
and pictures, up to seven user groups, and the product on each of the
fryer's 12 lanes. It saves the menu as a .cbr menu file, byte for byte in
the controller's own format, and opens menu files made elsewhere.
.
This package holds the editor; cbrtool, its command-line companion, comes
in a package of its own.")
# The libraries the editor links come from dpkg-shlibdeps. It cannot see what is loaded at run
# time: the window needs Qt's X11 plugin (and on a Wayland desktop Qt's Wayland one), and is laid
# out for the Liberation faces, without which a caption such as "Product Disabled" does not fit
# its place; IPA Gothic shows Katakana and kanji names, which other faces show too.
set(CPACK_DEBIAN_VATCRAFT_PACKAGE_DEPENDS "cbrtool (= ${VATCRAFT_PROGRAM_VERSION}), qt6-qpa-plugins, fonts-liberation2")
set(CPACK_DEBIAN_VATCRAFT_PACKAGE_RECOMMENDS "qt6-wayland, fonts-ipafont-gothic")
include(CPack)
