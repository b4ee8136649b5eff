#include "ui/widgets/DropDownList.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "ui/style/PlainListStyle.h"
#include "ui/widgets/EditorInput.h"
#include "ui/widgets/FixedRowDelegate.h"

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) { turnOnlyWithFocus(this); }

void DropDownList::setDropDownLimits(int maxItems, int maxHeight) {
    maxItems_ = maxItems;
    maxHeight_ = maxHeight;
}

QString DropDownList::shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the text a pixel in from each side of the edit field.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
}

// As QComboBox paints itself, with the text it shows cut where it does not fit.
void DropDownList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void DropDownList::showPopup() {
    if (style() != PlainListStyle::instance()) {
        // Taken on when the list first opens: until then the box is drawn by the window's style
        // all the same. The list's scroll bar follows the style the list was built for, so it is
        // set again in case the list was built before.
        setStyle(PlainListStyle::instance());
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
