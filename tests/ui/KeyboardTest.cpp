// The window by keyboard alone: Tab and Shift+Tab round the page in view, the links, the value
// labels and their editors, membership ticks, the picture tiles, the desktop's usual keys; and
// the mouse wheel, which turns only a list that has the focus.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include <cstring>

#include "UiTestSupport.h"
#include "ui/app/frmAbout.h"
#include "ui/app/frmMain.h"
#include "ui/pictures/frmImageList.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/DecimalSpinBox.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/TimePicker.h"

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// A key pressed and let go, as the keyboard gives it to the control with the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A window that a dialog gave back the activation to gets it queued.
    QTRY_VERIFY2(focused(), "no control has the keyboard focus");
    QTest::keyClick(focused(), key, modifiers);
    QApplication::processEvents();
}

// A control as the operator meets it on the page: a radio button by its pair.
QString stop(const QWidget* w) {
    if (w == nullptr) return QStringLiteral("(nothing)");
    if (qobject_cast<const QRadioButton*>(w)) return w->parentWidget()->objectName();
    return w->objectName();
}

// Presses Tab until `name` has the focus (at most once round a page).
void tabTo(const QString& name) {
    for (int i = 0; i < 40 && stop(focused()) != name; ++i) press(Qt::Key_Tab);
    QCOMPARE(stop(focused()), name);
}

// What `widget` shows, to compare with what it shows at another moment.
QImage look(QWidget* widget) {
    QApplication::processEvents();
    return widget->grab().toImage();
}

// How much of a mark round `area` shows between two looks of a control: the part of the rim just
// inside `area` where the looks differ (a pixel or its neighbours).
double markShown(const QImage& without, const QImage& with, const QRect& area) {
    const QRect rim = area.adjusted(1, 1, -1, -1);
    const auto differs = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (with.rect().contains(p) && with.pixel(p) != without.pixel(p)) return true;
            }
        return false;
    };
    int points = 0, marked = 0;
    for (int x = rim.left(); x <= rim.right(); ++x)
        for (int y : {rim.top(), rim.bottom()}) ++points, marked += differs(x, y);
    for (int y = rim.top() + 1; y < rim.bottom(); ++y)
        for (int x : {rim.left(), rim.right()}) ++points, marked += differs(x, y);
    return points == 0 ? 0 : double(marked) / points;
}

// The wheel turned one notch over the middle of `over`, sent to the window as the window system
// sends it: the window finds the control under the pointer.
void wheel(QWidget* over, int notches) {
    QWidget* top = over->window();
    const QPoint at = over->mapTo(top, over->rect().center());
    QWheelEvent event(QPointF(at), QPointF(top->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(top->windowHandle(), &event);
    QApplication::processEvents();
}

}  // namespace

class KeyboardTest : public WindowTest {
    Q_OBJECT
private slots:
    void tabGoesRoundThePageInView_data();
    void tabGoesRoundThePageInView();
    void tabIntoARadioPairLandsOnTheCheckedButton();
    void linksFollowReturnAndSpace();
    void valueLabelsOpenTheirEditorsFromTheKeyboard();
    void returnAndEscapeInTheNumberAndTimeEditors();
    void spaceTogglesAMembership();
    void focusMarksAreAsClearAsTheValueLabels();
    void tilesByKeyboard();
    void returnPressesTheFocusedButton();
    void desktopKeysRunTheMenuCommands();
    void wheelTurnsOnlyAListWithTheFocus();
};

// Every page's controls in reading order; a radio pair is one stop. Each page is reached after the
// lanes page was built once: its controls lie behind the other two pages.
void KeyboardTest::tabGoesRoundThePageInView_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("products") << "lblMenuProducts"
                              << QStringList{QStringLiteral("dgvMenuItems"),     QStringLiteral("cbInputLanguage"),
                                             QStringLiteral("pnlProductEnable"), QStringLiteral("pbProductImage"),
                                             QStringLiteral("txtProductName"),   QStringLiteral("txtCookTemp"),
                                             QStringLiteral("txtCookTime"),      QStringLiteral("cbBasketOption"),
                                             QStringLiteral("txtCookFlex"),      QStringLiteral("txtShakeTime1"),
                                             QStringLiteral("txtShakeTime2"),    QStringLiteral("pnlAIFEnable"),
                                             QStringLiteral("txtDrainTimer"),    QStringLiteral("txtHoldTime"),
                                             QStringLiteral("txtInstantOn"),     QStringLiteral("txtFilterCount"),
                                             QStringLiteral("lblMenuGroups"),    QStringLiteral("linkLabel2"),
                                             QStringLiteral("btnImageList")};
    QTest::newRow("groups") << QStringLiteral("lblMenuGroups")
                            << QStringList{QStringLiteral("cbGroupLanguage"),      QStringLiteral("dgvMenuGroups"),
                                           QStringLiteral("btnAddGroup"),          QStringLiteral("btnDeleteGroup"),
                                           QStringLiteral("txtGroupName"),         QStringLiteral("pnlGroupEnable"),
                                           QStringLiteral("dgvMenuGroupProducts"), QStringLiteral("linkLabel1")};
    QStringList lanes{QStringLiteral("lanegroup"), QStringLiteral("languageselection")};
    for (int k = 1; k <= kLaneCount; ++k) lanes << QStringLiteral("lane%1").arg(k);
    QTest::newRow("lanes") << "linkLabel2" << (lanes << QStringLiteral("lblMenuProducts"));
}

