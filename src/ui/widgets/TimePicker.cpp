#include "ui/widgets/TimePicker.h"

#include <QFocusEvent>
#include <QLineEdit>

#include "ui/document/HistoryKeys.h"
#include "ui/widgets/EditorInput.h"

TimePicker::TimePicker(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("'       'HH:mm:ss"));
    setTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    turnOnlyWithFocus(this);
    storeOnReturnDropOnEscape(
        this, [this] { emit leave(); }, [this] { emit discarded(); });
    HistoryKeys::leaveToEditor(lineEdit());
}

void TimePicker::focusOutEvent(QFocusEvent* event) {
    QTimeEdit::focusOutEvent(event);
    if (isLeaving(event)) emit leave();
}
