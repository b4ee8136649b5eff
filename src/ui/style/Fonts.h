// The fonts of the window. The faces it was designed with are tried first; on a machine without
// them, the metric-compatible Liberation faces stand in.
#pragma once

#include <QFont>

namespace Fonts {
QFont sans(double pointSize, bool bold = false);    // "Microsoft Sans Serif"
QFont arial(double pointSize, bool bold = false);   // "Arial"
QFont tahoma(double pointSize, bool bold = false);  // "Tahoma"
}  // namespace Fonts
