// The menu's history: every kind of edit, made through the controls, is taken back by Ctrl+Z and
// brought again by Ctrl+Shift+Z and Ctrl+Y, byte for byte in the menu file, and shown where it was
// made.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>

#include "UiTestSupport.h"
#include "ui/app/frmMain.h"
#include "ui/pictures/frmImageList.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ListGrid.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

QTableWidget* groupList(QWidget& w) { return control<QTableWidget>(&w, "dgvMenuGroups"); }
QTableWidget* groupProducts(QWidget& w) { return control<QTableWidget>(&w, "dgvMenuGroupProducts"); }
QComboBox* laneGroup(QWidget& w) { return control<QComboBox>(&w, "lanegroup"); }
QComboBox* lane(QWidget& w, int number) { return control<QComboBox>(&w, QStringLiteral("lane%1").arg(number)); }

// A key as the keyboard gives it: to the control that has the focus.
void press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // focusWidget() is null while no widget of the application has the focus, so the window itself
    // takes the key then. Sending keys to the focus rather than to a fixed control is what lets an
    // open editor handle Ctrl+Z before the window does.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &w, key, modifiers);
    QApplication::processEvents();
}
void undoKey(QWidget& w) { press(w, Qt::Key_Z, Qt::ControlModifier); }
void redoKey(QWidget& w) { press(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
void redoKeyY(QWidget& w) { press(w, Qt::Key_Y, Qt::ControlModifier); }

// Goes to `page` by its links, as the operator would.
void goTo(frmMain& w, frmMain::Page page) {
    // Each step below relies on the page the one before it has reached. From Groups to Products
    // the way is linkLabel1 to the lanes page, then lblMenuProducts, and no further link matches;
    // from Lanes to Groups it is lblMenuProducts, then lblMenuGroups.
    if (w.pageInView() == page) return;
    if (w.pageInView() == frmMain::Page::Groups) {
        clickLink(control<LinkLabel>(&w, "linkLabel1"));
        // Without this return the next step would find the lanes page in view and walk on to the
        // products page, only to come back.
        if (page == frmMain::Page::Lanes) return;
    }
    if (w.pageInView() == frmMain::Page::Lanes) clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    if (page == frmMain::Page::Groups) clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    if (page == frmMain::Page::Lanes) clickLink(control<LinkLabel>(&w, "linkLabel2"));
}

// Opens the value label's editor, replaces what it holds by typing, and leaves it by a click on
// the product's row.
void enterValue(frmMain& w, const char* label, const QString& typed) {
    // The click opens the editor and gives it the focus, so the editor is picked up as the focus
    // widget and not by a name of its own.
    click(control<QLabel>(&w, QString::fromLatin1(label)));
    QWidget* editor = QApplication::focusWidget();
    // Ctrl+A makes the typing replace the old value. It is left out in a single case: txtCookTime
    // with an editor that is not a CustomTextBox. That editor gets the typed keys just as it
    // opened.
    if (qobject_cast<CustomTextBox*>(editor) || QString::fromLatin1(label) != QLatin1String("txtCookTime"))
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    type(editor, typed);
    // Clicking the row that is already selected moves the focus out of the editor, which commits
    // the entry, without changing the product being edited.
    clickRow(productList(w), selectedRow(productList(w)));
}

// Runs `steps` on the image list dialog that `opener` brings up, then closes it.
void withImageList(frmMain& w, const char* opener, const std::function<void(frmImageList&)>& steps) {
    // Registered before the click, so that it is in place when the dialog comes up. The lambda
    // holds its own copy of `steps`.
    onNextModal([steps](QWidget* modal) {
        if (auto* dialog = qobject_cast<frmImageList*>(modal)) steps(*dialog);
        // A step such as btnSelect may have closed the dialog already, so it is rejected only
        // while still visible. A modal of another kind is closed here too, with no steps run on
        // it.
        if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
    });
    click(control<QWidget>(&w, QString::fromLatin1(opener)));
    // The window has the keyboard again once the dialog has gone.
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

void clickTile(frmImageList& d, int index) {
    auto* tiles = control<QListWidget>(&d, "lvImages");
    // Scrolling comes first: visualItemRect() gives viewport coordinates, and for a tile out of
    // view they would lie outside the area that can be clicked.
    tiles->scrollToItem(tiles->item(index));
    click(tiles->viewport(), Qt::LeftButton, tiles->visualItemRect(tiles->item(index)).center());
}

QString writePicture(const QTemporaryDir& dir, int seed) {
    // Size and colour follow from the seed, so neighbouring seeds give different pictures and the
    // same seed writes the same one again. Seed 1 gives 41 by 31 pixels in hue 37, seed 2 gives 42
    // by 32 in hue 74.
    QImage image(40 + seed % 50, 30 + seed % 40, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 200, 80 + seed % 150));
    const QString path = dir.filePath(QStringLiteral("picture%1.png").arg(seed));
    image.save(path);
    return path;
}

// One kind of edit made through the controls, how many steps it makes, and where its undo shows it.
struct EditKind {
    // Becomes the name of the test's data row, so it is what a failure report shows.
    const char* name;
    // The page that must be in view after the undo and again after the redo.
    frmMain::Page page;
    // How many presses of Ctrl+Z lead from the edited menu back to the one before. Too small a
    // number leaves the bytes different from "before".
    int steps;
    std::function<void(frmMain&, ScriptedPrompts&)> prepare;  // before the menu is taken as "before"
    std::function<void(frmMain&, ScriptedPrompts&, const QTemporaryDir&)> edit;
};

const std::vector<EditKind>& editKinds() {
    using P = frmMain::Page;
    static const std::vector<EditKind> kinds = {
        {"product name",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             clickRow(productList(w), 2);
             enterValue(w, "txtProductName", QStringLiteral("FISH"));
         }},
        {"cook temperature",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             enterValue(w, "txtCookTemp", QStringLiteral("300"));
         }},
        {"cook time",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             enterValue(w, "txtCookTime", QStringLiteral("000400"));
         }},
        {"filter count",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             clickRow(productList(w), 5);
             enterValue(w, "txtFilterCount", QStringLiteral("12"));
         }},
        {"product disabled",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             click(control<QRadioButton>(&w, "rbProductDisabled"));
         }},
        {"AIF switched",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             auto* on = control<QRadioButton>(&w, "rbAIFEnabled");
             click(on->isChecked() ? control<QRadioButton>(&w, "rbAIFDisabled") : on);
         }},
        {"basket option",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             choose(control<QComboBox>(&w, "cbBasketOption"), 0);
         }},
        {"picture choice",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             withImageList(w, "pbProductImage", [](frmImageList& d) {
                 clickTile(d, 13);
                 click(control<QPushButton>(&d, "btnSelect"));
             });
         }},
        {"product deleted by the Delete key",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts& prompts, const QTemporaryDir&) {
             clickRow(productList(w), 7);
             prompts.answers << Prompts::Answer::Yes;
             press(w, Qt::Key_Delete);
             prompts.take();
         }},
        {"product deleted from its menu",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts& prompts, const QTemporaryDir&) {
             clickRow(productList(w), 3, Qt::RightButton);
             auto* menu = control<QMenu>(&w, "menuDeleteProduct");
             prompts.answers << Prompts::Answer::Yes;
             click(menu, Qt::LeftButton,
                   menu->actionGeometry(control<QAction>(&w, "deleteProductToolStripMenuItem")).center());
             prompts.take();
         }},
        {"group added and named",
         P::Groups,
         2,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             goTo(w, P::Groups);
             click(control<QPushButton>(&w, "btnAddGroup"));
             type(control<CustomTextBox>(&w, "txtGroupName"), QStringLiteral("SUPPER"));
             clickRow(groupList(w), 0);
         }},
        {"group deleted",
         P::Groups,
         1,
         {},
         [](frmMain& w, ScriptedPrompts& prompts, const QTemporaryDir&) {
             goTo(w, P::Groups);
             clickRow(groupList(w), 1);
             prompts.answers << Prompts::Answer::Yes;
             click(control<QPushButton>(&w, "btnDeleteGroup"));
             prompts.take();
         }},
        {"group renamed",
         P::Groups,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             goTo(w, P::Groups);
             clickRow(groupList(w), 1);
             auto* name = control<CustomTextBox>(&w, "txtGroupName");
             click(name);
             QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
             type(name, QStringLiteral("MIDDAY"));
             press(w, Qt::Key_Return);
         }},
        {"group switched on",
         P::Groups,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             goTo(w, P::Groups);
             clickRow(groupList(w), 2);
             click(control<QRadioButton>(&w, "rbGroupEnabled"));
         }},
        {"group switched off", P::Groups, 1,
         [](frmMain& w, ScriptedPrompts&) {
             changeMenu(w, [](ProductLibrary&, ProductGroups_Tag& groups) { groups.groupOn[1] = 1; });
         },
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             goTo(w, P::Groups);
             click(control<QRadioButton>(&w, "rbGroupDisabled"));
         }},
        {"membership click",
         P::Groups,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             goTo(w, P::Groups);
             clickRow(groupList(w), 1);
             clickRow(groupProducts(w), 4, Qt::LeftButton, 2);
         }},
        {"lane choice",
         P::Lanes,
         1,
         {},
         [](frmMain& w, ScriptedPrompts&, const QTemporaryDir&) {
             goTo(w, P::Lanes);
             choose(lane(w, 5), 3);
         }},
        {"pictures imported",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts& prompts, const QTemporaryDir& dir) {
             prompts.fileChoices << QStringList{writePicture(dir, 1), writePicture(dir, 2)};
             withImageList(w, "btnImageList", [](frmImageList& d) { click(control<QPushButton>(&d, "btnAddImage")); });
         }},
        {"picture deleted",
         P::Products,
         1,
         {},
         [](frmMain& w, ScriptedPrompts& prompts, const QTemporaryDir&) {
             prompts.answers << Prompts::Answer::Yes;
             withImageList(w, "btnImageList", [](frmImageList& d) {
                 clickTile(d, 13);  // no product shows it
                 click(control<QPushButton>(&d, "btnDeleteImage"));
             });
             prompts.take();
         }},
        {"save preparation",
         P::Lanes,
         1,
         {},
         [](frmMain& w, ScriptedPrompts& prompts, const QTemporaryDir&) {
             // The lane completion fills the user groups' lanes; the save dialog is then cancelled.
             goTo(w, P::Lanes);
             prompts.files << QString();
             control<QAction>(&w, "msiSaveAs")->trigger();
         }},
    };
    return kinds;
}

}  // namespace

