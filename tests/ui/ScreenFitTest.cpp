// The window on any screen: it opens within the screen's available area, and where the page as
// designed is larger than the window can be, the page scrolls inside it, the menu strip staying
// in view and the control with the keyboard coming into view. CTest runs this class on the usual
// offscreen screen and on screens of 1280 x 1024 and 2560 x 1600 at scale 2.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "UiTestSupport.h"
#include "ui/pages/PageLayout.h"
#include "ui/widgets/LinkLabel.h"

namespace {

// Where `widget` is, in the window's global coordinates.
QRect globalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// Whether the whole of `widget` shows in the page area's viewport.
bool shownWhole(const QWidget* widget, const QScrollArea* area) {
    const QRect inViewport(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    return area->viewport()->rect().contains(inViewport);
}

}  // namespace

class ScreenFitTest : public WindowTest {
    Q_OBJECT
private slots:
    void opensWithinTheScreen();
    void aPageLargerThanTheWindowScrolls();
};

void ScreenFitTest::opensWithinTheScreen() {
    frmMain& w = window();
    QApplication::processEvents();
    const QRect area = w.screen()->availableGeometry();
    QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                              .arg(w.frameGeometry().x())
                                                              .arg(w.frameGeometry().y())
                                                              .arg(w.frameGeometry().width())
                                                              .arg(w.frameGeometry().height())
                                                              .arg(area.width())
                                                              .arg(area.height())));
    QVERIFY(area.contains(globalRect(control<QMenuBar>(&w, "msMain"))));
    // Its least size fits the screen too.
    QVERIFY(w.minimumWidth() <= area.width() && w.minimumHeight() <= area.height());
    const bool designFits = w.height() >= kDesignHeight;
    QCOMPARE(control<QScrollArea>(&w, "pageArea")->verticalScrollBar()->isVisible(), !designFits);
}

// At its least size (and on a small screen) the window is smaller than the page: the page scrolls
// under the menu strip, and Tab brings every control into view; the strip stays where it is.
void ScreenFitTest::aPageLargerThanTheWindowScrolls() {
    frmMain& w = window();
    w.resize(100, 100);
    QApplication::processEvents();
    QVERIFY(w.height() < kDesignHeight);
    auto* area = control<QScrollArea>(&w, "pageArea");
    QScrollBar* bar = area->verticalScrollBar();
    QVERIFY(bar->isVisible() && bar->maximum() > 0);
    QVERIFY(!area->horizontalScrollBar()->isVisible() || w.width() < kDesignWidth - 20);
    const QRect strip = globalRect(control<QMenuBar>(&w, "msMain"));
    for (const char* name : {"txtFilterCount", "lblMenuGroups", "linkLabel2", "btnImageList", "dgvMenuItems"}) {
        auto* target = control<QWidget>(&w, name);
        for (int i = 0; i < 25 && QApplication::focusWidget() != target; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY2(shownWhole(target, area) || target->height() > area->viewport()->height(), name);
        QCOMPARE(globalRect(control<QMenuBar>(&w, "msMain")), strip);
    }
    // Back from the list at the top, Shift+Tab goes round to the button at the foot, in view again.
    const int atTheTop = bar->value();
    QVERIFY(atTheTop < bar->maximum());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnImageList"));
    QVERIFY(shownWhole(QApplication::focusWidget(), area));
    QVERIFY(bar->value() > atTheTop);
}

REGISTER_UI_TEST(ScreenFitTest);
#include "ScreenFitTest.moc"
