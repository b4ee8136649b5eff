// The program's version, shown by the editor's menu bar and About dialog.
#pragma once

inline constexpr const char* kProgramVersion = "20.00.007";
