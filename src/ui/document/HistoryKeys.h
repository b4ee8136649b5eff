// The keys of the menu's history: Ctrl+Z takes the last step back, Ctrl+Shift+Z and Ctrl+Y bring
// it again, on every page.
#pragma once

#include <QKeySequence>
#include <QList>

class QWidget;

namespace HistoryKeys {
QKeySequence undo();
QList<QKeySequence> redo();
// While `editor` has the focus the keys are its own (Ctrl+Z undoes its typing), never the window's.
void leaveToEditor(QWidget* editor);
}  // namespace HistoryKeys
