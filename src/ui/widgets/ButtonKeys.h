// The keys that press the window's buttons, links and labels.
#pragma once

class QAbstractButton;
class QKeyEvent;

// Whether `event` is a key pressed without Shift, Ctrl, Alt or Meta; a key of the keypad counts
// as its like on the main keyboard (Enter as Return).
bool isPlainKey(const QKeyEvent* event);

// Return and Enter on a push button that has the keyboard focus press it, as Space does: as on
// Windows and in Qt's dialogs. Qt gives a button Return only when it is a dialog's default
// button, which the editor's buttons are not (Return in the image list chooses a picture).
void pressOnReturn(QAbstractButton* button);
