#pragma once

#include <QSpinBox>

// The number editor. A typed number outside the bounds is taken as the nearest bound when the
// editor gives it up, instead of being refused key by key. A field left empty is no entry at all:
// it shows its last value again. Return takes the entry as leaving does; Escape drops it.
class DecimalSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);

    // Takes over what was typed, as leaving the editor does; false when the field was left empty.
    bool takeEntry();
    // Whether the operator left the field empty; asked after the editor was left.
    bool leftEmpty() const { return leftEmpty_; }

signals:
    // Left for another control, or Return: the entry is to be taken.
    void leave();
    // Escape: the entry is dropped.
    void discarded();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool leftEmpty_ = false;
};
