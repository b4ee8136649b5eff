# The Debian package. CPack makes it from this project's install rules and the programs the build
# tree already holds, so the package ships the binaries the tests ran:
#   cmake --build build --target package      ->  build/vatcraft_VERSION_ARCH.deb
# What debhelper would add to a package is added here: the copyright and the changelog, stripped
# programs, compressed man pages, and the library dependencies found by dpkg-shlibdeps.

# The package carries the program's own version ("20.00.007"), valid as a Debian version and
# equal to CMake's 20.0.7 in Debian's comparison. The changelog and the AppStream release name
# the same version, so that none of them can be forgotten when it changes.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/src/data/Version.h version_line REGEX "kProgramVersion = \"")
string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" VATCRAFT_PROGRAM_VERSION "${version_line}")
if(NOT VATCRAFT_PROGRAM_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "src/data/Version.h: no program version of digit groups: '${VATCRAFT_PROGRAM_VERSION}'")
endif()
set(version_numbers)
string(REPLACE "." ";" version_groups ${VATCRAFT_PROGRAM_VERSION})
foreach(group ${version_groups})
  math(EXPR number "${group}")
  list(APPEND version_numbers ${number})
endforeach()
list(JOIN version_numbers "." version_numbers)
if(NOT version_numbers VERSION_EQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The program's version ${VATCRAFT_PROGRAM_VERSION} is not the project's ${PROJECT_VERSION}")
endif()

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

# Files of a Debian package alone, installed only into the package (component "debian").
set(DEBIAN_DOC share/doc/vatcraft)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${DEBIAN_CHANGELOG} ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${DEBIAN_CHANGELOG} VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/debian)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz packaging/copyright
        DESTINATION ${DEBIAN_DOC} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vatcraft)
set(CPACK_PACKAGE_VERSION ${VATCRAFT_PROGRAM_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Every file of the project's own install and the Debian files beside them.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_CURRENT_BINARY_DIR};vatcraft;ALL;/"
                                 "${CMAKE_CURRENT_BINARY_DIR};vatcraft;debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VATCRAFT_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the recipe menu of RL ZR7100 fryer controllers")
set(CPACK_PACKAGE_DESCRIPTION "Vatcraft prepares the recipe menu that an RL ZR7100 fryer controller
loads: 40 products with their names in ten languages, their cook settings
and pictures, up to seven user groups, and the product on each of the
fryer's 12 lanes. It saves the menu as a .cbr menu file, byte for byte in
the controller's own format, and opens menu files made elsewhere.

cbrtool, the command-line companion for service technicians and scripts,
checks, shows, compares, builds and rewrites menu files with the editor's
own reader and writer.")
# The libraries the programs link come from dpkg-shlibdeps. It cannot see what is loaded at run
# time: the window needs Qt's X11 and Wayland plugins, and is laid out for the Liberation faces (and
# IPA Gothic for Katakana and kanji names), which Qt replaces by others when missing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
