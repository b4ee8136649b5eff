#include "ui/widgets/ElidingLabel.h"

#include <QEvent>
#include <QStyle>

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent) : ElidingLabel(parent) {
    fullText_ = text;
    setText(text);
}

// Measuring a line shapes it, as drawing it does once more: the label is measured only once it is
// shown, with the font and the room it has then, and again only when one of them changes.
void ElidingLabel::setFullText(const QString& text) {
    if (text == fullText_ && !text.isEmpty()) return;
    fullText_ = text;
    if (isVisible()) {
        elide();
    } else {
        elidedFor_ = Fit{};
        setText(fullText_);
    }
}

void ElidingLabel::showEvent(QShowEvent* event) {
    elide();
    QLabel::showEvent(event);
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (isVisible()) elide();
}

void ElidingLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
        case QEvent::LayoutDirectionChange:
            if (isVisible()) elide();
            break;
        default: break;
    }
}

// As QLabel places its text: an indent of -1 in a frame is half an 'x' less the margin, and an
// indent moves the text only from the side it is aligned to.
int ElidingLabel::room() const {
    int width = contentsRect().width() - 2 * margin();
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0) indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (indent > 0 && (align & (Qt::AlignLeft | Qt::AlignRight))) width -= indent;
    return width;
}

void ElidingLabel::elide() {
    const Fit now{fullText_, font(), room()};
    if (now == elidedFor_) return;
    elidedFor_ = now;
    const QFontMetrics metrics(now.font);
    QStringList lines = fullText_.split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, now.room);
    const QString shown = lines.join(QLatin1Char('\n'));
    if (shown != text()) setText(shown);
}
