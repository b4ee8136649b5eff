#include "ui/Controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtMath>

namespace Fonts {
namespace {
// The faces the window was designed with come first; those this machine does not have are left
// out once, at the first use of each list, so that Qt does not look for them (and for fontconfig's
// stand-ins for them) every time a font is set up. The face drawn is the same either way: the
// first installed one.
QStringList installed(std::initializer_list<const char*> wanted) {
    // The database's own list: asking hasFamily() runs fontconfig's substitution rules once more
    // for every name. A family that several foundries make is listed as "Family [Foundry]".
    QStringList available = QFontDatabase::families();
    for (QString& family : available)
        if (const qsizetype foundry = family.indexOf(QLatin1String(" [")); foundry > 0) family.truncate(foundry);
    QStringList families;
    for (const char* family : wanted) {
        const QString name = QString::fromLatin1(family);
        if (!families.isEmpty() || available.contains(name, Qt::CaseInsensitive)) families << name;
    }
    if (families.isEmpty())
        for (const char* family : wanted) families << QString::fromLatin1(family);
    return families;
}

QFont make(const QStringList& families, double pointSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
}  // namespace

QFont sans(double pointSize, bool bold) {
    static const QStringList families = installed({"Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"});
    return make(families, pointSize, bold);
}
QFont arial(double pointSize, bool bold) {
    static const QStringList families = installed({"Arial", "Liberation Sans", "DejaVu Sans"});
    return make(families, pointSize, bold);
}
QFont tahoma(double pointSize, bool bold) {
    static const QStringList families = installed({"Tahoma", "DejaVu Sans", "Liberation Sans"});
    return make(families, pointSize, bold);
}
}  // namespace Fonts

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

QString ElidingLabel::shownText() const {
    if (!pixmap().isNull()) return text();
    const QFontMetrics metrics = fontMetrics();
    const int width = textRect().width();
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    const bool fits = shown == text();
    if (fits && (!documentLineLayout_ || !pixmap().isNull() || text().isEmpty())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (fits) drawLinesAsDocument(painter, align);
    else style()->drawItemText(&painter, textRect(), int(align), palette(), isEnabled(), shown, foregroundRole());
}

namespace {
// A text document gives each line the whole pixels its ascent, descent and leading reach.
int documentLineHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return qCeil(metrics.ascent() + metrics.descent() + metrics.leading());
}
}  // namespace

// QLabel places a text document's block at the top of the pixel where its centred (or
// bottom-aligned) position falls.
void ElidingLabel::drawLinesAsDocument(QPainter& painter, Qt::Alignment align) const {
    const QRect area = textRect();
    const int lineHeight = documentLineHeight(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    const qreal blockHeight = qreal(lineHeight) * lines.size();
    qreal offset = 0;
    if (align & Qt::AlignVCenter) offset = std::max((area.height() - blockHeight) / 2, qreal(0));
    else if (align & Qt::AlignBottom) offset = std::max(area.height() - blockHeight, qreal(0));
    int top = qFloor(area.y() + offset);
    const int flags = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            style()->drawItemText(&painter, QRect(area.x(), top, area.width(), lineHeight), flags, palette(), isEnabled(),
                                  line, foregroundRole());
        top += lineHeight;
    }
}

ClickLabel::ClickLabel(QWidget* parent) : ElidingLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (takesFocusOnClick_) setFocus(Qt::MouseFocusReason);
    pressed_ = event->button() == Qt::LeftButton;
    emit mouseDown();
    ElidingLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    ElidingLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void LinkLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSize LinkLabel::sizeHint() const { return {textWidth(), documentLineHeight(font())}; }

int LinkLabel::textWidth() const { return qCeil(QFontMetricsF(font()).horizontalAdvance(text_)); }

QRect LinkLabel::linkRect() const {
    const QRect area = contentsRect();
    const int lineHeight = documentLineHeight(font());
    const int top = alignment_ & Qt::AlignVCenter ? std::max((area.height() - lineHeight) / 2, 0)
                    : alignment_ & Qt::AlignBottom ? std::max(area.height() - lineHeight, 0)
                                                     : 0;
    return {area.x(), area.y() + top, textWidth(), lineHeight};
}

void LinkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(palette().color(QPalette::Link));
    const QRect link = linkRect();
    painter.drawText(QPointF(link.x(), link.y() + fontMetrics().ascent()), text());
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressedOnLink_ = event->button() == Qt::LeftButton && linkRect().contains(event->position().toPoint());
    QWidget::mousePressEvent(event);
    if (pressedOnLink_) event->accept();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    if (linkRect().contains(event->position().toPoint())) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool follow = pressedOnLink_ && event->button() == Qt::LeftButton && linkRect().contains(event->position().toPoint());
    pressedOnLink_ = false;
    QWidget::mouseReleaseEvent(event);
    if (follow) {
        event->accept();
        emit linkClicked();
    }
}

DecimalSpinBox::DecimalSpinBox(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAlignment(Qt::AlignCenter);
}

