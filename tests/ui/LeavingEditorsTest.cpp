// Every way of leaving an inline editor stores what leaving by the product list stores for the same
// keystrokes: half-typed times, emptied numbers, and editors that follow the window's width.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QWindow>

#include "UiTestSupport.h"
#include "ui/app/frmMain.h"

namespace {

// Leaves the open editor the way `way` names, as an operator would. The ways that end in the save
// prompt are answered with Cancel, so the window stays.
void leaveBy(QWidget& w, ScriptedPrompts& prompts, const QString& way) {
    auto* menuBar = control<QMenuBar>(&w, "msMain");
    auto* file = control<QMenu>(&w, "msiFile");
    auto* help = control<QMenu>(&w, "msiHelp");
    if (way == QStringLiteral("list")) {
        clickRow(control<QTableWidget>(&w, "dgvMenuItems"), 0);
    } else if (way == QStringLiteral("label")) {
        click(control<QLabel>(&w, "txtDrainTimer"));
        // The drain timer's editor opened in turn; it is left untouched, by the row in view.
        auto* list = control<QTableWidget>(&w, "dgvMenuItems");
        clickRow(list, list->currentRow());
    } else if (way == QStringLiteral("tab")) {
        // The time picker's Tab walks its sections first, then leaves.
        QWidget* editor = QApplication::focusWidget();
        for (int i = 0; i < 4 && editor->hasFocus(); ++i) QTest::keyClick(editor, Qt::Key_Tab);
        QVERIFY(!editor->hasFocus());
    } else if (way == QStringLiteral("language")) {
        auto* language = control<QComboBox>(&w, "cbInputLanguage");
        click(language);
        QTest::keyClick(language->view(), Qt::Key_Escape);
    } else if (way == QStringLiteral("File by mouse") || way == QStringLiteral("Help by mouse")) {
        QMenu* menu = way == QStringLiteral("File by mouse") ? file : help;
        click(menuBar, Qt::LeftButton, menuBar->actionGeometry(menu->menuAction()).center());
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    } else if (way == QStringLiteral("Alt+F")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        QTest::keyClick(menuBar, Qt::Key_Escape);
    } else if (way == QStringLiteral("Exit")) {
        prompts.answers << Prompts::Answer::Cancel;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_E);  // "&Exit"
    } else if (way == QStringLiteral("About")) {
        onNextModal([](QWidget* about) { QTest::keyClick(about, Qt::Key_Return); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_A);  // "&About"
    } else if (way == QStringLiteral("close box")) {
        prompts.answers << Prompts::Answer::Cancel;
        // What the window system sends when the close box is clicked; no control takes the focus.
        QCloseEvent close;
        QApplication::sendEvent(w.windowHandle(), &close);
    }
    QApplication::processEvents();
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr);
    if (way == QStringLiteral("Exit") || way == QStringLiteral("close box")) {
        const QList<Prompt> shown = prompts.take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Save menu file?"));
        QVERIFY(w.isVisible());
    }
}

const QStringList kWays = {QStringLiteral("list"),     QStringLiteral("label"),         QStringLiteral("tab"),
                           QStringLiteral("language"), QStringLiteral("File by mouse"), QStringLiteral("Help by mouse"),
                           QStringLiteral("Alt+F"),    QStringLiteral("Exit"),          QStringLiteral("About"),
                           QStringLiteral("close box")};

}  // namespace

// Each test opens an inline editor over its label, leaves it and compares the stored product or
// the positions. The two table-driven ones run once for each pairing of a case with a way of
// leaving.
class LeavingEditorsTest : public WindowTest {
    Q_OBJECT
private slots:
    void halfTypedTimes_data();
    void halfTypedTimes();
    void emptiedNumberKeepsTheStoredValue_data();
    void emptiedNumberKeepsTheStoredValue();
    void openEditorFollowsTheWidth();
};

