// Vatcraft, the menu editor of the RL ZR7100 fryer controller.
#include <QApplication>

#include "ui/frmMain.h"

int main(int argc, char** argv) {
    // The arguments are Qt's own business only; the editor takes no options.
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Vatcraft"));
    application.setDesktopFileName(QStringLiteral("vatcraft"));
    frmMain window;
    window.show();
    application.exec();
    return 0;
}
