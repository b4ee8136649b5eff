// Starts a window and ends the process as soon as it is on the screen: the editor's main window
// with the default menu and its pictures, or (VATCRAFT_PROBE_EMPTY) an empty Qt main window.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QWindow>
#include <unistd.h>

#ifndef VATCRAFT_PROBE_EMPTY
#include "ui/frmMain.h"
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#ifdef VATCRAFT_PROBE_EMPTY
    QMainWindow window;
    window.resize(588, 700);
#else
    frmMain window;
#endif
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();  // the first paint
    ::_exit(window.windowHandle() && window.windowHandle()->isExposed() ? 0 : 1);
}
