#pragma once

#include <QLabel>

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

// The height a text document gives each line of text in `font`: the whole pixels its ascent,
// descent and leading reach. Labels and links that stand in for a text document place lines by it.
int documentLineHeight(const QFont& font);
