#include "ui/widgets/RowList.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <algorithm>

#include "ui/widgets/RowLineDelegate.h"

// The rows' part of the list: it draws them and hands the mouse to the list, and the keyboard
// focus it would take goes to the list.
class RowList::Rows final : public QWidget {
public:
    explicit Rows(RowList* list) : QWidget(list), list_(list) {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        setFocusProxy(list);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        list_->paintRows(painter, event->rect());
    }
    void mousePressEvent(QMouseEvent* event) override { list_->mousePress(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { list_->mousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { list_->mouseMove(event); }
    void mouseReleaseEvent(QMouseEvent*) override { list_->autoScroll_.stop(); }
    void wheelEvent(QWheelEvent* event) override { list_->wheelEvent(event); }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            return list_->toolTipAt(help->pos(), help->globalPos());
        }
        return QWidget::event(event);
    }

private:
    RowList* list_;
};

RowList::RowList(QWidget* parent)
    : QFrame(parent), viewport_(new Rows(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    bar_->setSingleStep(1);
    bar_->setRange(0, 0);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, viewport_, qOverload<>(&QWidget::update));
    autoScroll_.setInterval(80);
    connect(&autoScroll_, &QTimer::timeout, this, &RowList::autoScrollStep);
}

RowList::~RowList() = default;

void RowList::setColumns(std::initializer_list<int> widths) {
    columns_.clear();
    for (int width : widths) columns_.push_back({width, Qt::AlignLeft | Qt::AlignVCenter});
    setRowCount(0);
}

void RowList::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= columnCount()) return;
    columns_[static_cast<std::size_t>(column)].alignment = alignment;
    viewport_->update();
}

void RowList::setRowCount(int rows) {
    rows_ = std::max(0, rows);
    cells_.assign(static_cast<std::size_t>(rows_) * columns_.size(), Cell{});
    selected_ = -1;
    currentRow_ = currentColumn_ = -1;
    layOut();
    viewport_->update();
}

bool RowList::hasCell(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columnCount();
}

QString RowList::text(int row, int column) const { return hasCell(row, column) ? cell(row, column).text : QString(); }

void RowList::setText(int row, int column, const QString& text) {
    if (!hasCell(row, column)) return;
    Cell& c = cell(row, column);
    if (c.text == text) return;
    c.text = text;
    viewport_->update(visualCellRect(row, column));
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        changed.setChild(cellIndex(row, column));
        QAccessible::updateAccessibility(&changed);
    }
}

QString RowList::toolTip(int row, int column) const {
    return hasCell(row, column) ? cell(row, column).toolTip : QString();
}
void RowList::setToolTip(int row, int column, const QString& tip) {
    if (hasCell(row, column)) cell(row, column).toolTip = tip;
}

// ---- layout and scrolling -------------------------------------------------------------------

// Scrolled to the end, the last row stands at the bottom edge rather than the first at the top.
int RowList::scrollOffset() const {
    const int value = bar_->value();
    if (value > 0 && value == bar_->maximum()) return rows_ * kRowHeight - viewport_->height();
    return value * kRowHeight;
}

int RowList::wholeRowsInView() const { return viewport_->height() / kRowHeight; }

// Inside the frame: the rows, and the scroll bar on the right while they do not all fit. Scrolling
// goes a row at a time, so the bar's range is the rows that do not fit.
void RowList::layOut() {
    const QRect inside = contentsRect();
    const int fit = inside.height() / kRowHeight;
    const bool scrolls = fit < rows_;
    const int barWidth = scrolls ? bar_->sizeHint().width() : 0;
    viewport_->setGeometry(inside.left(), inside.top(), std::max(0, inside.width() - barWidth), inside.height());
    if (scrolls) {
        bar_->setGeometry(inside.right() - barWidth + 1, inside.top(), barWidth, inside.height());
        bar_->setRange(0, rows_ - fit);
        bar_->setPageStep(fit);
    } else {
        bar_->setRange(0, 0);
    }
    bar_->setVisible(scrolls);
}

void RowList::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOut();
}

void RowList::scrollToTop() { bar_->setValue(0); }

