#include "ui/widgets/LeavingFocus.h"

#include <QFocusEvent>
#include <QKeyEvent>

bool isLeaving(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

EditorKey editorKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return EditorKey::Store;
        case Qt::Key_Escape: return EditorKey::Drop;
        default: return EditorKey::Other;
    }
}