void KeyboardTest::tabGoesRoundThePageInView() {
    QFETCH(QString, link);
    QFETCH(QStringList, order);
    frmMain& w = window();
    clickLink(control<LinkLabel>(&w, "linkLabel2"));
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    if (link != QLatin1String("lblMenuProducts")) clickLink(control<LinkLabel>(&w, link));
    // The link that was clicked went out of view with its page: the page in view's first control
    // took the keyboard.
    QCOMPARE(stop(focused()), order.first());

    QStringList forth, back;
    for (int i = 0; i < 2 * order.size(); ++i) {
        press(Qt::Key_Tab);
        forth << stop(focused());
    }
    for (int i = 0; i < 2 * order.size(); ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        back << stop(focused());
    }
    const QStringList round = order.mid(1) + order.mid(0, 1);
    QCOMPARE(forth, round + round);
    const QStringList reversed(order.rbegin(), order.rend());
    QCOMPARE(back, reversed + reversed);
}

// A link shows a mark while it has the focus, and Return or Space follows it; the page it leads
// to takes the keyboard.
// Tab or Shift+Tab into a radio pair lands on the button that is checked, whichever comes first on
// the page, and the next Tab goes past the pair.
void KeyboardTest::tabIntoARadioPairLandsOnTheCheckedButton() {
    frmMain& w = window();
    QVERIFY(control<QRadioButton>(&w, "rbAIFDisabled")->isChecked());
    tabTo(QStringLiteral("pnlAIFEnable"));
    QCOMPARE(focused()->objectName(), QStringLiteral("rbAIFDisabled"));
    press(Qt::Key_Tab);
    QCOMPARE(stop(focused()), QStringLiteral("txtDrainTimer"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused()->objectName(), QStringLiteral("rbAIFDisabled"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(stop(focused()), QStringLiteral("txtShakeTime2"));

    // The group shown is OFF: its pair's second button.
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    QVERIFY(control<QRadioButton>(&w, "rbGroupDisabled")->isChecked());
    tabTo(QStringLiteral("pnlGroupEnable"));
    QCOMPARE(focused()->objectName(), QStringLiteral("rbGroupDisabled"));
}

void KeyboardTest::linksFollowReturnAndSpace() {
    frmMain& w = window();
    auto* menuGroups = control<LinkLabel>(&w, "lblMenuGroups");
    const QImage unfocused = look(menuGroups);
    tabTo(QStringLiteral("lblMenuGroups"));
    QVERIFY(look(menuGroups) != unfocused);
    press(Qt::Key_Return);
    QVERIFY(w.pageInView() == frmMain::Page::Groups);
    QCOMPARE(stop(focused()), QStringLiteral("cbGroupLanguage"));

    tabTo(QStringLiteral("linkLabel1"));
    press(Qt::Key_Space);
    QVERIFY(w.pageInView() == frmMain::Page::Lanes);
    QCOMPARE(control<QComboBox>(&w, "lanegroup")->currentText(), QStringLiteral("ALL RECIPE"));
    QCOMPARE(stop(focused()), QStringLiteral("lanegroup"));

    tabTo(QStringLiteral("lblMenuProducts"));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(w.pageInView() == frmMain::Page::Products);
    QCOMPARE(stop(focused()), QStringLiteral("dgvMenuItems"));

    tabTo(QStringLiteral("linkLabel2"));
    press(Qt::Key_Space);
    QVERIFY(w.pageInView() == frmMain::Page::Lanes);
}

// Each value label is a tab stop with a focus mark, and Return, Space or F2 opens its editor as a
// click does; Tab from an open editor stores the entry and goes on to the next control.
void KeyboardTest::valueLabelsOpenTheirEditorsFromTheKeyboard() {
    frmMain& w = window();
    auto* cookTemp = control<QLabel>(&w, "txtCookTemp");
    const QImage unfocused = look(cookTemp);
    tabTo(QStringLiteral("txtCookTemp"));
    QVERIFY(look(cookTemp) != unfocused);

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_F2}) {
        press(key);
        auto* number = control<DecimalSpinBox>(&w, "nudDecimalInput");
        QVERIFY(number->isVisible() && number->hasFocus());
        QCOMPARE(number->value(), 350);
        press(Qt::Key_Escape);
        QVERIFY(!number->isVisible());
        QCOMPARE(stop(focused()), QStringLiteral("txtCookTemp"));
    }
    // Shift+Tab from the editor goes back from its label.
    press(Qt::Key_Return);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(stop(focused()), QStringLiteral("txtProductName"));
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    type(focused(), QStringLiteral("360"));
    press(Qt::Key_Tab);
    QCOMPARE(int(product(0).cookTemp), 360);
    QCOMPARE(cookTemp->text(), QStringLiteral("360°F"));
    QCOMPARE(stop(focused()), QStringLiteral("txtCookTime"));

    press(Qt::Key_F2);
    auto* time = control<TimePicker>(&w, "dtpTimeInput");
    QVERIFY(time->isVisible() && time->hasFocus());
    type(time, QStringLiteral("000410"));
    press(Qt::Key_Tab);
    QCOMPARE(int(product(0).cookTime), 250);
    QCOMPARE(stop(focused()), QStringLiteral("cbBasketOption"));

    // The name editor keeps its own keys: Return is a line break, and with two lines already
    // nothing; it does not store the name.
    tabTo(QStringLiteral("txtProductName"));
    press(Qt::Key_Space);
    auto* name = control<CustomTextBox>(&w, "txtNameInput");
    QVERIFY(name->isVisible() && name->hasFocus());
    press(Qt::Key_End);
    press(Qt::Key_Return);
    QVERIFY(name->isVisible() && name->hasFocus());
    type(name, QStringLiteral("XL"));
    press(Qt::Key_Tab);
    QCOMPARE(QString::fromUtf8(product(0).name[LangEnglish]), QStringLiteral("FRENCH\nFRIESXL"));
    QVERIFY(prompts.take().isEmpty());
}

// Return in the number and time editors stores the entry as leaving does and gives the keyboard
// back to the label; Escape closes the editor and stores nothing.
void KeyboardTest::returnAndEscapeInTheNumberAndTimeEditors() {
    frmMain& w = window();
    auto* flex = control<QLabel>(&w, "txtCookFlex");
    tabTo(QStringLiteral("txtCookFlex"));
    press(Qt::Key_Return);
    type(focused(), QStringLiteral("7"));
    press(Qt::Key_Return);
    QCOMPARE(int(product(0).cookFlex), 7);
    QCOMPARE(flex->text(), QStringLiteral("7"));
    QVERIFY(!control<DecimalSpinBox>(&w, "nudDecimalInput")->isVisible());
    QCOMPARE(stop(focused()), QStringLiteral("txtCookFlex"));

    press(Qt::Key_Return);
    type(focused(), QStringLiteral("3"));
    press(Qt::Key_Escape);
    QCOMPARE(int(product(0).cookFlex), 7);
    QCOMPARE(flex->text(), QStringLiteral("7"));
    QVERIFY(!control<DecimalSpinBox>(&w, "nudDecimalInput")->isVisible());
    QCOMPARE(stop(focused()), QStringLiteral("txtCookFlex"));

    // A refused number: the warning, then the label again.
    press(Qt::Key_Return);
    type(focused(), QStringLiteral("10"));
    press(Qt::Key_Return);
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Value is out of valid range! Valid range is from 0 to 9", "Warning", Prompts::Buttons::Ok,
                  Prompts::Icon::Warning);
    QCOMPARE(int(product(0).cookFlex), 7);
    QCOMPARE(stop(focused()), QStringLiteral("txtCookFlex"));

    auto* hold = control<QLabel>(&w, "txtHoldTime");
    tabTo(QStringLiteral("txtHoldTime"));
    press(Qt::Key_Space);
    type(focused(), QStringLiteral("013000"));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(int(product(0).holdTime), 5400);
    QCOMPARE(hold->text(), QStringLiteral("01:30:00"));
    QVERIFY(!control<TimePicker>(&w, "dtpTimeInput")->isVisible());
    QCOMPARE(stop(focused()), QStringLiteral("txtHoldTime"));
    press(Qt::Key_Space);
    type(focused(), QStringLiteral("020000"));
    press(Qt::Key_Escape);
    QCOMPARE(int(product(0).holdTime), 5400);
    QCOMPARE(hold->text(), QStringLiteral("01:30:00"));
    QCOMPARE(stop(focused()), QStringLiteral("txtHoldTime"));
    // Nothing that Escape dropped is a step: Ctrl+Z takes back the hold time that Return stored.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(product(0).holdTime), 7200);
}

