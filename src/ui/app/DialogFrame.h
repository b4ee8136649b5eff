// The frame of the two dialogs.
#pragma once

#include <QSize>

class QDialog;
class QString;

// The two dialogs' frame: modal, fixed client size, no minimise or maximise box, the window's font
// and its designed palette. Called before the dialog has children.
void setUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QSize clientSize);
// Puts a dialog in the middle of the window that opened it.
void centreOnParent(QDialog* dialog);
