// Parts that the window draws its own way, for speed, must look exactly as the toolkit draws
// them: the list grid's row lines beside QPainter::drawLine, the scroll bar drawn in bands beside
// the style's drawing of it in one piece, a panel's box of four strips beside QFrame's, the
// product list beside Qt's table view set up as the other list grids are, drawn and worked the
// same way, and the menu bar's overflow arrow, read when it is first needed, beside the style's.
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <memory>

#include "UiTestSupport.h"
#include "ui/style/ApplicationStyle.h"
#include "ui/style/BandedScrollBarStyle.h"
#include "ui/style/DesignedPalette.h"
#include "ui/widgets/ListGrid.h"
#include "ui/widgets/PlainBox.h"
#include "ui/widgets/RowLineDelegate.h"
#include "ui/widgets/RowList.h"

// Draws or works the same thing twice, once with the application's own code and once with plain
// Qt, and compares the results pixel for pixel with no tolerance. The reference is made afresh on
// each run, so both sides must get the same size, palette, state and order of calls. The slots
// ending in _data fill tables, and QTest then runs the slot of the matching name once for each
// row. The list comparison also records a line of text about selection, scrolling and focus after
// each step, because two lists may look alike and still stand differently.
class OwnDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void rowLinesAsDrawLine();
    void bandedScrollBarAsTheStyle_data();
    void bandedScrollBarAsTheStyle();
    void boxPanelAsQFrame();
    void rowListAsTheTableView_data();
    void rowListAsTheTableView();
    void overflowArrowAsTheStyle();
};

// Every painter a cell may be drawn with: plain, shifted, scaled, turned, antialiased, on a
// device of two pixels to a pixel; the colour opaque or not.
void OwnDrawingTest::rowLinesAsDrawLine() {
    // QRect counts its last pixel as inside, so the first cell's line runs from (0,19) to (29,19).
    // The cell of one pixel gives a line that starts and ends at the same point.
    const QRect cells[] = {{0, 0, 30, 20}, {30, 20, 225, 20}, {3, 7, 1, 1}};
    // The second colour lets the white show through, so a pixel painted twice would come out
    // darker than drawLine leaves it.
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
                // The size is in device pixels: at ratio 2 the image is 600 by 160, and the ratio
                // set next keeps it 300 by 80 to the painter. Scaled by 1.5, the widest cell runs
                // past the right edge, so clipping is compared too.
                QImage expected(QSize(300, 80) * how.ratio, QImage::Format_ARGB32_Premultiplied);
                expected.setDevicePixelRatio(how.ratio);
                expected.fill(Qt::white);
                // Copied after the ratio and the fill are set and before anything is drawn, so
                // both pictures start out the same.
                QImage drawn = expected;
                {
                    // The braces end each painter before the images are compared.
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
                    // The pen must be as it was after the call, since whatever is drawn next with
                    // the same painter would otherwise take the line's colour.
                    QCOMPARE(painter.pen().color(), QColor(Qt::red));
                }
                // The message names the painter only; the cell and the colour have to be found by
                // stepping through the loops.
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
    // This height and the next are one pixel apart, to try the drawing with more than one band and
    // with just one.
    QTest::newRow("a band and a little") << 96 << 3 << 1;
    QTest::newRow("within one band") << 95 << 3 << 2;
}