// Space on a row of the group products grid ticks the product into the group or out of it, as a
// click does; a disabled product's row stays as it is, and the grid never shows a selected row.
void KeyboardTest::spaceTogglesAMembership() {
    frmMain& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    auto* grid = control<QTableWidget>(&w, "dgvMenuGroupProducts");
    tabTo(QStringLiteral("dgvMenuGroupProducts"));
    const QImage before = look(grid);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QVERIFY(look(grid) != before);  // the keyboard's place moved, and shows
    const bool member = (product(2).groupMask >> 1) & 1;
    press(Qt::Key_Space);
    QCOMPARE(bool((product(2).groupMask >> 1) & 1), !member);
    QCOMPARE(grid->item(2, 1)->checkState(), member ? Qt::Unchecked : Qt::Checked);
    press(Qt::Key_Space);
    QCOMPARE(bool((product(2).groupMask >> 1) & 1), member);
    QVERIFY(grid->selectedItems().isEmpty());
    // The keyboard's Select key is Space's twin.
    press(Qt::Key_Select);
    QCOMPARE(bool((product(2).groupMask >> 1) & 1), !member);
    QCOMPARE(grid->item(2, 1)->checkState(), member ? Qt::Unchecked : Qt::Checked);
    press(Qt::Key_Select);

    for (int i = 2; i < 20; ++i) press(Qt::Key_Down);  // product 21, disabled
    QCOMPARE(grid->currentRow(), 20);
    const std::uint8_t mask = product(20).groupMask;
    press(Qt::Key_Space);
    QCOMPARE(product(20).groupMask, mask);
    QVERIFY(grid->selectedItems().isEmpty());
}