void RowList::scrollToRow(int row) {
    if (row < 0 || row >= rows_) return;
    const int top = row * kRowHeight - scrollOffset();
    if (top < 0) {
        bar_->setValue(row);
    } else if (top + kRowHeight > viewport_->height()) {
        // The row at the bottom: as many rows above it as fit whole.
        bar_->setValue(row - std::max(1, wholeRowsInView()) + 1);
    }
}

QRect RowList::visualCellRect(int row, int column) const {
    if (!hasCell(row, column)) return {};
    int x = 0;
    for (int c = 0; c < column; ++c) x += columnWidth(c);
    return {x, row * kRowHeight - scrollOffset(), columnWidth(column), kRowHeight};
}

int RowList::rowAt(int y) const {
    const int position = y + scrollOffset();
    if (position < 0) return -1;
    const int row = position / kRowHeight;
    return row < rows_ ? row : -1;
}

int RowList::columnAt(int x) const {
    if (x < 0) return -1;
    for (int c = 0, left = 0; c < columnCount(); left += columnWidth(c), ++c)
        if (x < left + columnWidth(c)) return c;
    return -1;
}

// ---- drawing --------------------------------------------------------------------------------

// Each cell as Qt's table view draws one through the grids' delegate: the view's options, the
// row's panel, then the cell.
void RowList::paintRows(QPainter& painter, const QRect& area) {
    QStyleOptionViewItem base;
    base.initFrom(this);
    base.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    const bool focused = hasFocus();
    if (!focused) base.state &= ~QStyle::State_Active;
    base.font = font();
    base.fontMetrics = QFontMetrics(base.font);
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    base.decorationSize = QSize(icon, icon);
    base.decorationPosition = QStyleOptionViewItem::Left;
    base.decorationAlignment = Qt::AlignCenter;
    base.textElideMode = Qt::ElideRight;
    base.showDecorationSelected = true;
    base.locale = locale();
    base.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    base.widget = this;
    if (base.state & QStyle::State_Enabled) base.palette.setCurrentColorGroup(QPalette::Normal);

    const int first = std::max(0, rowAt(area.top()));
    const int bottom = rowAt(area.bottom());
    const int last = bottom < 0 ? rows_ - 1 : bottom;
    QStyle* style = this->style();
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const QRect rect = visualCellRect(row, column);
            if (!rect.intersects(area)) continue;
            QStyleOptionViewItem option = base;
            option.rect = rect;
            if (row == selected_) option.state |= QStyle::State_Selected;
            if (focused && row == currentRow_ && column == currentColumn_) option.state |= QStyle::State_HasFocus;
            option.viewItemPosition = columnCount() == 1            ? QStyleOptionViewItem::OnlyOne
                                      : column == 0                 ? QStyleOptionViewItem::Beginning
                                      : column == columnCount() - 1 ? QStyleOptionViewItem::End
                                                                    : QStyleOptionViewItem::Middle;
            style->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            const Cell& c = cell(row, column);
            option.text = c.text;
            option.features |= QStyleOptionViewItem::HasDisplay;
            // As the delegate fills it in: no style animations inside a list.
            option.styleObject = nullptr;
            option.displayAlignment = columns_[static_cast<std::size_t>(column)].alignment;
            RowLineDelegate::paintTextCell(&painter, option);
        }
    }
}

// ---- selection ------------------------------------------------------------------------------

void RowList::setSelected(int row) {
    if (row == selected_) return;
    const int before = selected_;
    selected_ = row;
    for (int r : {before, row})
        if (r >= 0) viewport_->update(QRect(0, r * kRowHeight - scrollOffset(), viewport_->width(), kRowHeight));
    emit selectionChanged();
}

void RowList::selectRow(int row) {
    if (row < 0 || row >= rows_) {
        setSelected(-1);
        return;
    }
    const bool moved = row != currentRow_ || currentColumn_ != 0;
    moveTo(row, 0, Select::ClearAndSelect);
    if (moved && isVisible()) scrollToRow(row);
}

