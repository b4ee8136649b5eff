#include "ui/style/PlainListStyle.h"

#include <QStyleFactory>

#include "ui/style/ApplicationStyle.h"

PlainListStyle* PlainListStyle::instance() {
    static PlainListStyle* const style =
        new PlainListStyle(QStyleFactory::create(ApplicationStyle::desktopStyleName()));
    return style;
}

int PlainListStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