// The keyboard's place in the group products grid (a whole row) and among the tiles shows a mark
// as clear as a value label's, not a faint line beside one cell or a dot under a tile.
void KeyboardTest::focusMarksAreAsClearAsTheValueLabels() {
    frmMain& w = window();
    auto* cookTemp = control<QLabel>(&w, "txtCookTemp");
    const QImage labelWithout = look(cookTemp);
    tabTo(QStringLiteral("txtCookTemp"));
    const double label = markShown(labelWithout, look(cookTemp), cookTemp->rect());
    QVERIFY2(label > 0.4, qPrintable(QString::number(label)));

    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    auto* grid = control<QTableWidget>(&w, "dgvMenuGroupProducts");
    const QImage gridWithout = look(grid);
    tabTo(QStringLiteral("dgvMenuGroupProducts"));
    const QRect row = grid->visualRect(grid->model()->index(grid->currentRow(), 0)) |
                      grid->visualRect(grid->model()->index(grid->currentRow(), 2));
    // In the grid's own coordinates, as much of it as the rows' part shows.
    const QRect shownRow(grid->viewport()->mapTo(grid, (row & grid->viewport()->rect()).topLeft()),
                         (row & grid->viewport()->rect()).size());
    const double gridMark = markShown(gridWithout, look(grid), shownRow);
    QVERIFY2(gridMark >= 0.8 * label, qPrintable(QStringLiteral("%1 against %2").arg(gridMark).arg(label)));

    double tileMark = 0;
    onNextModal([&](QWidget* dialog) {
        auto* tiles = control<QListWidget>(dialog, "lvImages");
        QTRY_COMPARE(focused(), static_cast<QWidget*>(tiles));
        const QImage with = look(tiles);
        const QRect inView = tiles->visualItemRect(tiles->currentItem());
        const QRect tile(tiles->viewport()->mapTo(tiles, inView.topLeft()), inView.size());
        press(Qt::Key_Tab);
        tileMark = markShown(look(tiles), with, tile);
        press(Qt::Key_Escape);
    });
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    click(control<QPushButton>(&w, "btnImageList"));
    QVERIFY2(tileMark >= 0.8 * label, qPrintable(QStringLiteral("%1 against %2").arg(tileMark).arg(label)));
}

