#include "ui/widgets/TimePicker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "ui/document/HistoryKeys.h"
#include "ui/widgets/LeavingFocus.h"

TimePicker::TimePicker(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("'       'HH:mm:ss"));
    setTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    HistoryKeys::leaveToEditor(lineEdit());
}

void TimePicker::focusOutEvent(QFocusEvent* event) {
    QTimeEdit::focusOutEvent(event);
    if (isLeaving(event)) emit leave();
}

void TimePicker::keyPressEvent(QKeyEvent* event) {
    switch (editorKey(event)) {
        case EditorKey::Store:
            event->accept();
            emit leave();
            return;
        case EditorKey::Drop:
            event->accept();
            emit discarded();
            return;
        case EditorKey::Other: QTimeEdit::keyPressEvent(event);
    }
}

void TimePicker::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) QTimeEdit::wheelEvent(event);
    else event->accept();
}
