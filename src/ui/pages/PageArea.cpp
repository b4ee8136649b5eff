#include "ui/pages/PageArea.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

#include "ui/pages/PageLayout.h"

PageArea::PageArea(QWidget* parent) : QScrollArea(parent), stack_(new QWidget) {
    setObjectName(QStringLiteral("pageArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The area is no stop of its own: the keyboard goes to the page's first control.
    setFocusPolicy(Qt::NoFocus);
    // The least a page takes: its designed height below the strip, and its designed width less a
    // scroll bar's, so that at the window's least width a page that scrolls up and down does not
    // scroll sideways too (the controls keep 12 pixels from each side; they then keep 5).
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    stack_->setMinimumSize(kDesignWidth - bar, kDesignHeight - kMenuStripHeight);
    stack_->installEventFilter(this);
    setWidget(stack_);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepInView(now); });
}

void PageArea::add(LaidOutPage* page) {
    pages_.push_back(page);
    layOut(page);
}

// The pages' top lies under the menu strip, as the pages were designed: a page is the stack's
// size and the strip's height more, placed that much above the stack's top.
void PageArea::layOut(LaidOutPage* page) {
    page->fitTo(stack_->size() + QSize(0, kMenuStripHeight));
    page->move(0, -kMenuStripHeight);
}

bool PageArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stack_ && event->type() == QEvent::Resize)
        for (LaidOutPage* page : pages_) layOut(page);
    return QScrollArea::eventFilter(watched, event);
}

void PageArea::keepInView(QWidget* focused) {
    if (focused && stack_->isAncestorOf(focused)) ensureWidgetVisible(focused, 8, 8);
}