// What a click or key does to the selection: with Ctrl held, a selected row is let go; otherwise
// the row becomes the one selected. Dragging never lets go.
RowList::Select RowList::commandFor(int row, Qt::KeyboardModifiers modifiers, bool moving) const {
    if ((modifiers & Qt::ControlModifier) && row == selected_ && !moving) return Select::Deselect;
    return Select::ClearAndSelect;
}

void RowList::moveTo(int row, int column, Select command) {
    const bool focusMoved = row != currentRow_ || column != currentColumn_;
    if (focusMoved) {
        for (const QRect& r : {visualCellRect(currentRow_, currentColumn_), visualCellRect(row, column)})
            viewport_->update(r);
        currentRow_ = row;
        currentColumn_ = column;
    }
    const int before = selected_;
    setSelected(command == Select::ClearAndSelect ? row : -1);
    tellScreenReader(row, column, focusMoved, selected_ != before);
}

void RowList::tellScreenReader(int row, int column, bool focusMoved, bool selectionMoved) {
    if (!QAccessible::isActive()) return;
    if (focusMoved && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(cellIndex(row, column));
        QAccessible::updateAccessibility(&focus);
    }
    if (selectionMoved) {
        QAccessibleEvent selection(this, selected_ >= 0 ? QAccessible::Selection : QAccessible::SelectionRemove);
        if (selected_ >= 0) selection.setChild(cellIndex(selected_, 0));
        QAccessible::updateAccessibility(&selection);
    }
}

// ---- the mouse ------------------------------------------------------------------------------

void RowList::mousePress(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    if (row < 0 || column < 0) return;
    // The row does not move under the pointer while it is clicked; a row partly out of view comes
    // into view once the click is surely not the first of a double click.
    moveTo(row, column, commandFor(row, event->modifiers(), false));
    const int pressed = row;
    QTimer::singleShot(QApplication::doubleClickInterval() + 100, this, [this, pressed, column] {
        if (currentRow_ == pressed && currentColumn_ == column) scrollToRow(pressed);
    });
}

void RowList::mouseMove(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    if (row >= 0 && column >= 0) {
        const bool moved = row != currentRow_ || column != currentColumn_;
        moveTo(row, column, Select::ClearAndSelect);
        if (moved) scrollToRow(row);
    }
    // Dragged to the edge or beyond: the rows go on scrolling while it is held there.
    constexpr int kMargin = 16;
    autoScrollDirection_ = at.y() < kMargin ? -1 : at.y() > viewport_->height() - kMargin ? 1 : 0;
    if (autoScrollDirection_ == 0) autoScroll_.stop();
    else if (!autoScroll_.isActive()) autoScroll_.start();
}

void RowList::autoScrollStep() {
    if (!(QApplication::mouseButtons() & Qt::LeftButton) || currentRow_ < 0) {
        autoScroll_.stop();
        return;
    }
    // Beyond an edge, the drag goes on a row at a time past it.
    const int row = std::clamp(currentRow_ + autoScrollDirection_, 0, rows_ - 1);
    if (row == currentRow_) {
        autoScroll_.stop();
        return;
    }
    moveTo(row, currentColumn_, Select::ClearAndSelect);
    scrollToRow(row);
}

bool RowList::toolTipAt(const QPoint& at, const QPoint& global) {
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    if (row < 0 || column < 0) {
        QToolTip::hideText();
        return true;
    }
    const QRect r = visualCellRect(row, column);
    QToolTip::showText(global, cell(row, column).toolTip, viewport_, r);
    return true;
}

void RowList::wheelEvent(QWheelEvent* event) {
    // The bar scrolls the rows, shown or not, as a scroll area's wheel does.
    if (event->angleDelta().y() != 0) QCoreApplication::sendEvent(bar_, event);
    else event->ignore();
}

// ---- the keyboard ---------------------------------------------------------------------------

void RowList::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // Without a current cell the first one becomes it, except for a click, which makes its own.
    if (currentRow_ < 0 && rows_ > 0 && !columns_.empty() && event->reason() != Qt::MouseFocusReason) {
        currentRow_ = 0;
        currentColumn_ = 0;
    }
    viewport_->update();
    if (currentRow_ >= 0) tellScreenReader(currentRow_, currentColumn_, true, false);
}

