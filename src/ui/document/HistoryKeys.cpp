#include "ui/document/HistoryKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// Claims the history keys for the widget it watches: Qt asks the focused widget first (a
// shortcut override) before it runs a window's shortcut.
class EditorKeeps final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const QKeyCombination key = static_cast<QKeyEvent*>(event)->keyCombination();
            const QKeySequence pressed(key);
            if (pressed == HistoryKeys::undo() || HistoryKeys::redo().contains(pressed)) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

namespace HistoryKeys {

QKeySequence undo() { return QKeySequence(Qt::CTRL | Qt::Key_Z); }

QList<QKeySequence> redo() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

void leaveToEditor(QWidget* editor) { editor->installEventFilter(new EditorKeeps(editor)); }

}  // namespace HistoryKeys
