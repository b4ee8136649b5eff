// The text box of the product-name editor and the group name box.
//
// Stored names break their lines with a single line feed; the box reports and takes its text with
// CR LF between lines, the form in which its character limit counts a line break as two. A
// one-line box shows a line break as the mark "↵" in its line.
#pragma once

#include <QTextEdit>
#include <functional>

class CustomTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit CustomTextBox(bool multiline, QWidget* parent = nullptr);

    // The stored text (line feeds) into the box; null gives an empty box.
    void vSetText(const QString* text);
    void vSetText(const QString& text) { vSetText(&text); }
    // The box's text with every carriage return removed: line feeds between lines.
    QString szGetText() const;
    // Characters of the box's text other than carriage returns.
    int nGetTextLength() const;

    // The box's own text, CR LF between lines.
    QString boxText() const;
    void setBoxText(const QString& text);

    // The name as it would be (line feeds between lines) if `inserted` replaced the selection.
    QString textWithInsertion(const QString& inserted) const;
    // How many characters typing or pasting may still add (a line break counting two).
    int roomLeft() const;

    // Typed and pasted text never takes the box past this many characters (a line break counts
    // two); text set by the program is not limited.
    void setMaxLength(int length) { maxLength_ = length; }

    // Where the caret stood before the last key stroke or paste: where it goes back to when the
    // owner takes that change back.
    int caretBeforeEdit() const { return caretBeforeEdit_; }

    // Inserts `text` at the caret as a paste does: through the paste filter and within the limit.
    void pasteText(const QString& text);
    // The box's editing keys: Ctrl+A selects the whole text, Ctrl+C copies, Ctrl+X cuts, Ctrl+Z
    // undoes the last edit, Ctrl+V pastes the clipboard's text as pasteText does. True when `event`
    // was one of them; the key then does nothing else.
    bool editingKey(QKeyEvent* event);

    // The owner's say over key strokes and pastes.
    // keyDown sees every key first and returns true to swallow it.
    std::function<bool(QKeyEvent*)> keyDown;
    // keyPress sees each typed character and returns true to drop it.
    std::function<bool(QChar)> keyPress;
    // acceptsPaste is asked before any paste (keyboard, context menu) and may refuse it.
    std::function<bool(const QString&)> acceptsPaste;

signals:
    // The focus went to another control of the window (not to a message box or a pop-up).
    void leave();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The document's text and the name's text: the same but for a one-line box's marks.
    QString fromShown(const QString& shown) const;
    QString toShown(const QString& plain) const;
    bool multiline_;
    int maxLength_ = 32767;
    int caretBeforeEdit_ = 0;
};