void RowList::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    viewport_->update();
}

bool RowList::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::EnabledChange: viewport_->update(); break;
        case QEvent::InputMethod: {
            const QString typed = static_cast<QInputMethodEvent*>(event)->commitString();
            if (!typed.isEmpty()) keyboardSearch(typed);
            event->accept();
            return true;
        }
        default: break;
    }
    return QFrame::event(event);
}

void RowList::keyPressEvent(QKeyEvent* event) {
    if (rows_ == 0 || columns_.empty()) {
        event->ignore();
        return;
    }
    const int row = std::max(0, currentRow_);
    const int column = std::max(0, currentColumn_);
    const bool control = event->modifiers() & Qt::ControlModifier;
    int toRow = row;
    int toColumn = column;
    switch (event->key()) {
        case Qt::Key_Up: toRow = std::max(0, row - 1); break;
        case Qt::Key_Down: toRow = std::min(rows_ - 1, row + 1); break;
        case Qt::Key_Left: toColumn = std::max(0, column - 1); break;
        case Qt::Key_Right: toColumn = std::min(columnCount() - 1, column + 1); break;
        case Qt::Key_Home:
            toColumn = 0;
            if (control) toRow = 0;
            break;
        case Qt::Key_End:
            toColumn = columnCount() - 1;
            if (control) toRow = rows_ - 1;
            break;
        case Qt::Key_PageUp: {
            // The row a viewport's height above the current one's bottom edge.
            const int above = rowAt(visualCellRect(row, column).bottom() - viewport_->height());
            toRow = above < 0 ? 0 : above;
            break;
        }
        case Qt::Key_PageDown: {
            const int below = rowAt(visualCellRect(row, column).top() + viewport_->height());
            toRow = below < 0 ? rows_ - 1 : below;
            break;
        }
        case Qt::Key_Space:
        case Qt::Key_Select:
            if (currentRow_ >= 0)
                moveTo(currentRow_, currentColumn_, commandFor(currentRow_, event->modifiers(), false));
            if (event->key() == Qt::Key_Space) keyboardSearch(event->text());
            event->accept();
            return;
        default:
            if (event->matches(QKeySequence::Copy)) {
                if (currentRow_ >= 0) QGuiApplication::clipboard()->setText(text(currentRow_, currentColumn_));
                event->accept();
                return;
            }
            if (!event->text().isEmpty() &&
                !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                event->text().at(0).isPrint()) {
                keyboardSearch(event->text());
                event->accept();
                return;
            }
            event->ignore();
            return;
    }
    event->accept();
    if (toRow == currentRow_ && toColumn == currentColumn_) return;
    moveTo(toRow, toColumn, commandFor(toRow, event->modifiers(), false));
    scrollToRow(toRow);
}

// Typing goes to the next row of the current column whose text starts with what was typed (in
// any case); letters typed in quick succession add up.
void RowList::keyboardSearch(const QString& typed) {
    if (rows_ == 0 || columns_.empty()) return;
    const bool hadCurrent = currentRow_ >= 0;
    int start = hadCurrent ? currentRow_ : 0;
    const int column = hadCurrent ? currentColumn_ : 0;
    bool skipRow = false;
    const bool timed = typedAt_.isValid();
    const qint64 since = timed ? typedAt_.restart() : 0;
    if (!timed) typedAt_.start();
    if (typed.isEmpty() || !timed || since > QApplication::keyboardInputInterval()) {
        typed_ = typed;
        skipRow = hadCurrent;
    } else {
        typed_ += typed;
    }
    // One key over and over starts past the current row.
    if (typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size()) skipRow = true;
    if (skipRow) start = start < rows_ - 1 ? start + 1 : 0;
    const QString& wanted = typed_;
    for (int i = 0; i < rows_; ++i) {
        const int row = (start + i) % rows_;
        if (text(row, column).startsWith(wanted, Qt::CaseInsensitive)) {
            moveTo(row, column, Select::ClearAndSelect);
            scrollToRow(row);
            return;
        }
    }
}