// Most tests follow one pattern: take the menu's bytes, edit through the controls, undo and redo
// by keys, and compare the bytes again. Prompts are scripted: answers, files and file choices are
// queued before the action that asks for them, and take() hands over what was shown and clears it.
class HistoryTest : public WindowTest {
    Q_OBJECT
private slots:
    void everyKindOfStepGoesBackAndComesAgain_data();
    void everyKindOfStepGoesBackAndComesAgain();
    void undoShowsWhereTheStepWasMade();
    void editorsKeepTheirOwnUndo();
    void onlyChangesAreSteps();
    void newAndOpenStartAgain();
    void historyKeepsTheLastThousandSteps();
    void longRandomSequence();

private:
    // Shared by the tests of this class and removed with the object. Two tests may write a picture
    // of the same name here, but then with the same seed and so the same content.
    QTemporaryDir dir_;
};

void HistoryTest::everyKindOfStepGoesBackAndComesAgain_data() {
    QTest::addColumn<int>("kind");
    for (std::size_t i = 0; i < editKinds().size(); ++i) QTest::newRow(editKinds()[i].name) << int(i);
}

void HistoryTest::everyKindOfStepGoesBackAndComesAgain() {
    QFETCH(int, kind);
    const EditKind& k = editKinds()[std::size_t(kind)];
    frmMain& w = window();
    // Most kinds have no preparation, and calling an empty std::function throws.
    if (k.prepare) k.prepare(w, prompts);
    const Bytes before = menuBytes(w);
    k.edit(w, prompts, dir_);
    QVERIFY(prompts.errors.isEmpty());
    const Bytes after = menuBytes(w);
    // Without this an edit that did nothing would pass, as every comparison below would hold by
    // itself.
    QVERIFY2(after != before, "the edit changed the menu");
    // Away from where it was made, so that the undo has to bring it back into view.
    clickLink(control<LinkLabel>(&w, w.pageInView() == frmMain::Page::Lanes ? "lblMenuProducts" : "linkLabel2"));

    for (int i = 0; i < k.steps; ++i) undoKey(w);
    QVERIFY(menuBytes(w) == before);
    QVERIFY(w.pageInView() == k.page);
    for (int i = 0; i < k.steps; ++i) redoKey(w);
    QVERIFY(menuBytes(w) == after);
    QVERIFY(w.pageInView() == k.page);
    // The second round uses Ctrl+Y for the redo and also shows that the steps can be taken back
    // again after having been brought again once.
    for (int i = 0; i < k.steps; ++i) undoKey(w);
    QVERIFY(menuBytes(w) == before);
    for (int i = 0; i < k.steps; ++i) redoKeyY(w);
    QVERIFY(menuBytes(w) == after);
    // Nothing further back or further on: the keys then change nothing.
    redoKey(w);
    QVERIFY(menuBytes(w) == after);
    QVERIFY(prompts.take().isEmpty());
}

