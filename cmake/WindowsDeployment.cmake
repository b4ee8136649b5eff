# What a Windows program of this project needs beside it on a machine without Qt or MinGW, and
# the installer (NSIS) and portable ZIP that CPack makes of it:
#   include(cmake/WindowsDeployment.cmake)
#   install(TARGETS vatcraft cbrtool RUNTIME DESTINATION .)
#   vatcraft_windows_deployment(NAME vatcraft DISPLAY_NAME Vatcraft VERSION 20.00.007
#                               SHORTCUTS vatcraft "Vatcraft" QT_LIBRARIES Core Gui Widgets
#                               QT_PLUGINS QWindowsIntegrationPlugin QWindowsVistaStylePlugin ...
#                               DLLS /path/libturbojpeg.dll)
#   cmake --build BUILD --target package  ->  NAME-VERSION-win64-setup.exe, NAME-VERSION-win64.zip
# Everything goes into the root of the install folder, with the plugins in their kinds' folders
# (platforms/, styles/, imageformats/): Qt looks for plugins beside the program, and Windows for
# DLLs beside it first, so the folder works wherever it is put, installed or unzipped.

function(vatcraft_windows_deployment)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;DISPLAY_NAME;VERSION" "SHORTCUTS;QT_LIBRARIES;QT_PLUGINS;DLLS")

  set(dlls ${arg_DLLS})
  foreach(library IN LISTS arg_QT_LIBRARIES)
    list(APPEND dlls "$<TARGET_FILE:Qt6::${library}>")
  endforeach()
  # The compiler's runtime: C++ library, unwinder, threads. Found where the compiler keeps them,
  # outside the cross build's search roots.
  foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    find_file(runtime_dll_${runtime} ${runtime} PATHS ${MINGW_RUNTIME_DLL_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND dlls ${runtime_dll_${runtime}})
  endforeach()
  # Named one by one: install(RUNTIME_DEPENDENCY_SET) lower-cases the names it finds (qt6core.dll),
  # which a case-sensitive disk then does not have.
  install(FILES ${dlls} DESTINATION .)

  foreach(plugin IN LISTS arg_QT_PLUGINS)
    # The plugin's kind is the name of the folder Qt installed it in.
    get_target_property(location Qt6::${plugin} IMPORTED_LOCATION_RELEASE)
    if(NOT location)
      get_target_property(location Qt6::${plugin} LOCATION)
    endif()
    get_filename_component(kind_folder "${location}" DIRECTORY)
    get_filename_component(kind "${kind_folder}" NAME)
    install(FILES "${location}" DESTINATION ${kind})
  endforeach()

  # CPack strips the programs but not the files installed as files: Debian's libstdc++-6.dll
  # alone is 24 MB with its debugging information and 2 MB without.
  install(CODE "
    file(GLOB_RECURSE installed_dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll IN LISTS installed_dlls)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

  set(CPACK_GENERATOR NSIS ZIP)
  set(CPACK_PACKAGE_NAME ${arg_NAME})
  set(CPACK_PACKAGE_VERSION ${arg_VERSION})
  set(CPACK_PACKAGE_FILE_NAME ${arg_NAME}-${arg_VERSION}-win64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY ${arg_DISPLAY_NAME})
  set(CPACK_PACKAGE_EXECUTABLES ${arg_SHORTCUTS})
  set(CPACK_STRIP_FILES ON)
  # The installer's name gains "-setup"; the ZIP keeps the plain one.
  set(config ${CMAKE_CURRENT_BINARY_DIR}/WindowsPackageNames.cmake)
  file(WRITE ${config} "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n  set(CPACK_PACKAGE_FILE_NAME \"${arg_NAME}-${arg_VERSION}-win64-setup\")\nendif()\n")
  set(CPACK_PROJECT_CONFIG_FILE ${config})
  # Debian's makensis makes 32-bit installers unless told otherwise, and a 64-bit Wine (as on a
  # 64-bit Windows without its 32-bit part) cannot start those. CPack splits
  # CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS at its spaces, so a script adds the argument.
  set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/windows/makensis-amd64)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_DISPLAY_NAME ${arg_DISPLAY_NAME})
  set(CPACK_NSIS_PACKAGE_NAME ${arg_DISPLAY_NAME})
  # The programs are in the root of the install folder, not in bin\ where CPack's shortcuts point
  # by default.
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  include(CPack)
endfunction()
