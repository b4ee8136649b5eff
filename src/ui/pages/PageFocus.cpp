#include "ui/pages/PageFocus.h"

#include <QList>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

bool isTabStop(const QWidget* widget) {
    if (!widget->isVisibleTo(widget->window()) || !widget->isEnabled() || widget->focusProxy()) return false;
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

namespace {

// The radio buttons that one choice is made among: those beside `widget` under its parent, when it
// is one of them. Empty for any other control.
QList<QRadioButton*> radioPairOf(const QWidget* widget) {
    const auto* radio = qobject_cast<const QRadioButton*>(widget);
    if (!radio || !radio->autoExclusive() || !radio->parentWidget()) return {};
    QList<QRadioButton*> pair;
    for (QRadioButton* r : radio->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (r->autoExclusive()) pair << r;
    return pair;
}

// Where Tab stops in a radio pair: at its checked button, as the arrow keys leave it, whichever
// button the focus chain reaches first.
QWidget* stopOf(QWidget* widget) {
    for (QRadioButton* r : radioPairOf(widget))
        if (r->isChecked() && r->isVisibleTo(r->window()) && r->isEnabled()) return r;
    return widget;
}

// Not Qt's setTabOrder: that would put the editor after its label, and Shift+Tab from it would
// stop at the label it covers.
const char* const kTabPlace = "tabPlace";
}  // namespace

// The editors and their labels are children of one page, which outlives both.
void standInTabOrderFor(QWidget* stand, QWidget* place) {
    stand->setProperty(kTabPlace, QVariant::fromValue<QObject*>(place));
}

QWidget* nextTabStop(QWidget* page, QWidget* from, bool next) {
    if (!page->isVisibleTo(page->window())) return nullptr;
    // The focus may be inside the editor (a spin box's line edit).
    for (QWidget* w = from; w && w != page; w = w->parentWidget())
        if (auto* place = qobject_cast<QWidget*>(w->property(kTabPlace).value<QObject*>())) {
            from = place;
            break;
        }
    // From outside the page, the walk starts at the page itself: its chain comes first.
    QWidget* start = from && page->isAncestorOf(from) ? from : page;
    // A radio pair is one stop: Tab from one of its buttons goes past the other.
    const QList<QRadioButton*> startPair = radioPairOf(start);
    QWidget* w = start;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == start || w == nullptr) break;
        if (startPair.contains(w)) continue;
        if (page->isAncestorOf(w) && isTabStop(w)) return stopOf(w);
    }
    return start != page && isTabStop(start) ? start : nullptr;
}
