#include "ui/LeavingFocus.h"

#include <QFocusEvent>

bool isLeaving(const QFocusEvent* event) {
    // A popup or a window switch takes the focus only for a while, so neither counts.
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}
