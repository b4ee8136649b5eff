#include "ui/pages/PageAccessible.h"

#include <QAccessibleWidget>

#include "ui/pages/PageLayout.h"

namespace {

class PageAccessible final : public QAccessibleWidget {
public:
    explicit PageAccessible(LaidOutPage* page) : QAccessibleWidget(page) {}

    int childCount() const override { return page()->isInView() ? QAccessibleWidget::childCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        return page()->isInView() ? QAccessibleWidget::child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return page()->isInView() ? QAccessibleWidget::indexOfChild(child) : -1;
    }
    QAccessibleInterface* focusChild() const override {
        return page()->isInView() ? QAccessibleWidget::focusChild() : nullptr;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!page()->isInView()) {
            s.invisible = true;
            s.focused = false;
        }
        return s;
    }

private:
    LaidOutPage* page() const { return static_cast<LaidOutPage*>(widget()); }
};

QAccessibleInterface* pages(const QString& className, QObject* object) {
    if (className == QLatin1String("LaidOutPage")) return new PageAccessible(static_cast<LaidOutPage*>(object));
    return nullptr;
}

}  // namespace

// Qt keeps a factory once, however often it is installed.
void installPageAccessibility() { QAccessible::installFactory(pages); }
