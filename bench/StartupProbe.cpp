// Starts a window, runs the event loop, and ends the process as soon as the window has been
// painted for the first time, writing the moment (CLOCK_MONOTONIC, in nanoseconds) to standard
// output: the editor as `vatcraft` starts it; or (VATCRAFT_PROBE_EMPTY) the anchor, an empty Qt
// main window of the editor's size with a File and a Help menu; or (VATCRAFT_PROBE_TEXT) the
// anchor that also draws the strings the editor's first paint shows, each once, in the fonts it
// shows them in, its menu bar in the editor's font: the least any window showing that text can
// cost. The anchors are built without the editor's library, so they load and relocate nothing of
// it; the text probe takes only the editor's font choices.
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>

#if defined(VATCRAFT_PROBE_EMPTY) || defined(VATCRAFT_PROBE_TEXT)
#include <QMainWindow>
#include <QMenuBar>
#endif
#ifdef VATCRAFT_PROBE_TEXT
#include <QPainter>
#include "ui/style/Fonts.h"
#endif
#if !defined(VATCRAFT_PROBE_EMPTY) && !defined(VATCRAFT_PROBE_TEXT)
#include "ui/app/CommandLine.h"
#include "ui/app/frmMain.h"
#endif

namespace {
// Reports the moment and ends the process once the first paint of the window is through: the
// first paint event of any of its widgets starts it, and the whole window is painted in that one
// pass before the timer runs.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                char line[32];
#ifdef _WIN32
                // On Windows (timed under Wine by tools/windows/startup-ratio.sh): the nanoseconds
                // since the system made the process, which leaves out Wine's own start before it.
                FILETIME created, exited, kernel, user, now;
                ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
                ::GetSystemTimePreciseAsFileTime(&now);
                const auto ticks = [](const FILETIME& t) {
                    return static_cast<long long>(static_cast<unsigned long long>(t.dwHighDateTime) << 32 |
                                                  t.dwLowDateTime);
                };
                const int n = std::snprintf(line, sizeof line, "%lld\n", (ticks(now) - ticks(created)) * 100);
#else
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const int n = std::snprintf(line, sizeof line, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
#endif
                ::_exit(::write(1, line, size_t(n)) == n ? 0 : 1);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

#ifdef VATCRAFT_PROBE_TEXT
// The product page of the default menu as it first shows: its captions, the product list's rows
// in view, the first product's values, the lists' items, the links, the button and the menu bar.
class FirstPaintText : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        enum Face { Caption, Value, List, Menu };
        struct Text {
            Face face;
            const char* text;
        };
        static const Text texts[] = {
            {Caption, "PRODUCT SET UP"},
            {Caption, "MENU PRODUCTS"},
            {Caption, "Input Language"},
            {Caption, "Product Enabled"},
            {Caption, "Product Disabled"},
            {Caption, "Product Image"},
            {Caption, "Product Name"},
            {Caption, "Cook Temp"},
            {Caption, "Cook Time"},
            {Caption, "Basket Option"},
            {Caption, "Sensitivity"},
            {Caption, "Shake 1"},
            {Caption, "Shake 2"},
            {Caption, "AIF Enabled"},
            {Caption, "AIF Disabled"},
            {Caption, "DrainTimer"},
            {Caption, "HoldTime"},
            {Caption, "InstantOn"},
            {Caption, "Filter Count"},
            {Caption, "Menu Groups"},
            {Caption, "Lane Products"},
            {Caption, "Image List"},
            {Value, "FRENCH"},
            {Value, "FRIES"},
            {Value, "350°F"},
            {Value, "03:00"},
            {Value, "5"},
            {Value, "00:00"},
            {Value, "00:00"},
            {Value, "00:30"},
            {Value, "02:00:00"},
            {Value, "00:00"},
            {Value, "0"},
            {Menu, "Version 20.00.007"},
            {List, "English"},
            {List, "FULL"},
            {Value, "1"},
            {Value, "FRENCH FRIES"},
            {Value, "2"},
            {Value, "CHICKEN NUGGETS"},
            {Value, "3"},
            {Value, "FISH FILLET"},
            {Value, "4"},
            {Value, "ONION RINGS"},
            {Value, "5"},
            {Value, "CHICKEN WINGS"},
            {Value, "6"},
            {Value, "HASH BROWNS"},
            {Value, "7"},
            {Value, "MOZZA STICKS"},
            {Value, "8"},
            {Value, "CHURROS"},
            {Value, "9"},
            {Value, "FRIED SHRIMP"},
            {Value, "10"},
            {Value, "CHICKEN TENDERS"},
            {Value, "11"},
            {Value, "SWEET POTATO"},
            {Value, "12"},
            {Value, "FRIED CHICKEN"},
            {Value, "13"},
            {Value, "DONUTS"},
            {Value, "14"},
            {Value, "SPRING ROLLS"},
            {Value, "15"},
            {Value, "CALAMARI"},
            {Value, "16"},
            {Value, "JALAPENO POPPERS"},
            {Value, "17"},
            {Value, "POTATO WEDGES"},
            {Value, "18"},
            {Value, "19"},
            {Value, "20"},
            {Value, "21"},
        };
        const QFont fonts[] = {Fonts::sans(8.25, true), Fonts::arial(8.25), Fonts::sans(9.75), Fonts::sans(8.25)};
        QPainter painter(this);
        int i = 0;
        for (const Text& t : texts) {
            painter.setFont(fonts[t.face]);
            painter.drawText(QRect((i % 3) * 195, (i / 3) * 26, 190, 24), Qt::AlignCenter, QString::fromUtf8(t.text));
            ++i;
        }
    }
};
#endif
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
#if defined(VATCRAFT_PROBE_EMPTY) || defined(VATCRAFT_PROBE_TEXT)
    QMainWindow window;
#ifdef VATCRAFT_PROBE_TEXT
    // The menu bar draws "File" and "Help" in the editor's face, as the editor's does.
    window.setFont(Fonts::sans(8.25));
#endif
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
#ifdef VATCRAFT_PROBE_TEXT
    window.setCentralWidget(new FirstPaintText);
#endif
    window.resize(588, 700);
    window.show();
#else
    const std::unique_ptr<frmMain> window = startEditor({});
#endif
    // A window that is never painted fails the probe.
    QTimer::singleShot(10000, [] { ::_exit(1); });
    return app.exec();
}