void OwnDrawingTest::bandedScrollBarAsTheStyle() {
    QFETCH(int, height);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QScrollBar banded(Qt::Vertical), plain(Qt::Vertical);
    // Only this bar gets the banded style; the other keeps the application's. A widget does not
    // take ownership of the style it is given.
    banded.setStyle(BandedScrollBarStyle::instance());
    for (QScrollBar* bar : {&banded, &plain}) {
        // The range must come before the value, which is clamped to it: a new bar goes from 0 to
        // 99, so 230 set first would end up as 99.
        bar->setRange(0, maximum);
        // The page step decides how long the slider is: 20 / (19 + 20), about half the groove, for
        // the product list, but 20 / (400 + 20), about a twentieth, for the long one.
        bar->setPageStep(20);
        bar->setValue(value);
        // Each bar takes its width from its own hint, so a style that asked for another width
        // would fail the comparison as well.
        bar->resize(bar->sizeHint().width(), height);
    }
    // grab() renders a widget without its being shown, so no window has to open here.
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
    // An empty colour is an invalid QColor and leaves the palette alone. The colour that is not
    // opaque shows up overlapping strips: alpha 90 covers about 35% once, but about 58% where a
    // corner is painted twice.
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
        // The cast gives both pointers one type, which the braced list needs, and sends both
        // through the same QFrame setters.
        for (QFrame* f : {static_cast<QFrame*>(&panel), &frame}) {
            f->setFrameShape(look.shape);
            f->setFrameShadow(look.shadow);
            f->setLineWidth(look.lineWidth);
            f->setEnabled(look.enabled);
            if (look.colour.isValid()) {
                QPalette palette = f->palette();
                // Without a colour group, setColor sets the role for active, inactive and disabled
                // alike.
                palette.setColor(QPalette::WindowText, look.colour);
                f->setPalette(palette);
            }
            f->resize(282, 23);
        }
        QVERIFY2(panel.grab().toImage() == frame.grab().toImage(), look.name);
    }
}

namespace {
// A list beside Qt's table view set up as the other list grids are, each in a window of its own,
// so that each has the window and the keyboard to itself while it is worked.
struct ListWindow {
    // Parent of the list and so its owner: the pointers and functions below hold only as long as
    // this window does.
    QWidget window;
    QWidget* list;
    // Mouse, wheel and tooltip events are sent here, while keys and focus go to the list itself.
    QWidget* viewport;
    QScrollBar* bar;
    // Filled in by the constructor for whichever list it builds, so that state() need not know
    // which one it is reading.
    std::function<int()> selected, currentRow, currentColumn;

