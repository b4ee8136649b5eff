// Parts that the window draws its own way, for speed, must look exactly as the toolkit draws
// them: the list grid's row lines beside QPainter::drawLine, the scroll bar drawn in bands beside
// the style's drawing of it in one piece, a panel's box of four strips beside QFrame's.
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/BandedScrollBarStyle.h"
#include "ui/PlainBox.h"
#include "ui/RowLineDelegate.h"

class OwnDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void rowLinesAsDrawLine();
    void bandedScrollBarAsTheStyle_data();
    void bandedScrollBarAsTheStyle();
    void boxPanelAsQFrame();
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

// A panel looks as a QFrame of the same frame: a plain box of one pixel drawn by the panel itself,
// enabled, disabled, in its own colour, and with no box; any other frame left to the style.
void OwnDrawingTest::boxPanelAsQFrame() {
    struct Look {
        const char* name;
        QFrame::Shape shape;
        QFrame::Shadow shadow;
        int lineWidth;
        bool enabled;
        QColor colour;  // the foreground's, when set
    };
    const Look looks[] = {
        {"a plain box", QFrame::Box, QFrame::Plain, 1, true, {}},
        {"disabled", QFrame::Box, QFrame::Plain, 1, false, {}},
        {"in a colour of its own", QFrame::Box, QFrame::Plain, 1, true, QColor(200, 30, 40)},
        {"in a colour not opaque", QFrame::Box, QFrame::Plain, 1, true, QColor(200, 30, 40, 90)},
        {"of two pixels", QFrame::Box, QFrame::Plain, 2, true, {}},
        {"sunken", QFrame::Box, QFrame::Sunken, 1, true, {}},
        {"a styled panel", QFrame::StyledPanel, QFrame::Plain, 1, true, {}},
        {"no box", QFrame::NoFrame, QFrame::Plain, 1, true, {}},
    };
    for (const Look& look : looks) {
        BoxPanel panel;
        QFrame frame;
        for (QFrame* f : {static_cast<QFrame*>(&panel), &frame}) {
            f->setFrameShape(look.shape);
            f->setFrameShadow(look.shadow);
            f->setLineWidth(look.lineWidth);
            f->setEnabled(look.enabled);
            if (look.colour.isValid()) {
                QPalette palette = f->palette();
                palette.setColor(QPalette::WindowText, look.colour);
                f->setPalette(palette);
            }
            f->resize(282, 23);
        }
        QVERIFY2(panel.grab().toImage() == frame.grab().toImage(), look.name);
    }
}

REGISTER_UI_TEST(OwnDrawingTest);
#include "OwnDrawingTest.moc"
