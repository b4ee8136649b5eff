#pragma once

class QFocusEvent;

// Whether a focus change means the user left the control. A message box or a pop-up menu taking
// the focus for a moment is not leaving it.
bool isLeaving(const QFocusEvent* event);
