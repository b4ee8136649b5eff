#pragma once

#include <QWidget>

// A hyperlink-style label; the whole of its text is the link, drawn underlined in the palette's
// link colour. A left click on the text follows it, and so do Return and Space while it has the
// focus, which it shows with a focus mark around the text; the pointer becomes a hand over the
// text. (A QLabel showing a rich-text link would make the link a part inside the label: a screen
// reader would meet a label, and Tab would stop at the label and then at its link.)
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

    // Follows the link, as a click on it does.
    void follow() { emit linkClicked(); }

signals:
    void linkClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont linkFont() const;
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool pressedOnLink_ = false;
};
