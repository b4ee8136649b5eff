// What the tests on every platform share about the platform itself: UTF-8 names as paths, and the
// platform's own text for an error, as the program's messages show it.
#pragma once

#include <filesystem>
#include <string>

// A path from a UTF-8 name, and a path's UTF-8 name: on Windows std::filesystem takes a narrow
// string for the ANSI code page's, whatever the program's code page is.
std::filesystem::path utf8Path(const std::string& name);
std::string utf8Name(const std::filesystem::path& path);

// A Windows error code, for a test's expected message.
struct WindowsCode {
    unsigned long code = 0;
};
inline constexpr WindowsCode kWindowsFileNotFound{2}, kWindowsAccessDenied{5}, kWindowsInvalidHandle{6},
    kWindowsIoDevice{1117};

// What the platform says of an error, as the program's messages show it: on Linux the C library's
// text, given here; on Windows the system's own text for the Windows error.
std::string platformText(const char* posix, WindowsCode windows);