QValidator::State DecimalSpinBox::validate(QString& input, int&) const {
    const QString digits = input.trimmed();
    if (digits.isEmpty()) return QValidator::Intermediate;
    for (QChar c : digits)
        if (!c.isDigit()) return QValidator::Invalid;
    bool ok = false;
    const qlonglong v = digits.left(12).toLongLong(&ok);
    return ok && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void DecimalSpinBox::fixup(QString& input) const {
    bool ok = false;
    const qlonglong v = input.trimmed().left(12).toLongLong(&ok);
    const qlonglong clamped = !ok ? value() : v < minimum() ? minimum() : v > maximum() ? maximum() : v;
    input = QString::number(clamped);
}

bool DecimalSpinBox::takeEntry() {
    if (cleanText().trimmed().isEmpty()) leftEmpty_ = true;
    interpretText();
    return !leftEmpty_;
}

void DecimalSpinBox::focusInEvent(QFocusEvent* event) {
    leftEmpty_ = false;
    QSpinBox::focusInEvent(event);
}

void DecimalSpinBox::focusOutEvent(QFocusEvent* event) {
    // Qt interprets the text on its way out, and an empty one becomes a number: note it first.
    const bool leaving = isLeaving(event);
    if (leaving && cleanText().trimmed().isEmpty()) leftEmpty_ = true;
    QSpinBox::focusOutEvent(event);
    if (leaving) emit leave();
}

TimePicker::TimePicker(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("'       'HH:mm:ss"));
    setTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFocusPolicy(Qt::ClickFocus);  // not a tab stop
}

void TimePicker::focusOutEvent(QFocusEvent* event) {
    QTimeEdit::focusOutEvent(event);
    if (isLeaving(event)) emit leave();
}

namespace {
// The style of the window with one difference: a drop-down list opens a plain list, which keeps
// to the list's row height and visible item count, instead of a menu.
class PlainListStyle final : public QProxyStyle {
public:
    explicit PlainListStyle(QStyle* base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

PlainListStyle* plainListStyle() {
    static PlainListStyle* const style = new PlainListStyle(QStyleFactory::create(QApplication::style()->name()));
    return style;
}

// The style of the window, drawing a vertical scroll bar in bands of at most 64 rows, each band
// into an image of its own. Qt's raster engine hands any gradient fill of 96 rows or more to a pool
// of threads, and a list's scroll bar groove was the first such fill: it started six threads, which
// on a virtual machine took two milliseconds of the window's first paint. Each band is the scroll
// bar's own drawing of those rows, so the pixels are the same.
class BandedScrollBarStyle final : public QProxyStyle {
public:
    explicit BandedScrollBarStyle(QStyle* base) : QProxyStyle(base) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        constexpr int kBand = 64;
        const QRect whole = option->rect;
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Vertical || whole.height() <= kBand) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        for (int top = whole.top(); top <= whole.bottom(); top += kBand) {
            const QRect band(whole.left(), top, whole.width(), std::min(kBand, whole.bottom() + 1 - top));
            QImage image((QSizeF(band.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                QPainter bandPainter(&image);
                bandPainter.translate(-band.topLeft());
                bandPainter.setFont(painter->font());
                QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
            }
            painter->drawImage(band.topLeft(), image);
        }
    }
};

BandedScrollBarStyle* bandedScrollBarStyle() {
    static BandedScrollBarStyle* const style =
        new BandedScrollBarStyle(QStyleFactory::create(QApplication::style()->name()));
    return style;
}

class FixedRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), DropDownList::kItemHeight};
    }
};
}  // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {}

void DropDownList::setDropDownLimits(int maxItems, int maxHeight) {
    maxItems_ = maxItems;
    maxHeight_ = maxHeight;
}

void DropDownList::showPopup() {
    if (style() != plainListStyle()) {
        // Taken on when the list first opens: until then the box is drawn by the window's style
        // all the same. The list's scroll bar follows the style the list was built for, so it is
        // set again in case the list was built before.
        setStyle(plainListStyle());
        setItemDelegate(new FixedRowDelegate(this));
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    int items = maxItems_;
    const int frame = 2 * static_cast<QFrame*>(view()->parentWidget())->frameWidth();
    if (maxHeight_ > 0) {
        items = std::max(1, std::min(items, (maxHeight_ - frame) / kItemHeight));
    }
    setMaxVisibleItems(items);
    // As wide as the widest item, so a product name shows whole.
    QAbstractItemView* list = view();
    const int scrollBar = count() > items ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    list->parentWidget()->setMinimumWidth(std::max(width(), list->sizeHintForColumn(0) + scrollBar + frame));
    QComboBox::showPopup();
}

void setUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QSize clientSize) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setFont(Fonts::sans(8.25));
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(clientSize);
    dialog->setModal(true);
}

void centreOnParent(QDialog* dialog) {
    if (QWidget* parent = dialog->parentWidget())
        dialog->move(parent->geometry().center() - dialog->rect().center());
}

bool isLeaving(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

namespace {
// Draws a line under every row: horizontal grid lines only.
class RowLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) {
            QStyledItemDelegate::paint(painter, option, index);
        } else {
            // A cell of plain text, drawn as the style draws one but with the text laid out once.
            const QWidget* widget = opt.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
            painter->save();
            const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                               : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                                    : QPalette::Inactive;
            painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
            painter->setFont(opt.font);
            const QString text = QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width());
            painter->drawText(textRect, int(QStyle::visualAlignment(opt.direction, opt.displayAlignment)), text);
            painter->restore();
            if (opt.state & QStyle::State_HasFocus) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(opt);
                focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
                focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
                const QPalette::ColorGroup focusGroup = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
                focus.backgroundColor =
                    opt.palette.color(focusGroup, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
                style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
            }
        }
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};
}  // namespace

int selectedRow(const QTableWidget* grid) {
    const QList<QTableWidgetItem*> selected = grid->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void setUpListGrid(QTableWidget* grid) {
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false);
    grid->setFont(Fonts::arial(8.25));
    grid->setItemDelegate(new RowLineDelegate(grid));
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalScrollBar()->setStyle(bandedScrollBarStyle());
}
