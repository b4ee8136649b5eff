#include "ui/pages/PageFocus.h"

#include <QVariant>
#include <QWidget>

bool isTabStop(const QWidget* widget) {
    if (!widget->isVisibleTo(widget->window()) || !widget->isEnabled() || widget->focusProxy()) return false;
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

namespace {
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
    QWidget* w = start;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == start || w == nullptr) break;
        if (page->isAncestorOf(w) && isTabStop(w)) return w;
    }
    return start != page && isTabStop(start) ? start : nullptr;
}