void LeavingEditorsTest::halfTypedTimes_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("way");
    // The digits in `typed` start at the hours, and sections not reached keep their stored value.
    // So "1" over 00:30:00 changes the hour alone: 3600 + 1800 = 5400 seconds. With "002" the
    // hours take 00 and the minutes 2, which gives 120. `shown` leaves out the hours when they are
    // zero.
    struct Case {
        const char* name;
        int row;
        const char* label;
        const char* typed;
        int seconds;
        const char* shown;
    };
    // The last section typed holds a single digit that could still take a second one.
    const Case cases[] = {
        {"cook 00:2", 0, "txtCookTime", "002", 120, "02:00"},             // was 03:00
        {"hold 1 of 00:30:00", 1, "txtHoldTime", "1", 5400, "01:30:00"},  // was 30:00
        {"hold 00:5 of 02:00:00", 0, "txtHoldTime", "005", 300, "05:00"},
        {"instant on 00:00:7", 0, "txtInstantOn", "00007", 7, "00:07"},
    };
    // Four cases by ten ways make 40 rows; the way is part of the row name, so a failure tells
    // which exit broke.
    for (const Case& c : cases)
        for (const QString& way : kWays)
            QTest::addRow("%s, %s", c.name, qPrintable(way))
                << c.row << QString::fromLatin1(c.label) << QString::fromLatin1(c.typed) << c.seconds
                << QString::fromLatin1(c.shown) << way;
}

void LeavingEditorsTest::halfTypedTimes() {
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(int, seconds);
    QFETCH(QString, shown);
    QFETCH(QString, way);
    QWidget& w = window();
    clickRow(control<QTableWidget>(&w, "dgvMenuItems"), row);
    auto* value = control<QLabel>(&w, label);
    click(value);
    auto* picker = control<QWidget>(&w, "dtpTimeInput");
    QVERIFY(picker->hasFocus());
    type(picker, typed);
    leaveBy(w, prompts, way);
    QVERIFY(!picker->isVisible());
    QVERIFY(prompts.take().isEmpty());
    const Product& p = product(row);
    const int stored = label == QStringLiteral("txtCookTime")   ? p.cookTime
                       : label == QStringLiteral("txtHoldTime") ? p.holdTime
                                                                : p.instantOn;
    QCOMPARE(stored, seconds);
    if (way != QStringLiteral("list") || row == 0)
        QCOMPARE(value->text(), shown);  // the list shows product 1 afterwards
}

void LeavingEditorsTest::emptiedNumberKeepsTheStoredValue_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("way");
    for (const QString& way : kWays) {
        QTest::addRow("sensitivity, %s", qPrintable(way)) << "txtCookFlex"
                                                          << "5" << way;
        QTest::addRow("filter count, %s", qPrintable(way)) << "txtFilterCount"
                                                           << "12" << way;
        QTest::addRow("cook temp, %s", qPrintable(way)) << "txtCookTemp"
                                                        << "350°F" << way;
    }
}

void LeavingEditorsTest::emptiedNumberKeepsTheStoredValue() {
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QString, way);
    QWidget& w = window();
    changeProduct(0, [](Product& p) { p.filterCount = 12; });
    clickRow(control<QTableWidget>(&w, "dgvMenuItems"), 1);
    clickRow(control<QTableWidget>(&w, "dgvMenuItems"), 0);
    const Product before = product(0);
    auto* value = control<QLabel>(&w, label);
    click(value);
    auto* spinner = control<QAbstractSpinBox>(&w, "nudDecimalInput");
    QVERIFY(spinner->hasFocus());
    QTest::keyClick(spinner, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spinner, Qt::Key_Backspace);
    QCOMPARE(spinner->text(), QString());
    leaveBy(w, prompts, way);
    QVERIFY(!spinner->isVisible());
    QVERIFY(prompts.take().isEmpty());  // nothing was typed: no message
    QCOMPARE(std::memcmp(&before, &product(0), sizeof(Product)), 0);
    QCOMPARE(value->text(), shown);
}

void LeavingEditorsTest::openEditorFollowsTheWidth() {
    QWidget& w = window();
    for (const auto& [labelName, editorName] :
         {std::pair{"txtProductName", "txtNameInput"}, std::pair{"txtHoldTime", "dtpTimeInput"},
          std::pair{"txtCookFlex", "nudDecimalInput"}}) {
        w.resize(788, 700);
        QApplication::processEvents();
        auto* label = control<QLabel>(&w, labelName);
        click(label);
        auto* editor = control<QWidget>(&w, editorName);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->pos(), label->pos() + QPoint(0, 1));
        w.resize(588, 700);
        QApplication::processEvents();
        QCOMPARE(label->pos(), QPoint(455, label->y()));
        QCOMPARE(editor->pos(), label->pos() + QPoint(0, 1));
        clickRow(control<QTableWidget>(&w, "dgvMenuItems"), 0);
    }
    QVERIFY(prompts.take().isEmpty());
}

REGISTER_UI_TEST(LeavingEditorsTest);
#include "LeavingEditorsTest.moc"
