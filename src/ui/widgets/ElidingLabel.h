#pragma once

#include <QLabel>

// A plain-text label that shows each line of its text cut with an ellipsis where the line is too
// wide for it (a name from a file made elsewhere can be). QLabel lays it out and draws it; this
// only chooses what it shows, by QFontMetrics::elidedText, whenever the text, the font or the
// room changes.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);
    ElidingLabel(const QString& text, QWidget* parent);

    // The whole text; QLabel::text() is what the label shows of it.
    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The width QLabel lays a line out in: inside the frame, the margin and the indent.
    int room() const;
    void elide();

    // What the shown text was cut for; a label is measured again only when one of them changes.
    struct Fit {
        QString text;
        QFont font;
        int room = -1;
        bool operator==(const Fit&) const = default;
    };

    QString fullText_;
    Fit elidedFor_;
};
