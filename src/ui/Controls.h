// Small control classes that give Qt's widgets the behaviour the menu editor relies on.
#pragma once

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

class QFont;

// The fonts of the window. The faces it was designed with are tried first; on a machine without
// them, the metric-compatible Liberation faces stand in.
namespace Fonts {
QFont sans(double pointSize, bool bold = false);   // "Microsoft Sans Serif"
QFont arial(double pointSize, bool bold = false);  // "Arial"
QFont tahoma(double pointSize, bool bold = false); // "Tahoma"
}  // namespace Fonts

// A plain-text label whose lines are cut with an ellipsis when they are too long for it (a name
// from a file made elsewhere can be); text that fits is drawn exactly as by QLabel.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    ElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}
    // The text as the label draws it.
    QString shownText() const;
    // Text that fits is placed as a focusable QLabel places it, through a text document: lines of
    // whole pixels, the block starting on the pixel above its centred position. The label is
    // drawn without one.
    void setDocumentLineLayout(bool on) { documentLineLayout_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
    void drawLinesAsDocument(QPainter& painter, Qt::Alignment align) const;
    bool documentLineLayout_ = false;
};

// A label that reports the press and the click of the mouse: the product page's value labels and
// the product picture. With `setTakesFocusOnClick`, a press moves the focus to it, as Qt's click
// focus would; the label itself keeps no focus policy, because Qt gives a focusable label a whole
// text document to lay out and draw its text.
class ClickLabel : public ElidingLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    void setTakesFocusOnClick(bool takes) { takesFocusOnClick_ = takes; }

signals:
    void mouseDown();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    bool takesFocusOnClick_ = false;
};

// A hyperlink-style label; the whole of its text is the link. It is drawn as a rich-text link
// would be (underlined, in the palette's link colour, laid out as a text document lays out one
// line) without building a text document. A left click on the text follows it; the pointer
// becomes a hand over the text. It takes the focus like any control. It is a plain widget: Qt
// gives a focusable QLabel a text document of its own.
class LinkLabel : public QWidget {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent = nullptr);
    QString text() const { return text_; }
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Where the text is drawn, in the label's coordinates.
    QRect linkRect() const;

signals:
    void linkClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int textWidth() const;
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool pressedOnLink_ = false;
};

// The number editor. A typed number outside the bounds is taken as the nearest bound when the
// editor gives it up, instead of being refused key by key. A field left empty is no entry at all:
// it shows its last value again.
class DecimalSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);

    // Takes over what was typed, as leaving the editor does; false when the field was left empty.
    bool takeEntry();
    // Whether the operator left the field empty; asked after the editor was left.
    bool leftEmpty() const { return leftEmpty_; }

signals:
    void leave();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool leftEmpty_ = false;
};

// The time editor: up-down buttons, hours 00-23.
class TimePicker : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimePicker(QWidget* parent = nullptr);

    // Takes over a time still being typed ("00:2:00"), as leaving the editor does: the menu bar and
    // the close box take no focus, so nothing else would.
    void takeEntry() { interpretText(); }

signals:
    void leave();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// A drop-down list whose opened list shows rows 16 pixels high, at most `maxItems` of them and
// never taller than `maxHeight` pixels (a longer list scrolls). Qt's own styles would pop up a
// menu with every item at the style's row height instead.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);
    void setDropDownLimits(int maxItems, int maxHeight);

    static constexpr int kItemHeight = 16;

    void showPopup() override;

private:
    int maxItems_ = 30;
    int maxHeight_ = 0;  // 0: no limit beyond the number of items
};

class QDialog;

// The two dialogs' frame: modal, fixed client size, no minimise or maximise box, the window's font.
void setUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QSize clientSize);
// Puts a dialog in the middle of the window that opened it.
void centreOnParent(QDialog* dialog);

// Whether a focus change means the user left the control. A message box or a pop-up menu taking
// the focus for a moment is not leaving it.
bool isLeaving(const QFocusEvent* event);

// The three list grids: no headers, whole-row single selection, read-only, horizontal grid lines.
void setUpListGrid(QTableWidget* grid);
// The selected row of such a grid, or -1.
int selectedRow(const QTableWidget* grid);
