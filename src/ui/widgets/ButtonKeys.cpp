#include "ui/widgets/ButtonKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

bool isPlainKey(const QKeyEvent* event) { return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

namespace {

class ReturnPresses final : public QObject {
public:
    explicit ReturnPresses(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !isPlainKey(key)) return false;
        button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void pressOnReturn(QAbstractButton* button) { button->installEventFilter(new ReturnPresses(button)); }
