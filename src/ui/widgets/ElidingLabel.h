#pragma once

#include <QLabel>
#include <memory>
#include <vector>

#include "ui/widgets/ShapedLine.h"

// A plain-text label whose lines are cut with an ellipsis when they are too long for it (a name
// from a file made elsewhere can be); text that fits is drawn exactly as by QLabel. Each line is
// shaped once and kept until the text or the font changes: the same layout tells whether it fits
// and draws it.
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

    // QLabel's, measured from the shaped line where there is one: QLabel measures its text
    // three times over to give them.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using ShapedLines = std::vector<std::unique_ptr<ShapedLine>>;  // null for an empty line
    QRect textRect() const;
    // The lines of the text, shaped; null when a line is one that ShapedLine leaves to QLabel.
    const ShapedLines* shapedLines() const;
    // The size QLabel gives a one-line plain text, from its shaped line; empty when QLabel must
    // measure the text itself.
    QSize shapedSizeHint() const;
    bool fits(const ShapedLines& lines) const;
    void drawBox(QPainter& painter);
    void drawLinesAsDocument(QPainter& painter, Qt::Alignment align, const ShapedLines* lines) const;
    void paintWithoutShapedLines(QPaintEvent* event);

    bool documentLineLayout_ = false;
    // The lines of `shapedText_`, shaped in the label's font; `shapedUsable_` is false when a line
    // is one that ShapedLine leaves to QLabel.
    mutable QString shapedText_;
    mutable bool shapedValid_ = false;
    mutable bool shapedUsable_ = false;
    mutable ShapedLines shaped_;
};

// The height a text document gives each line of text in `font`: the whole pixels its ascent,
// descent and leading reach. Labels and links that stand in for a text document place lines by it.
int documentLineHeight(const QFont& font);
