#pragma once

class QFocusEvent;
class QKeyEvent;

// Whether a focus change means the user left the control. A message box or a pop-up menu taking
// the focus for a moment is not leaving it.
bool isLeaving(const QFocusEvent* event);

// What a key means to an inline editor: Return and Enter store the value as leaving does, Escape
// drops the typing; any other key is the editor's own.
enum class EditorKey { Store, Drop, Other };
EditorKey editorKey(const QKeyEvent* event);
