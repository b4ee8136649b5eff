#pragma once

#include <QDateTimeEdit>

// The time editor: up-down buttons, hours 00-23. Return takes the entry as leaving does; Escape
// drops it.
class TimePicker : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimePicker(QWidget* parent = nullptr);

    // Takes over a time still being typed ("00:2:00"), as leaving the editor does: the menu bar and
    // the close box take no focus, so nothing else would.
    void takeEntry() { interpretText(); }

signals:
    // Left for another control, or Return: the entry is to be taken.
    void leave();
    // Escape: the entry is dropped.
    void discarded();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