    explicit ListWindow(bool ours) {
        useDesignedPalette(&window);
        window.resize(300, 860);
        for (int row = 0; row < 40; ++row)
            names << (row == 7   ? QStringLiteral("A NAME FAR TOO LONG FOR THE WIDTH OF ITS CELL")
                      : row == 9 ? QString()
                                 : QStringLiteral("PRODUCT %1").arg(QChar('A' + row % 26)));
        if (ours) {
            auto* rows = new RowList(&window);
            setUpRowList(rows);
            rows->setColumns({30, 225});
            rows->setRowCount(40);
            rows->setColumnAlignment(1, Qt::AlignCenter);
            for (int row = 0; row < 40; ++row) {
                rows->setText(row, 0, QString::number(row + 1));
                rows->setText(row, 1, names[row]);
                rows->setToolTip(row, 1, names[row] + QStringLiteral("\ntip"));
            }
            rows->selectRow(0);
            list = rows;
            viewport = rows->viewport();
            bar = rows->verticalScrollBar();
            selected = [rows] { return rows->selectedRow(); };
            currentRow = [rows] { return rows->currentRow(); };
            currentColumn = [rows] { return rows->currentColumn(); };
        } else {
            auto* table = new QTableWidget(&window);
            setUpListGrid(table);
            table->setColumnCount(2);
            table->setColumnWidth(0, 30);
            table->setColumnWidth(1, 225);
            table->setRowCount(40);
            for (int row = 0; row < 40; ++row) {
                table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
                auto* item = new QTableWidgetItem(names[row]);
                item->setTextAlignment(Qt::AlignCenter);
                item->setToolTip(names[row] + QStringLiteral("\ntip"));
                table->setItem(row, 1, item);
            }
            table->selectRow(0);
            list = table;
            viewport = table->viewport();
            bar = table->verticalScrollBar();
            selected = [table] { return selectedRow(table); };
            currentRow = [table] { return table->currentRow(); };
            currentColumn = [table] { return table->currentColumn(); };
        }
        list->setGeometry(12, 40, 275, 403);
        window.show();
        window.activateWindow();
    }
    // Everything the operator can see or reach of it.
    QString state() const {
        return QStringLiteral("selected %1, current %2,%3, scrolled %4 of %5%6%7")
            .arg(selected())
            .arg(currentRow())
            .arg(currentColumn())
            .arg(bar->value())
            .arg(bar->isVisible() ? bar->maximum() : -1)
            .arg(list->hasFocus() ? QStringLiteral(", focused") : QString())
            .arg(QToolTip::isVisible() ? QStringLiteral(", tip ") + QToolTip::text() : QString());
    }
    QStringList names;
};

using Step = std::function<void(QWidget* list, QWidget* viewport)>;

// The presses are copied into the step, because it is built with the test's table and run later,
// once for each list. All of them make one step, so only the outcome of the last press is looked
// at.
Step keys(std::vector<std::pair<int, Qt::KeyboardModifiers>> presses) {
    return [presses](QWidget* list, QWidget*) {
        for (const auto& [key, modifiers] : presses) QTest::keyClick(list, Qt::Key(key), modifiers);
    };
}
Step typing(const QString& text) {
    return [text](QWidget* list, QWidget*) { QTest::keyClicks(list, text); };
}
// The point is in the viewport's coordinates, so the row it hits depends on how far the list is
// scrolled by then.
Step clickAt(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton) {
    return [=](QWidget*, QWidget* viewport) { QTest::mouseClick(viewport, button, modifiers, at); };
}
Step wheel(int notches) {
    return [notches](QWidget*, QWidget* viewport) {
        const QPointF at(100, 100);
        // One notch is 120 units and a negative turn scrolls down: wheel(3) sends a single event
        // of -360, and wheel(-1) sends +120 and scrolls back up.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
}
Step focus() {
    return [](QWidget* list, QWidget*) { list->setFocus(Qt::TabFocusReason); };
}
Step wait(int ms) {
    // qWait keeps the event loop running, so timers fire and pending repaints happen meanwhile.
    return [ms](QWidget*, QWidget*) { QTest::qWait(ms); };
}
}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

void OwnDrawingTest::rowListAsTheTableView_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    const auto none = Qt::NoModifier;
    const auto ctrl = Qt::ControlModifier;
    QTest::newRow("as it shows") << std::vector<Step>{};
    QTest::newRow("focused") << std::vector<Step>{focus()};
    QTest::newRow("rows by key") << std::vector<Step>{
        focus(),
        keys({{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Up, none}}),
        keys({{Qt::Key_PageDown, none}}),
        keys({{Qt::Key_PageDown, none}}),
        keys({{Qt::Key_PageUp, none}}),
        keys({{Qt::Key_End, ctrl}}),
        keys({{Qt::Key_Down, none}}),
        keys({{Qt::Key_Home, ctrl}}),
        keys({{Qt::Key_Up, none}})};
    QTest::newRow("cells by key") << std::vector<Step>{focus(),
                                                       keys({{Qt::Key_Right, none}}),
                                                       keys({{Qt::Key_Right, none}}),
                                                       keys({{Qt::Key_Home, none}}),
                                                       keys({{Qt::Key_End, none}}),
                                                       keys({{Qt::Key_Left, ctrl}}),
                                                       keys({{Qt::Key_Right, ctrl}}),
                                                       keys({{Qt::Key_Down, ctrl}})};
    QTest::newRow("space lets go and takes") << std::vector<Step>{focus(),
                                                                  keys({{Qt::Key_Down, none}}),
                                                                  keys({{Qt::Key_Space, ctrl}}),
                                                                  keys({{Qt::Key_Space, none}}),
                                                                  keys({{Qt::Key_Space, ctrl}}),
                                                                  keys({{Qt::Key_Down, none}})};
    QTest::newRow("typing searches the current column") << std::vector<Step>{focus(),
                                                                             typing(QStringLiteral("3")),
                                                                             typing(QStringLiteral("33")),
                                                                             wait(500),
                                                                             typing(QStringLiteral("2")),
                                                                             wait(500),
                                                                             keys({{Qt::Key_Right, none}}),
                                                                             typing(QStringLiteral("product c")),
                                                                             wait(500),
                                                                             typing(QStringLiteral("pp")),
                                                                             wait(500),
                                                                             typing(QStringLiteral("x"))};
    QTest::newRow("clicks") << std::vector<Step>{
        clickAt({40, 50}),         clickAt({10, 110}),
        clickAt({100, 110}, ctrl), clickAt({100, 130}, none, Qt::MiddleButton),
        clickAt({100, 390}),       wait(QApplication::doubleClickInterval() + 200),
        clickAt({100, 395})};
    QTest::newRow("the wheel") << std::vector<Step>{wheel(1), wheel(3), wheel(-1), focus(), wheel(10)};
    QTest::newRow("tooltips") << std::vector<Step>{[](QWidget*, QWidget* viewport) {
        QHelpEvent help(QEvent::ToolTip, QPoint(100, 150), viewport->mapToGlobal(QPoint(100, 150)));
        QApplication::sendEvent(viewport, &help);
    }};
}

