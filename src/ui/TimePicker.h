#pragma once

#include <QDateTimeEdit>

// The time editor: up-down buttons, hours 00-23.
class TimePicker : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimePicker(QWidget* parent = nullptr);

    // Takes over a time still being typed ("00:2:00"), as leaving the editor does: the menu bar and
    // the close box take no focus, so nothing else would.
    void takeEntry() { interpretText(); }

signals:
    void leave();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