void HistoryTest::undoShowsWhereTheStepWasMade() {
    frmMain& w = window();
    // Product 6 in French, then elsewhere in German.
    choose(control<QComboBox>(&w, "cbInputLanguage"), LangFrench);
    clickRow(productList(w), 5);
    enterValue(w, "txtCookTemp", QStringLiteral("320"));
    goTo(w, frmMain::Page::Groups);
    choose(control<QComboBox>(&w, "cbGroupLanguage"), LangGerman);
    clickRow(groupList(w), 2);
    click(control<QRadioButton>(&w, "rbGroupEnabled"));
    goTo(w, frmMain::Page::Lanes);

    undoKey(w);  // group 3 back OFF, shown on the groups page in German
    QVERIFY(w.pageInView() == frmMain::Page::Groups);
    QCOMPARE(selectedRow(groupList(w)), 2);
    QVERIFY(control<QRadioButton>(&w, "rbGroupDisabled")->isChecked());
    QCOMPARE(control<QComboBox>(&w, "cbGroupLanguage")->currentIndex(), int(LangGerman));
    QCOMPARE(control<CustomTextBox>(&w, "txtGroupName")->szGetText(), QStringLiteral("WECHSEL"));

    undoKey(w);  // the temperature, on product 6 in French
    QVERIFY(w.pageInView() == frmMain::Page::Products);
    QCOMPARE(selectedRow(productList(w)), 5);
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), int(LangFrench));
    QCOMPARE(control<QLabel>(&w, "txtCookTemp")->text(), QStringLiteral("350°F"));
    QCOMPARE(productList(w)->item(1, 1)->text(), QStringLiteral("NUGGETS DE POULET"));

    redoKey(w);
    QCOMPARE(control<QLabel>(&w, "txtCookTemp")->text(), QStringLiteral("320°F"));
    redoKeyY(w);
    QVERIFY(w.pageInView() == frmMain::Page::Groups);
    QVERIFY(control<QRadioButton>(&w, "rbGroupEnabled")->isChecked());
    QVERIFY(groupList(w)->item(2, 1)->font().bold());

    // A lane choice comes back on its entry.
    goTo(w, frmMain::Page::Lanes);
    QCOMPARE(laneGroup(w)->currentIndex(), 3);  // all recipes
    choose(lane(w, 2), 4);
    choose(laneGroup(w), 0);
    undoKey(w);
    QVERIFY(w.pageInView() == frmMain::Page::Lanes);
    QCOMPARE(laneGroup(w)->currentIndex(), 3);
    QCOMPARE(lane(w, 2)->currentIndex(), 0);
    redoKey(w);
    QCOMPARE(laneGroup(w)->currentIndex(), 3);
    QCOMPARE(lane(w, 2)->currentIndex(), 4);
    QVERIFY(prompts.take().isEmpty());
}

