#include "ui/widgets/EditorInput.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

bool isLeaving(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

namespace {

// Sees the control's events before the control does.
class EditorFilter final : public QObject {
public:
    explicit EditorFilter(QWidget* control) : QObject(control), control_(control) {}

    bool wheelOnlyWithFocus = false;
    std::function<void()> store;
    std::function<void()> drop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_) return false;
        if (event->type() == QEvent::Wheel && wheelOnlyWithFocus && !control_->hasFocus()) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && store) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                store();
                return true;
            }
            if (key == Qt::Key_Escape) {
                drop();
                return true;
            }
        }
        return false;
    }

private:
    QWidget* control_;
};

EditorFilter* filterOf(QWidget* control) {
    for (QObject* child : control->children())
        if (auto* filter = dynamic_cast<EditorFilter*>(child)) return filter;
    auto* filter = new EditorFilter(control);
    control->installEventFilter(filter);
    return filter;
}

}  // namespace

void turnOnlyWithFocus(QWidget* control) {
    // Not Qt's wheel focus: the wheel would give the control the focus, and then turn it.
    if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
    filterOf(control)->wheelOnlyWithFocus = true;
}

void storeOnReturnDropOnEscape(QWidget* editor, std::function<void()> store, std::function<void()> drop) {
    EditorFilter* filter = filterOf(editor);
    filter->store = std::move(store);
    filter->drop = std::move(drop);
}