// Return on a tile chooses it as a double click does (selection mode); Delete deletes it as the
// Delete Image button does (edit mode).
void KeyboardTest::tilesByKeyboard() {
    frmMain& w = window();
    bool seen = false;
    onNextModal([&](QWidget* dialog) {
        auto* tiles = control<QListWidget>(dialog, "lvImages");
        QTRY_COMPARE(focused(), static_cast<QWidget*>(tiles));
        for (int i = 0; i < 3; ++i) press(Qt::Key_Right);
        press(Qt::Key_Return);
        seen = true;
    });
    // The product's picture by keyboard: a tab stop with a mark, Return opens the choice.
    auto* picture = control<QLabel>(&w, "pbProductImage");
    const QImage unfocused = look(picture);
    tabTo(QStringLiteral("pbProductImage"));
    QVERIFY(look(picture) != unfocused);
    press(Qt::Key_Return);
    QVERIFY(seen);
    QCOMPARE(int(product(0).imageIndex), 3);
    QCOMPARE(picture->accessibleName(), QStringLiteral("Product Image: picture 3"));
    // The keyboard is back with the window the dialog stood over, window manager or none.
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Image List by keyboard; in the list, End goes to the last picture, which no product uses.
    seen = false;
    prompts.answers << Prompts::Answer::Yes;
    onNextModal([&](QWidget* dialog) {
        auto* tiles = control<QListWidget>(dialog, "lvImages");
        QTRY_COMPARE(focused(), static_cast<QWidget*>(tiles));
        press(Qt::Key_End);
        press(Qt::Key_Delete);
        QCOMPARE(tiles->count(), 13);
        press(Qt::Key_Home);
        for (int i = 0; i < 3; ++i) press(Qt::Key_Right);
        press(Qt::Key_Delete);  // picture 3 is product 1's now: not deleted
        QCOMPARE(tiles->count(), 13);
        seen = true;
        press(Qt::Key_Escape);
    });
    tabTo(QStringLiteral("btnImageList"));
    press(Qt::Key_Space);
    QVERIFY(seen);
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 2);
    EXPECT_PROMPT(shown[0], "Delete selected image?", "delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    EXPECT_PROMPT(shown[1], "Can not delete Image. Image is used in product(s)", "delete...", Prompts::Buttons::Ok,
                  Prompts::Icon::None);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{13});
}

// Return and Enter press the button that has the keyboard, as Space does: Image List, Add Image in
// its dialog, Add Group.
void KeyboardTest::returnPressesTheFocusedButton() {
    frmMain& w = window();
    bool opened = false;
    onNextModal([&](QWidget* dialog) {
        opened = true;
        QTRY_COMPARE(focused(), static_cast<QWidget*>(control<QListWidget>(dialog, "lvImages")));
        // Add Image's file dialog, answered with no file.
        prompts.fileChoices << QStringList();
        for (int i = 0; i < 8 && stop(focused()) != QLatin1String("btnAddImage"); ++i) press(Qt::Key_Tab);
        QCOMPARE(stop(focused()), QStringLiteral("btnAddImage"));
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(prompts.filters.size(), 1);
        press(Qt::Key_Escape);
    });
    tabTo(QStringLiteral("btnImageList"));
    press(Qt::Key_Return);
    QVERIFY(opened);
    QVERIFY(prompts.fileChoices.isEmpty());

    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const int groupsBefore = groups().groupCount;
    tabTo(QStringLiteral("btnAddGroup"));
    press(Qt::Key_Return);
    QCOMPARE(int(groups().groupCount), groupsBefore + 1);
    // Add Group gives the new group's name box the keyboard.
    QCOMPARE(stop(focused()), QStringLiteral("txtGroupName"));
}

// Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Q and F1 run the menu items' handlers: what is being
// typed is stored first, then the save prompt or the file dialog. The menu keeps its texts.
void KeyboardTest::desktopKeysRunTheMenuCommands() {
    frmMain& w = window();
    const auto typeACookTemp = [&](const QString& value) {
        click(control<QLabel>(&w, "txtCookTemp"));
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        type(focused(), value);
    };

    typeACookTemp(QStringLiteral("301"));
    prompts.answers << Prompts::Answer::Cancel;
    press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(int(product(0).cookTemp), 301);
    QCOMPARE(prompts.take().value(0).text, QStringLiteral("Save menu file?"));

    typeACookTemp(QStringLiteral("302"));
    prompts.answers << Prompts::Answer::No;
    prompts.files << QString();
    press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(int(product(0).cookTemp), 302);
    QCOMPARE(prompts.take().value(0).text, QStringLiteral("Save menu file?"));
    QCOMPARE(prompts.filters.size(), 1);

    typeACookTemp(QStringLiteral("303"));
    prompts.files << QString();
    press(Qt::Key_S, Qt::ControlModifier);  // no file yet: Save asks where
    QCOMPARE(int(product(0).cookTemp), 303);
    QCOMPARE(prompts.filters.size(), 2);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("keys.cbr"));
    prompts.files << path;
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.document().menuFileName(), path);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - keys.cbr"));

    typeACookTemp(QStringLiteral("304"));
    prompts.answers << Prompts::Answer::Cancel;
    press(Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(int(product(0).cookTemp), 304);
    QCOMPARE(prompts.take().value(0).text, QStringLiteral("Save menu file?"));
    QVERIFY(w.isVisible());

    bool about = false;
    onNextModal([&](QWidget* dialog) {
        about = qobject_cast<frmAbout*>(dialog) != nullptr;
        static_cast<QDialog*>(dialog)->accept();
    });
    press(Qt::Key_F1);
    QVERIFY(about);

    for (const char* name : {"msiNew", "msiOpen", "msiSave", "msiSaveAs", "msiExit", "msiAbout"})
        QVERIFY2(control<QAction>(&w, QString::fromLatin1(name))->shortcut().isEmpty(), name);
    QCOMPARE(control<QAction>(&w, "msiSaveAs")->text(), QStringLiteral("Save &As"));
}

// Over a drop-down list without the focus the wheel changes nothing: no basket option, no lane,
// no step. Once the list has the focus, the wheel turns it.
void KeyboardTest::wheelTurnsOnlyAListWithTheFocus() {
    frmMain& w = window();
    auto* basket = control<QComboBox>(&w, "cbBasketOption");
    const int option = product(0).basketOption;
    QWidget* had = focused();
    wheel(basket, -1);
    wheel(basket, 1);
    QCOMPARE(int(product(0).basketOption), option);
    QCOMPARE(basket->currentIndex(), option);
    QCOMPARE(focused(), had);
    QVERIFY(!w.document().canUndo());

    tabTo(QStringLiteral("cbBasketOption"));
    wheel(basket, option == 0 ? -1 : 1);
    QVERIFY(int(product(0).basketOption) != option);
    QCOMPARE(basket->currentIndex(), int(product(0).basketOption));

    clickLink(control<LinkLabel>(&w, "linkLabel2"));
    const LaneProduct lanes = lib().laneProduct;
    wheel(control<QComboBox>(&w, "lane5"), -1);
    QCOMPARE(std::memcmp(&lanes, &lib().laneProduct, sizeof lanes), 0);
}

REGISTER_UI_TEST(KeyboardTest);
#include "KeyboardTest.moc"
