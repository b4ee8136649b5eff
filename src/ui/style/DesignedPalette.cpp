#include "ui/style/DesignedPalette.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

void useDesignedPalette(QWidget* window) {
    // The style's own palette, which it gives where no desktop tells it another.
    QPalette designed = window->style()->standardPalette();
    if (QApplication::palette() == designed) return;
    // Every colour of it set as its own: a colour the style leaves to its defaults (the links')
    // would otherwise come from the desktop.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            designed.setBrush(g, r, designed.brush(g, r));
        }
    window->setPalette(designed);
}
