#include "ui/DesignedPalette.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

void useDesignedPalette(QWidget* window) {
    // The style's own palette, which it gives where no desktop tells it another.
    const QPalette designed = window->style()->standardPalette();
    if (QApplication::palette() != designed) window->setPalette(designed);
}
