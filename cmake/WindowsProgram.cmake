# The project on Windows (./windows.sh builds it on Debian with MinGW-w64), included by
# CMakeLists.txt in place of the Debian packaging: each program's resources (the UTF-8 manifest
# and the version; the editor's icon), the installer and the portable ZIP, and the tests of what
# only the Windows build has.

# The program's version (VATCRAFT_PROGRAM_VERSION, "20.00.007", read by CMakeLists.txt) names
# the installer and the ZIP; the version resource takes its numbers as four, 20,0,7,0.
set(version_numbers ${VATCRAFT_VERSION_NUMBERS} 0 0 0)
list(SUBLIST version_numbers 0 4 version_numbers)
list(JOIN version_numbers "," VATCRAFT_VERSION_COMMAS)

# The editor's icon: the desktop's sizes in one .ico, the largest kept as PNG as Windows keeps it.
find_program(ICOTOOL icotool REQUIRED)
set(VATCRAFT_ICO ${CMAKE_CURRENT_BINARY_DIR}/vatcraft.ico)
set(small_icons)
foreach(size ${PROGRAM_ICON_SIZES})
  if(NOT size EQUAL 256)
    list(APPEND small_icons ${PROJECT_SOURCE_DIR}/assets/icons/vatcraft-${size}.png)
  endif()
endforeach()
add_custom_command(OUTPUT ${VATCRAFT_ICO}
  COMMAND ${ICOTOOL} -c -o ${VATCRAFT_ICO} ${small_icons} -r ${PROJECT_SOURCE_DIR}/assets/icons/vatcraft-256.png
  DEPENDS ${small_icons} ${PROJECT_SOURCE_DIR}/assets/icons/vatcraft-256.png
  COMMENT "The program's icon for Windows")

# Every program gets the manifest (UTF-8 as the narrow code page: argv, and every C-runtime call
# that takes a name) and a version; the editor its icon, which Explorer, the Start menu and the
# file association show.
function(vatcraft_windows_resources target description)
  set(VATCRAFT_MANIFEST ${PROJECT_SOURCE_DIR}/assets/windows/program.manifest)
  set(VATCRAFT_PROGRAM ${target})
  set(VATCRAFT_DESCRIPTION ${description})
  set(VATCRAFT_ICON_LINE "")
  if(target STREQUAL "vatcraft")
    set(VATCRAFT_ICON_LINE "IDI_ICON1 ICON \"${VATCRAFT_ICO}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/resources/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/assets/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${VATCRAFT_MANIFEST};${VATCRAFT_ICO}")
endfunction()

# Once every target of the project exists: each program of the top folder.
function(vatcraft_windows_all_resources)
  get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    if(target STREQUAL "vatcraft")
      vatcraft_windows_resources(${target} "Vatcraft, the RL ZR7100 menu editor")
    elseif(target STREQUAL "cbrtool")
      vatcraft_windows_resources(${target} "cbrtool, the RL ZR7100 menu file tool")
    else()
      vatcraft_windows_resources(${target} "Vatcraft test program ${target}")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vatcraft_windows_all_resources)

# ---- the installer and the ZIP -------------------------------------------------------------------
include(${CMAKE_CURRENT_LIST_DIR}/WindowsDeployment.cmake)
install(TARGETS vatcraft cbrtool RUNTIME DESTINATION .)

# The licences of what is shipped: the program's own (GPL-3.0-or-later), Qt's (LGPL-3.0, with
# where its source is to be had), libjpeg-turbo's, zlib's and the compiler runtime's.
set(VATCRAFT_QT_SOURCE_VERSION "${Qt6_VERSION}" CACHE STRING "The Debian version of the qt6-base source Qt was built from")
set(LICENSES_DIR ${CMAKE_CURRENT_BINARY_DIR}/licenses)
configure_file(${PROJECT_SOURCE_DIR}/assets/windows/THIRD-PARTY.txt.in ${LICENSES_DIR}/THIRD-PARTY.txt @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME GPL-3.0.txt)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION licenses RENAME LGPL-3.0.txt)
install(FILES ${LICENSES_DIR}/THIRD-PARTY.txt DESTINATION licenses)
foreach(copyright zlib:/usr/share/doc/libz-mingw-w64/copyright mingw-w64:/usr/share/doc/mingw-w64-common/copyright
                  gcc-runtime:/usr/share/doc/gcc-mingw-w64-base/copyright)
  string(REGEX REPLACE ":.*" "" name ${copyright})
  string(REGEX REPLACE "^[^:]*:" "" file ${copyright})
  if(EXISTS ${file})
    install(FILES ${file} DESTINATION licenses RENAME ${name}-copyright.txt)
  endif()
endforeach()
pkg_get_variable(TURBOJPEG_PREFIX libturbojpeg prefix)
install(FILES ${TURBOJPEG_PREFIX}/share/doc/libjpeg-turbo/LICENSE.md DESTINATION licenses RENAME libjpeg-turbo-LICENSE.md)

# What the installer adds beside CPack's own: the .cbr file type for the editor, cbrtool's folder
# on the system's PATH; the uninstaller takes both away again.
# Included by name: CMake would take the quotes and semicolons of NSIS commands for its own.
set(CPACK_NSIS_DEFINES "!include ${PROJECT_SOURCE_DIR}/assets/windows/installer-defines.nsh")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!include ${PROJECT_SOURCE_DIR}/assets/windows/install.nsh")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!include ${PROJECT_SOURCE_DIR}/assets/windows/uninstall.nsh")
set(CPACK_NSIS_INSTALLED_ICON_NAME vatcraft.exe)
set(CPACK_NSIS_MUI_ICON ${VATCRAFT_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VATCRAFT_ICO})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_VENDOR "Vatcraft")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "The editor of the RL ZR7100 fryer controller's recipe menu")

find_file(ZLIB_DLL zlib1.dll PATHS /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
vatcraft_windows_deployment(NAME vatcraft DISPLAY_NAME Vatcraft VERSION ${VATCRAFT_PROGRAM_VERSION}
                            SHORTCUTS vatcraft Vatcraft
                            QT_LIBRARIES Core Gui Widgets
                            QT_PLUGINS QWindowsIntegrationPlugin QWindowsVistaStylePlugin QGifPlugin
                            DLLS ${TURBOJPEG_PREFIX}/bin/libturbojpeg.dll ${ZLIB_DLL})

# ---- tests of the Windows build --------------------------------------------------------------------
# cbrtool.exe under Wine: every corpus menu rewritten byte for byte, dumps equal to those of the
# Linux build when one is given, standard input and output as bytes, names in UTF-8, Windows'
# own error texts.
set(VATCRAFT_LINUX_CBRTOOL "" CACHE FILEPATH "A Linux build's cbrtool, whose dumps the Windows one must equal")
add_test(NAME windows.CbrToolUnderWine
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/cbrtool-under-wine.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                 -- $<TARGET_FILE:cbrtool> ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus "${VATCRAFT_LINUX_CBRTOOL}"
                 ${CMAKE_CURRENT_BINARY_DIR}/cbrtool-under-wine)
