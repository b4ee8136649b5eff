#include "ui/widgets/ElidingLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include "ui/widgets/PlainBox.h"

// Where QLabel lays out its text: inside the frame and the margin, and past the indent on the
// side the text is aligned to.
QRect ElidingLabel::textRect() const {
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int m = indent();
    if (m < 0 && frameWidth() > 0) m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (m > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & Qt::AlignLeft) r.setLeft(r.left() + m);
        if (align & Qt::AlignRight) r.setRight(r.right() - m);
        if (align & Qt::AlignTop) r.setTop(r.top() + m);
        if (align & Qt::AlignBottom) r.setBottom(r.bottom() - m);
    }
    return r;
}

void ElidingLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) shapedValid_ = false;
    QLabel::changeEvent(event);
}

const ElidingLabel::ShapedLines* ElidingLabel::shapedLines() const {
    if (!shapedValid_ || shapedText_ != text()) {
        shapedText_ = text();
        shapedValid_ = true;
        shaped_.clear();
        shapedUsable_ = layoutDirection() == Qt::LeftToRight;
        if (shapedUsable_) {
            for (const QString& line : shapedText_.split(QLatin1Char('\n'))) {
                if (line.isEmpty()) {
                    shaped_.push_back(nullptr);
                } else if (ShapedLine::handles(line)) {
                    shaped_.push_back(std::make_unique<ShapedLine>(line, font(), this));
                } else {
                    shapedUsable_ = false;
                    shaped_.clear();
                    break;
                }
            }
        }
    }
    return shapedUsable_ ? &shaped_ : nullptr;
}

QSize ElidingLabel::shapedSizeHint() const {
    // A text document (rich text, selectable text, a label taking the focus), a mnemonic, word wrap
    // or a minimum width each measure otherwise.
    if (!pixmap().isNull() || wordWrap() || buddy() || minimumWidth() > 0 || text().contains(QLatin1Char('\n')) ||
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) ||
        focusPolicy() != Qt::NoFocus || textFormat() == Qt::RichText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())) || text().isRightToLeft())
        return {};
    ensurePolished();
    const ShapedLines* lines = shapedLines();
    if (!lines || lines->size() != 1 || !lines->front()) return {};
    const ShapedLine& line = *lines->front();
    int hextra = 2 * margin();
    int vextra = hextra;
    int m = indent();
    if (m < 0 && frameWidth() > 0) m = fontMetrics().horizontalAdvance(QLatin1Char('x')) - margin() * 2;
    if (m > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & (Qt::AlignLeft | Qt::AlignRight)) hextra += m;
        if (align & (Qt::AlignTop | Qt::AlignBottom)) vextra += m;
    }
    // The text's box at the top left, in whole pixels, as QFontMetrics::boundingRect gives it.
    const QSize text(qCeil(line.naturalWidth()), qCeil(line.height()));
    const QMargins contents = contentsMargins();
    return QSize(text.width() + hextra + contents.left() + contents.right(),
                 text.height() + vextra + contents.top() + contents.bottom())
        .expandedTo(minimumSize());
}

QSize ElidingLabel::sizeHint() const {
    const QSize shaped = shapedSizeHint();
    return shaped.isValid() ? shaped : QLabel::sizeHint();
}

QSize ElidingLabel::minimumSizeHint() const {
    const QSize shaped = shapedSizeHint();
    return shaped.isValid() ? shaped : QLabel::minimumSizeHint();
}

bool ElidingLabel::fits(const ShapedLines& lines) const {
    const int room = textRect().width();
    return std::all_of(lines.begin(), lines.end(), [room](const auto& line) { return !line || line->fitsIn(room); });
}

QString ElidingLabel::shownText() const {
    if (!pixmap().isNull()) return text();
    if (const ShapedLines* lines = shapedLines(); lines && fits(*lines)) return text();
    const QFontMetrics metrics = fontMetrics();
    const int width = textRect().width();
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

void ElidingLabel::drawBox(QPainter& painter) {
    if (!drawPlainBox(painter, *this)) drawFrame(&painter);
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    const ShapedLines* lines = pixmap().isNull() && isEnabled() ? shapedLines() : nullptr;
    // Several lines that QLabel lays out as one block are left to it.
    if (!lines || (!documentLineLayout_ && lines->size() > 1) || !fits(*lines)) {
        paintWithoutShapedLines(event);
        return;
    }
    QPainter painter(this);
    drawBox(painter);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (documentLineLayout_) {
        drawLinesAsDocument(painter, align, lines);
    } else if (const ShapedLine* line = lines->front().get()) {
        painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
        line->draw(painter, textRect(), int(align));
    }
}

void ElidingLabel::paintWithoutShapedLines(QPaintEvent* event) {
    const QString shown = shownText();
    const bool fits = shown == text();
    if (fits && (!documentLineLayout_ || !pixmap().isNull() || text().isEmpty())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (fits) drawLinesAsDocument(painter, align, nullptr);
    else style()->drawItemText(&painter, textRect(), int(align), palette(), isEnabled(), shown, foregroundRole());
}

int documentLineHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return qCeil(metrics.ascent() + metrics.descent() + metrics.leading());
}

// QLabel places a text document's block at the top of the pixel where its centred (or
// bottom-aligned) position falls. `lines` are the shaped lines when there are.
void ElidingLabel::drawLinesAsDocument(QPainter& painter, Qt::Alignment align, const ShapedLines* lines) const {
    const QRect area = textRect();
    const int lineHeight = documentLineHeight(font());
    const QStringList texts = text().split(QLatin1Char('\n'));
    const qreal blockHeight = qreal(lineHeight) * texts.size();
    qreal offset = 0;
    if (align & Qt::AlignVCenter) offset = std::max((area.height() - blockHeight) / 2, qreal(0));
    else if (align & Qt::AlignBottom) offset = std::max(area.height() - blockHeight, qreal(0));
    int top = qFloor(area.y() + offset);
    const int flags = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip;
    if (lines) painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRect lineRect(area.x(), top, area.width(), lineHeight);
        if (lines) {
            if (const ShapedLine* line = (*lines)[std::size_t(i)].get()) line->draw(painter, lineRect, flags);
        } else if (!texts[i].isEmpty()) {
            style()->drawItemText(&painter, lineRect, flags, palette(), isEnabled(), texts[i], foregroundRole());
        }
        top += lineHeight;
    }
}
