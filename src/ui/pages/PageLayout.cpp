#include "ui/pages/PageLayout.h"

#include <QAccessible>
#include <algorithm>

#include "ui/style/Fonts.h"

void PageLayout::add(QWidget* widget, const QRect& design, Anchor anchor) {
    widget->setGeometry(design);
    placements_.push_back({widget, design, anchor});
}

void PageLayout::apply(int width, int height) const {
    const int dx = (width - kDesignWidth) / 2;
    const int dy = height - kDesignHeight;
    for (const Placement& p : placements_) {
        QRect r = p.design.translated(dx, 0);
        if (p.anchor == Anchor::TopAndBottom) r.setHeight(std::max(0, r.height() + dy));
        p.widget->setGeometry(r);
    }
}

LaidOutPage::LaidOutPage(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setAutoFillBackground(true);
    // Every other control of a page is given its own font; the drop-down lists take the page's.
    setFont(Fonts::sans(9.75));
}

void LaidOutPage::setInView(bool inView) {
    if (inView == inView_) return;
    inView_ = inView;
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent state(this, changed);
    QAccessible::updateAccessibility(&state);
    QAccessibleEvent shown(this, inView ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shown);
}

void LaidOutPage::fitTo(QSize size) {
    resize(size);
    layout_.apply(size.width(), size.height());
    laidOut();
}
