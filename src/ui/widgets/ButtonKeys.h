// Return and Enter on a push button that has the keyboard focus press it, as Space does: as on
// Windows and in Qt's dialogs. Qt gives a button Return only when it is a dialog's default
// button, which the editor's buttons are not (Return in the image list chooses a picture).
#pragma once

class QAbstractButton;

void pressOnReturn(QAbstractButton* button);
