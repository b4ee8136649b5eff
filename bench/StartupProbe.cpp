// Starts a window, runs the event loop, and ends the process as soon as the window has been
// painted for the first time: the editor as `vatcraft` starts it, or (VATCRAFT_PROBE_EMPTY) the
// anchor, an empty Qt main window of the editor's size with a File and a Help menu.
#include <QApplication>
#include <QTimer>
#include <unistd.h>

#ifdef VATCRAFT_PROBE_EMPTY
#include <QMainWindow>
#include <QMenuBar>
#else
#include "ui/CommandLine.h"
#include "ui/frmMain.h"
#endif

namespace {
// Ends the process once the first paint of the window is through: the first paint event of any of
// its widgets starts it, and the whole window is painted in that one pass before the timer runs.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] { ::_exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
#ifdef VATCRAFT_PROBE_EMPTY
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.resize(588, 700);
    window.show();
#else
    const std::unique_ptr<frmMain> window = startEditor({});
#endif
    // A window that is never painted fails the probe.
    QTimer::singleShot(10000, [] { ::_exit(1); });
    return app.exec();
}
