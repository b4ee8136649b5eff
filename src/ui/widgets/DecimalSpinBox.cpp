#include "ui/widgets/DecimalSpinBox.h"

#include <QFocusEvent>
#include <QLineEdit>

#include "ui/document/HistoryKeys.h"
#include "ui/widgets/EditorInput.h"

DecimalSpinBox::DecimalSpinBox(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    turnOnlyWithFocus(this);
    storeOnReturnDropOnEscape(
        this, [this] { emit leave(); }, [this] { emit discarded(); });
    HistoryKeys::leaveToEditor(lineEdit());
}

QValidator::State DecimalSpinBox::validate(QString& input, int&) const {
    const QString digits = input.trimmed();
    if (digits.isEmpty()) return QValidator::Intermediate;
    for (QChar c : digits)
        if (!c.isDigit()) return QValidator::Invalid;
    bool ok = false;
    const qlonglong v = digits.left(12).toLongLong(&ok);
    return ok && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void DecimalSpinBox::fixup(QString& input) const {
    bool ok = false;
    const qlonglong v = input.trimmed().left(12).toLongLong(&ok);
    const qlonglong clamped = !ok ? value() : v < minimum() ? minimum() : v > maximum() ? maximum() : v;
    input = QString::number(clamped);
}

bool DecimalSpinBox::takeEntry() {
    if (cleanText().trimmed().isEmpty()) leftEmpty_ = true;
    interpretText();
    return !leftEmpty_;
}

void DecimalSpinBox::focusInEvent(QFocusEvent* event) {
    leftEmpty_ = false;
    QSpinBox::focusInEvent(event);
}

void DecimalSpinBox::focusOutEvent(QFocusEvent* event) {
    // Qt interprets the text on its way out, and an empty one becomes a number: note it first.
    const bool leaving = isLeaving(event);
    if (leaving && cleanText().trimmed().isEmpty()) leftEmpty_ = true;
    QSpinBox::focusOutEvent(event);
    if (leaving) emit leave();
}
