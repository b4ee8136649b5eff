# Cross-compiling for 64-bit Windows on Debian with MinGW-w64, used alike by the project, the
# libraries windows.sh builds for it (Qt, libjpeg-turbo, GoogleTest):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
# The posix thread model: the win32 one has no std::thread, std::mutex or std::jthread in GCC 12.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Headers and libraries come from the MinGW sysroot and the prefixes listed in CMAKE_PREFIX_PATH
# (the cache windows.sh fills), never from the build machine's /usr; programs (moc, nasm, the
# project's own generators) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The cached prefixes live outside the sysroot; with the modes above CMake would re-root them under
# it. Listing them in CMAKE_FIND_ROOT_PATH too makes them searched as they are.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

# The runtime DLLs of this compiler, which every program needs beside it (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll), for packaging and for running under Wine.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE MINGW_LIBSTDCXX_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(MINGW_COMPILER_DLL_DIR "${MINGW_LIBSTDCXX_DLL}" DIRECTORY)
set(MINGW_RUNTIME_DLL_DIRS "${MINGW_COMPILER_DLL_DIR};/usr/${MINGW_TRIPLE}/lib" CACHE INTERNAL "")

# pkg-config reads only the .pc files of Windows libraries: those of the cached prefixes and of
# the MinGW sysroot (zlib). The build machine's would hand out its Linux libraries.
set(_mingw_pkg_config_dirs /usr/${MINGW_TRIPLE}/lib/pkgconfig)
foreach(_prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND _mingw_pkg_config_dirs ${_prefix}/lib/pkgconfig ${_prefix}/share/pkgconfig)
endforeach()
list(JOIN _mingw_pkg_config_dirs ":" _mingw_pkg_config_path)
set(ENV{PKG_CONFIG_LIBDIR} "${_mingw_pkg_config_path}")
set(ENV{PKG_CONFIG_PATH} "")
