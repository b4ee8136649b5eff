#include "ui/widgets/CustomTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "convert/TextBoxLines.h"
#include "ui/document/HistoryKeys.h"
#include "ui/document/TextConversion.h"
#include "ui/widgets/EditorInput.h"

namespace {
// A multi-line box shows line breaks as paragraphs. A one-line box shows each as this mark, in the
// line with the rest, so that the whole name it stores is in view and within reach of the caret.
constexpr QChar kLineBreakMark(0x21B5);  // "↵"

// Its text form has CR LF at every line break.
QString toBoxForm(const QString& plain) {
    QString box = plain;
    box.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return box;
}
QString toPlainForm(const QString& box) {
    QString plain = box;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain;
}
}  // namespace

QString CustomTextBox::fromShown(const QString& shown) const {
    if (multiline_) return shown;
    QString plain = shown;
    plain.replace(kLineBreakMark, QLatin1Char('\n'));
    return plain;
}

QString CustomTextBox::toShown(const QString& plain) const {
    if (multiline_) return plain;
    QString shown = plain;
    shown.replace(QLatin1Char('\n'), kLineBreakMark);
    return shown;
}

QString CustomTextBox::textWithInsertion(const QString& inserted) const {
    const QTextCursor cursor = textCursor();
    QString text = toPlainText();
    text.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), inserted);
    return fromShown(text);
}

CustomTextBox::CustomTextBox(bool multiline, QWidget* parent) : QTextEdit(parent), multiline_(multiline) {
    setAcceptRichText(false);
    setAcceptDrops(false);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    document()->setDocumentMargin(multiline ? 2 : 3);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::NoWrap);
    document()->setDefaultTextOption(option);
    HistoryKeys::leaveToEditor(this);
}

void CustomTextBox::vSetText(const QString* text) {
    if (text == nullptr) {
        setBoxText(fromU16(CustomTextBox_vSetText(nullptr)));
        return;
    }
    setBoxText(fromU16(CustomTextBox_vSetText(toU16(*text))));
}

QString CustomTextBox::szGetText() const { return fromU16(CustomTextBox_szGetText(toU16(boxText()))); }

int CustomTextBox::nGetTextLength() const { return static_cast<int>(CustomTextBox_nGetTextLength(toU16(boxText()))); }

QString CustomTextBox::boxText() const { return toBoxForm(fromShown(toPlainText())); }

void CustomTextBox::setBoxText(const QString& text) { setPlainText(toShown(toPlainForm(text))); }

int CustomTextBox::roomLeft() const {
    const QTextCursor cursor = textCursor();
    const QString selected = toBoxForm(fromShown(cursor.selection().toPlainText()));
    return maxLength_ - (static_cast<int>(boxText().size()) - static_cast<int>(selected.size()));
}

void CustomTextBox::pasteText(const QString& text) {
    caretBeforeEdit_ = textCursor().position();
    if (acceptsPaste && !acceptsPaste(text)) return;
    // Line breaks of any kind become the box's own; a single-line box takes the first line only.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!multiline_) normalized = normalized.section(QLatin1Char('\n'), 0, 0);
    // Within the limit, a line break counting two; never half a line break.
    int room = roomLeft();
    QString fitted;
    for (QChar c : normalized) {
        const int cost = c == QLatin1Char('\n') ? 2 : 1;
        if (cost > room) break;
        fitted += c;
        room -= cost;
    }
    if (fitted.isEmpty()) return;
    textCursor().insertText(fitted);
}

bool CustomTextBox::editingKey(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    switch (event->key()) {
        case Qt::Key_A: selectAll(); return true;
        case Qt::Key_C: copy(); return true;
        case Qt::Key_X: cut(); return true;
        case Qt::Key_Z: undo(); return true;
        case Qt::Key_V: pasteText(QApplication::clipboard()->text()); return true;
        default: return false;
    }
}

void CustomTextBox::keyPressEvent(QKeyEvent* event) {
    caretBeforeEdit_ = textCursor().position();
    if (keyDown && keyDown(event)) return;
    const QString text = event->text();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!text.isEmpty() && (text.at(0).isPrint() || enter || text.at(0) == QLatin1Char('\b'))) {
        const QChar typed = enter ? QChar(u'\r') : text.at(0);
        if (keyPress && keyPress(typed)) return;
        if (enter && !multiline_) return;
        if (typed != QLatin1Char('\b') && roomLeft() < (enter ? 2 : 1)) return;
    }
    if (enter && multiline_) {
        // A plain line break whatever the modifiers, never a soft one.
        textCursor().insertText(QStringLiteral("\n"));
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CustomTextBox::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    if (isLeaving(event)) emit leave();
}

QMimeData* CustomTextBox::createMimeDataFromSelection() const {
    // What is copied or dragged out is the name's own text, line break and all.
    auto* data = new QMimeData;
    data->setText(fromShown(textCursor().selection().toPlainText()));
    return data;
}

bool CustomTextBox::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void CustomTextBox::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) pasteText(source->text());
}
