// Parts that the window draws its own way, for speed, must look exactly as the toolkit draws
// them: the list grid's row lines beside QPainter::drawLine, the scroll bar drawn in bands beside
// the style's drawing of it in one piece.
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/BandedScrollBarStyle.h"
#include "ui/RowLineDelegate.h"

class OwnDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void rowLinesAsDrawLine();
    void bandedScrollBarAsTheStyle_data();
    void bandedScrollBarAsTheStyle();
};

// Every painter a cell may be drawn with: plain, shifted, scaled, turned, antialiased, on a
// device of two pixels to a pixel; the colour opaque or not.
void OwnDrawingTest::rowLinesAsDrawLine() {
    const QRect cells[] = {{0, 0, 30, 20}, {30, 20, 225, 20}, {3, 7, 1, 1}};
    const QColor colours[] = {QColor(160, 160, 160), QColor(20, 40, 200, 120)};
    struct Painter {
        const char* name;
        std::function<void(QPainter&)> setUp;
        qreal ratio;
    };
    const Painter painters[] = {
        {"plain", [](QPainter&) {}, 1},
        {"shifted", [](QPainter& p) { p.translate(5, 9); }, 1},
        {"scaled", [](QPainter& p) { p.scale(1.5, 1.5); }, 1},
        {"turned", [](QPainter& p) { p.rotate(10); }, 1},
        {"antialiased", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }, 1},
        {"two to a pixel", [](QPainter&) {}, 2},
    };
    for (const Painter& how : painters)
        for (const QRect& cell : cells)
            for (const QColor& colour : colours) {
                QImage expected(QSize(300, 80) * how.ratio, QImage::Format_ARGB32_Premultiplied);
                expected.setDevicePixelRatio(how.ratio);
                expected.fill(Qt::white);
                QImage drawn = expected;
                {
                    QPainter painter(&expected);
                    how.setUp(painter);
                    painter.setPen(colour);
                    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
                }
                {
                    QPainter painter(&drawn);
                    how.setUp(painter);
                    painter.setPen(Qt::red);  // the painter's own pen plays no part
                    RowLineDelegate::drawRowLine(painter, cell, colour);
                    QCOMPARE(painter.pen().color(), QColor(Qt::red));
                }
                QVERIFY2(drawn == expected, how.name);
            }
}

void OwnDrawingTest::bandedScrollBarAsTheStyle_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("the product list at the top") << 403 << 19 << 0;
    QTest::newRow("the product list halfway") << 403 << 19 << 9;
    QTest::newRow("the product list at the end") << 403 << 19 << 19;
    QTest::newRow("a long list") << 500 << 400 << 230;
    QTest::newRow("a band and a little") << 65 << 3 << 1;
    QTest::newRow("within one band") << 64 << 3 << 2;
}

void OwnDrawingTest::bandedScrollBarAsTheStyle() {
    QFETCH(int, height);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QScrollBar banded(Qt::Vertical), plain(Qt::Vertical);
    banded.setStyle(BandedScrollBarStyle::instance());
    for (QScrollBar* bar : {&banded, &plain}) {
        bar->setRange(0, maximum);
        bar->setPageStep(20);
        bar->setValue(value);
        bar->resize(bar->sizeHint().width(), height);
    }
    QCOMPARE(banded.grab().toImage(), plain.grab().toImage());
}

REGISTER_UI_TEST(OwnDrawingTest);
#include "OwnDrawingTest.moc"
