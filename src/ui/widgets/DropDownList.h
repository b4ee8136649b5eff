#pragma once

#include <QComboBox>

// A drop-down list whose opened list shows rows 16 pixels high, at most `maxItems` of them and
// never taller than `maxHeight` pixels (a longer list scrolls). Qt's own styles would pop up a
// menu with every item at the style's row height instead. The mouse wheel changes its choice only
// while it has the focus: over a list the pointer merely passes, it changes nothing. A choice too
// long for the box shows cut with an ellipsis (the opened list shows it whole).
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);
    void setDropDownLimits(int maxItems, int maxHeight);

    static constexpr int kItemHeight = 16;

    void showPopup() override;
    // The choice as the closed box shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maxItems_ = 30;
    int maxHeight_ = 0;  // 0: no limit beyond the number of items
};
