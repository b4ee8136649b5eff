#include "ui/widgets/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include "ui/widgets/ClickLabel.h"
#include "ui/widgets/DropDownList.h"
#include "ui/widgets/LinkLabel.h"

namespace {

class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return link()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction()) link()->follow();
        else QAccessibleWidget::doAction(action);
    }

private:
    LinkLabel* link() const { return static_cast<LinkLabel*>(widget()); }
};

// A value label reads as its caption and the value it shows ("Cook Temp: 350°F"), a picture as
// its caption; pressing it does what a click does.
class ValueLabelAccessible final : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
                return value().isEmpty() ? label()->caption() : label()->caption() + QStringLiteral(": ") + value();
            case QAccessible::Value: return value();
            default: return QAccessibleWidget::text(t);
        }
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction()) label()->activate();
        else QAccessibleWidget::doAction(action);
    }

private:
    ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }
    // The value as the label shows it, a two-line name on one line.
    QString value() const {
        if (!label()->pixmap().isNull()) return QString();
        QString shown = label()->fullText();
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return shown;
    }
};

// A drop-down list named for what it chooses ("Lane 5", "Basket option"), its choice as its value.
// Qt names a combo box on Linux by its current text and leaves the name to a label beside it,
// which the lane lists do not have; otherwise it is what Qt's own combo box interface is: the
// opened list as its one child, shown by pressing it.
class DropDownAccessible final : public QAccessibleWidget {
public:
    explicit DropDownAccessible(DropDownList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return widget()->accessibleName().isEmpty() ? list()->currentText() : widget()->accessibleName();
            case QAccessible::Value: return list()->currentText();
            default: return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        const bool open = list()->view()->isVisible();
        s.expanded = open;
        s.collapsed = !open;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (list()->view()->isVisible()) list()->hidePopup();
            else list()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    DropDownList* list() const { return static_cast<DropDownList*>(widget()); }
};

QAccessibleInterface* ourControls(const QString& className, QObject* object) {
    if (className == QLatin1String("LinkLabel")) return new LinkAccessible(static_cast<LinkLabel*>(object));
    if (className == QLatin1String("ClickLabel")) return new ValueLabelAccessible(static_cast<ClickLabel*>(object));
    if (className == QLatin1String("DropDownList")) return new DropDownAccessible(static_cast<DropDownList*>(object));
    return nullptr;
}

}  // namespace

// Qt keeps a factory once, however often it is installed.
void installAccessibility() { QAccessible::installFactory(ourControls); }