// While an editor has the focus Ctrl+Z is its own; once the entry is committed, the window's
// Ctrl+Z takes the whole entry back.
void HistoryTest::editorsKeepTheirOwnUndo() {
    frmMain& w = window();
    click(control<QLabel>(&w, "txtProductName"));
    auto* box = control<CustomTextBox>(&w, "txtNameInput");
    QTest::keyClick(box, Qt::Key_End);
    type(box, QStringLiteral("XY"));
    undoKey(w);
    QVERIFY(box->isVisible());
    // One Ctrl+Z in the box takes back both typed letters and leaves the editor open.
    QCOMPARE(box->szGetText(), QStringLiteral("FRENCH\nFRIES"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    type(box, QStringLiteral("CHIPS"));
    redoKey(w);  // the box's too: nothing of the window's happens
    redoKeyY(w);
    // The click commits CHIPS, which makes the whole entry a single step for the window, however
    // many keys were typed.
    clickRow(productList(w), 0);
    QCOMPARE(QString::fromUtf8(product(0).name[LangEnglish]), QStringLiteral("CHIPS"));
    undoKey(w);
    QCOMPARE(QString::fromUtf8(product(0).name[LangEnglish]), QStringLiteral("FRENCH\nFRIES"));
    QCOMPARE(control<QLabel>(&w, "txtProductName")->text(), QStringLiteral("FRENCH\nFRIES"));
    redoKey(w);
    QCOMPARE(QString::fromUtf8(product(0).name[LangEnglish]), QStringLiteral("CHIPS"));

    // The number editor and the group name box alike: the name stays.
    click(control<QLabel>(&w, "txtFilterCount"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(QApplication::focusWidget(), QStringLiteral("7"));
    // Takes the 7 back inside the number editor. The click on the row then leaves with the old
    // value, 0, so no step is made.
    undoKey(w);
    clickRow(productList(w), 0);
    QCOMPARE(int(product(0).filterCount), 0);
    goTo(w, frmMain::Page::Groups);
    auto* name = control<CustomTextBox>(&w, "txtGroupName");
    click(name);
    QTest::keyClick(name, Qt::Key_End);
    type(name, QStringLiteral("S"));
    undoKey(w);
    QCOMPARE(name->szGetText(), QStringLiteral("BREAKFAST"));
    QVERIFY(w.pageInView() == frmMain::Page::Groups);
    // Had either of the last two Ctrl+Z reached the window, it would have taken back the product's
    // name, and FRENCH FRIES would stand here.
    QCOMPARE(QString::fromUtf8(product(0).name[LangEnglish]), QStringLiteral("CHIPS"));
    QVERIFY(prompts.take().isEmpty());
}

// A refused value and a save that changes nothing make no step: Ctrl+Z takes back the edit before.
void HistoryTest::onlyChangesAreSteps() {
    frmMain& w = window();
    enterValue(w, "txtCookTemp", QStringLiteral("300"));
    const Bytes edited = menuBytes(w);
    enterValue(w, "txtCookTemp", QStringLiteral("31"));  // refused
    QCOMPARE(prompts.take().size(), 1);
    enterValue(w, "txtCookFlex", QStringLiteral("5"));  // what it holds already
    // The first save completes the lanes (a step); the second has nothing left to complete.
    prompts.files << QString() << QString();
    // Each save takes one of the two queued empty names and is cancelled; only its preparation of
    // the menu counts here.
    control<QAction>(&w, "msiSaveAs")->trigger();
    const Bytes prepared = menuBytes(w);
    control<QAction>(&w, "msiSaveAs")->trigger();
    // One Ctrl+Z gets back to the edited menu, so the second save added no step. The next one
    // reaches 350, and then nothing is left: the refused 31 and the unchanged 5 left no trace.
    undoKey(w);
    QVERIFY(menuBytes(w) == edited);
    undoKey(w);
    QCOMPARE(int(product(0).cookTemp), 350);
    QVERIFY(!document().canUndo());
    redoKey(w);
    redoKey(w);
    QVERIFY(menuBytes(w) == prepared);
    QVERIFY(prompts.take().isEmpty());
}

// New and Open start the history again; saving keeps it.
void HistoryTest::newAndOpenStartAgain() {
    frmMain& w = window();
    enterValue(w, "txtCookTemp", QStringLiteral("300"));
    const QString path = dir_.filePath(QStringLiteral("history.cbr"));
    prompts.files << path;
    control<QAction>(&w, "msiSaveAs")->trigger();
    QVERIFY(document().canUndo());
    // Two steps to take back: the lanes completed by the save, then the temperature. Saving kept
    // both.
    undoKey(w);
    undoKey(w);
    QCOMPARE(int(product(0).cookTemp), 350);
    redoKey(w);
    redoKey(w);
    QCOMPARE(int(product(0).cookTemp), 300);

    // No lets New go on without saving.
    prompts.answers << Prompts::Answer::No;
    control<QAction>(&w, "msiNew")->trigger();
    QVERIFY(!document().canUndo() && !document().canRedo());
    const Bytes fresh = menuBytes(w);
    undoKey(w);
    QVERIFY(menuBytes(w) == fresh);

    enterValue(w, "txtCookTemp", QStringLiteral("310"));
    prompts.answers << Prompts::Answer::No;
    prompts.files << path;
    control<QAction>(&w, "msiOpen")->trigger();
    QVERIFY(!document().canUndo());
    // The temperature comes from the saved file, 300, not from the 310 entered after New.
    QCOMPARE(int(product(0).cookTemp), 300);
    QCOMPARE(prompts.take().size(), 2);  // the save question at New and at Open
}

// The oldest steps go once the history holds 1,000.
void HistoryTest::historyKeepsTheLastThousandSteps() {
    frmMain& w = window();
    auto* on = control<QRadioButton>(&w, "rbAIFEnabled");
    auto* off = control<QRadioButton>(&w, "rbAIFDisabled");
    // With a limit of 1,000 this makes 1,005 steps, so the first five drop out and the undo can
    // get no further back than the menu after the fifth click.
    const int steps = MenuDocument::kHistoryLimit + 5;
    Bytes afterFifth;
    for (int i = 0; i < steps; ++i) {
        // Alternates between the two buttons, so each click is a change and makes a step.
        click(on->isChecked() ? off : on);
        if (i == 4) afterFifth = menuBytes(w);
    }
    int undone = 0;
    // Counts the keys until the document has nothing more to undo, which measures how many steps
    // were really kept.
    for (; document().canUndo(); ++undone) undoKey(w);
    QCOMPARE(undone, MenuDocument::kHistoryLimit);
    QVERIFY(menuBytes(w) == afterFifth);
}

// Several hundred edits at random across the three pages and the image list, then every one taken
// back and brought again.
void HistoryTest::longRandomSequence() {
    frmMain& w = window();
    const Bytes original = menuBytes(w);
    QRandomGenerator random(20240611);
    int pictures = 0;
    for (int i = 0; i < 400; ++i) {
        const auto pick = [&](int n) { return int(random.bounded(n)); };
        switch (pick(12)) {
            case 0:
                goTo(w, frmMain::Page::Products);
                clickRow(productList(w), pick(40));
                enterValue(w, "txtProductName", QStringLiteral("N%1").arg(i));
                break;
            case 1: {
                goTo(w, frmMain::Page::Products);
                clickRow(productList(w), pick(40));
                const char* labels[] = {"txtCookTemp", "txtCookFlex", "txtFilterCount"};
                enterValue(w, labels[pick(3)], QString::number(pick(400)));
                break;
            }
            case 2:
                goTo(w, frmMain::Page::Products);
                clickRow(productList(w), pick(40));
                enterValue(w, pick(2) ? "txtHoldTime" : "txtDrainTimer", QStringLiteral("00%1").arg(1000 + pick(4000)));
                break;
            case 3: {
                goTo(w, frmMain::Page::Products);
                clickRow(productList(w), pick(40));
                const char* switches[] = {"rbProductEnabled", "rbProductDisabled", "rbAIFEnabled", "rbAIFDisabled"};
                click(control<QRadioButton>(&w, QString::fromLatin1(switches[pick(4)])));
                if (pick(2)) choose(control<QComboBox>(&w, "cbBasketOption"), pick(3));
                break;
            }
            case 4:
                goTo(w, frmMain::Page::Products);
                clickRow(productList(w), pick(40));
                prompts.answers << Prompts::Answer::Yes;
                press(w, Qt::Key_Delete);
                break;
            case 5: {
                goTo(w, frmMain::Page::Groups);
                const int rows = groupList(w)->rowCount();
                if (rows > 0) clickRow(groupList(w), pick(rows));
                if (rows > 0 && pick(3) == 0) {
                    prompts.answers << Prompts::Answer::Yes;
                    click(control<QPushButton>(&w, "btnDeleteGroup"));
                } else if (rows < 7 && pick(2) == 0) {
                    click(control<QPushButton>(&w, "btnAddGroup"));
                    type(control<CustomTextBox>(&w, "txtGroupName"), QStringLiteral("G%1").arg(i));
                    press(w, Qt::Key_Return);
                } else if (rows > 0) {
                    click(control<QRadioButton>(&w, pick(2) ? "rbGroupEnabled" : "rbGroupDisabled"));
                }
                break;
            }
            case 6:
            case 7: {
                goTo(w, frmMain::Page::Groups);
                const int rows = groupList(w)->rowCount();
                if (rows == 0) break;
                clickRow(groupList(w), pick(rows));
                for (int k = 0; k < 3; ++k) clickRow(groupProducts(w), pick(40), Qt::LeftButton, 2);
                break;
            }
            case 8:
            case 9: {
                goTo(w, frmMain::Page::Lanes);
                choose(laneGroup(w), pick(laneGroup(w)->count()));
                QComboBox* list = lane(w, 1 + pick(12));
                if (list->count() > 0) choose(list, pick(list->count()));
                break;
            }
            case 10:
                goTo(w, frmMain::Page::Products);
                if (document().lstProductImages().size() < 38 && pick(2)) {
                    prompts.fileChoices << QStringList{writePicture(dir_, pictures), writePicture(dir_, pictures + 1)};
                    pictures += 2;
                    withImageList(w, "btnImageList",
                                  [](frmImageList& d) { click(control<QPushButton>(&d, "btnAddImage")); });
                } else {
                    clickRow(productList(w), pick(40));
                    withImageList(w, "pbProductImage", [&](frmImageList& d) {
                        clickTile(d, pick(int(document().lstProductImages().size())));
                        click(control<QPushButton>(&d, "btnSelect"));
                    });
                }
                break;
            case 11: {
                goTo(w, frmMain::Page::Products);
                const int count = int(document().lstProductImages().size());
                if (count < 2) break;
                const int k = 1 + pick(count - 1);
                bool used = false;
                for (const Product& p : lib().products) used = used || p.imageIndex == k;
                if (!used) prompts.answers << Prompts::Answer::Yes;
                withImageList(w, "btnImageList", [k](frmImageList& d) {
                    clickTile(d, k);
                    click(control<QPushButton>(&d, "btnDeleteImage"));
                });
                break;
            }
        }
        prompts.take();  // refusals and the questions answered
        QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));
    }
    const Bytes final = menuBytes(w);
    QVERIFY(final != original);
    int steps = 0;
    while (document().canUndo()) {
        undoKey(w);
        ++steps;
    }
    QVERIFY2(steps > 200, qPrintable(QString::number(steps)));
    QVERIFY(menuBytes(w) == original);
    while (document().canRedo()) redoKey(w);
    QVERIFY(menuBytes(w) == final);
    QVERIFY(prompts.take().isEmpty());
}

REGISTER_UI_TEST(HistoryTest);
#include "HistoryTest.moc"
