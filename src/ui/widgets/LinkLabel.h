#pragma once

#include <QWidget>
#include <memory>

class ShapedLine;

// A hyperlink-style label; the whole of its text is the link. It is drawn as a rich-text link
// would be (underlined, in the palette's link colour, laid out as a text document lays out one
// line) without building a text document. Its text is shaped once, in the underlined font, for
// its width and its drawing. A left click on the text follows it, and so do Return and Space
// while it has the focus, which it shows with a focus mark around the text; the pointer becomes
// a hand over the text. It is a plain widget: Qt gives a focusable QLabel a text document of its
// own.
class LinkLabel : public QWidget {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent = nullptr);
    ~LinkLabel() override;
    QString text() const { return text_; }
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Where the text is drawn, in the label's coordinates.
    QRect linkRect() const;

    // Follows the link, as a click on it does.
    void follow() { emit linkClicked(); }

signals:
    void linkClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int textWidth() const;
    const ShapedLine& shaped() const;
    QString text_;
    mutable std::unique_ptr<ShapedLine> shaped_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool pressedOnLink_ = false;
};
