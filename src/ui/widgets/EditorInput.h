// How the inline editors and the drop-down lists take the focus leaving them, the keys that end an
// entry and the mouse wheel: the same rule for each, written once.
#pragma once

#include <functional>

class QFocusEvent;
class QWidget;

// Whether a focus change means the user left the control. A message box or a pop-up menu taking
// the focus for a moment is not leaving it.
bool isLeaving(const QFocusEvent* event);

// The wheel turns `control` (a list, a number, a time) only while it has the keyboard focus: over
// a control the pointer merely passes, it changes nothing, and nothing behind it scrolls either.
void turnOnlyWithFocus(QWidget* control);

// Return and Enter in `editor` store what was typed, as leaving it does; Escape drops it. Every
// other key is the editor's own.
void storeOnReturnDropOnEscape(QWidget* editor, std::function<void()> store, std::function<void()> drop);