void OwnDrawingTest::rowListAsTheTableView() {
    QFETCH(std::vector<Step>, steps);
    // Each list through the same steps; after each, what it shows and where it stands.
    auto run = [&](bool ours) {
        std::vector<std::pair<QString, QImage>> seen;
        ListWindow w(ours);
        if (!QTest::qWaitForWindowActive(&w.window)) return seen;
        auto look = [&] { seen.emplace_back(w.state(), w.list->grab().toImage()); };
        look();
        for (const Step& step : steps) {
            step(w.list, w.viewport);
            look();
            QToolTip::hideText();
        }
        // Taller than its rows, then switched off: no scroll bar, and the faint colours.
        w.list->resize(275, 820);
        look();
        w.list->setEnabled(false);
        look();
        return seen;
    };
    const auto ours = run(true);
    const auto table = run(false);
    QCOMPARE(ours.size(), steps.size() + 3);
    QCOMPARE(table.size(), ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        QCOMPARE(ours[i].first, table[i].first);
        QVERIFY2(ours[i].second == table[i].second,
                 qPrintable(QStringLiteral("the pictures differ after step %1").arg(i)));
    }
}

// The arrow of the menu bar's overflow button answers as the desktop style's arrow does, in every
// size, state, pixel ratio and direction, drawn or painted; the direction is the one of the moment
// it was asked for, as with the style's own. A menu bar too narrow for its items shows it.
void OwnDrawingTest::overflowArrowAsTheStyle() {
    QVERIFY(qobject_cast<ApplicationStyle*>(QApplication::style()));
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(ApplicationStyle::desktopStyleName()));
    QVERIFY(desktop);
    constexpr auto kArrow = QStyle::SP_ToolBarHorizontalExtensionButton;
    const auto painted = [](const QIcon& icon, QIcon::Mode mode) {
        QImage image(48, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, QRect(3, 5, 40, 30), Qt::AlignRight | Qt::AlignBottom, mode);
        icon.paint(&painter, QRect(0, 0, 11, 9), Qt::AlignCenter, mode);
        return image;
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        for (const QStyleOption* given :
             {static_cast<const QStyleOption*>(nullptr), static_cast<const QStyleOption*>(&option)}) {
            QGuiApplication::setLayoutDirection(given ? Qt::LeftToRight : direction);
            const QIcon deferred = QApplication::style()->standardIcon(kArrow, given);
            const QIcon plain = desktop->standardIcon(kArrow, given);
            QGuiApplication::setLayoutDirection(given ? direction : Qt::LeftToRight);
            QCOMPARE(deferred.isNull(), plain.isNull());
            QCOMPARE(deferred.name(), plain.name());
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                QCOMPARE(deferred.availableSizes(mode), plain.availableSizes(mode));
                for (const int side : {8, 12, 16, 20, 32, 64, 128}) {
                    const QSize size(side, side);
                    QCOMPARE(deferred.actualSize(size, mode), plain.actualSize(size, mode));
                    for (const qreal ratio : {1.0, 2.0}) {
                        const QPixmap a = deferred.pixmap(size, ratio, mode), b = plain.pixmap(size, ratio, mode);
                        QCOMPARE(a.devicePixelRatio(), b.devicePixelRatio());
                        QCOMPARE(a.toImage(), b.toImage());
                    }
                }
                QCOMPARE(painted(deferred, mode), painted(plain, mode));
            }
        }
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    QMenuBar bar;
    for (const char* title : {"&File", "&Edit", "&View", "&Tools", "&Help"}) bar.addMenu(QString::fromLatin1(title));
    bar.resize(70, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(overflow && overflow->isVisible());
    const QSize shown = overflow->iconSize();
    QVERIFY(!overflow->icon().pixmap(shown).isNull());
    QCOMPARE(overflow->icon().pixmap(shown).toImage(), desktop->standardIcon(kArrow).pixmap(shown).toImage());
}

REGISTER_UI_TEST(OwnDrawingTest);
#include "OwnDrawingTest.moc"
