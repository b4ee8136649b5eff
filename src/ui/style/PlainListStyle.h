#pragma once

#include <QProxyStyle>

// The style of the window with one difference: a drop-down list opens a plain list, which keeps
// to the list's row height and visible item count, instead of a menu.
class PlainListStyle final : public QProxyStyle {
public:
    explicit PlainListStyle(QStyle* base) : QProxyStyle(base) {}
    // The one instance, on the application's style.
    static PlainListStyle* instance();
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
