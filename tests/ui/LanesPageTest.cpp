// The lanes page: the entries, the lane lists and where a choice is stored.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include "UiTestSupport.h"
#include "ui/app/frmMain.h"
#include "ui/widgets/DropDownList.h"
#include "ui/widgets/LinkLabel.h"

namespace {

QStringList items(const QComboBox* combo) {
    QStringList all;
    for (int i = 0; i < combo->count(); ++i) all << combo->itemText(i);
    return all;
}

// Lane `number` (1 to 12) of the lanes page.
QComboBox* lane(QWidget& w, int number) { return control<QComboBox>(&w, QStringLiteral("lane%1").arg(number)); }
QList<QComboBox*> lanes(QWidget& w) {
    QList<QComboBox*> all;
    for (int number = 1; number <= kLaneCount; ++number) all << lane(w, number);
    return all;
}
QComboBox* laneGroup(QWidget& w) { return control<QComboBox>(&w, "lanegroup"); }
QComboBox* laneLanguage(QWidget& w) { return control<QComboBox>(&w, "languageselection"); }

// The links between the pages.
void toLanes(QWidget& w) { clickLink(control<LinkLabel>(&w, "linkLabel2")); }
void toProducts(QWidget& w) { clickLink(control<LinkLabel>(&w, "lblMenuProducts")); }
void toGroups(QWidget& w) { clickLink(control<LinkLabel>(&w, "lblMenuGroups")); }
void groupsToLanes(QWidget& w) { clickLink(control<LinkLabel>(&w, "linkLabel1")); }

}  // namespace

class LanesPageTest : public WindowTest {
    Q_OBJECT
private slots:
    void afterStartEveryLaneHoldsProductOne();
    void choiceLandsInItsBlockByte();
    void listsHoldNoSelectionUntilAStoredLaneSelects();
    void removedMemberShowsNoSelectionButKeepsItsByte();
    void languageChangeKeepsTheEntry();
    void allRecipesEntryIsKnownByPosition();
    void afterNewTheLanesAreEmpty();
    void aLaneOfADeletedProductIsNoChoiceAtSave();
    void aNameTooLongForItsListIsCutWithAnEllipsis();
    void openedListsKeepTheirRowsAndHeight_data();
    void openedListsKeepTheirRowsAndHeight();
};

void LanesPageTest::afterStartEveryLaneHoldsProductOne() {
    QWidget& w = window();
    toLanes(w);
    QVERIFY(window().pageInView() == frmMain::Page::Lanes);
    QCOMPARE(items(laneGroup(w)), (QStringList{QStringLiteral("BREAKFAST"), QStringLiteral("LUNCH"),
                                               QStringLiteral("CHANGEOVER"), QStringLiteral("ALL RECIPE")}));
    QCOMPARE(laneGroup(w)->currentIndex(), 3);
    QCOMPARE(window().selection().SelectLaneGroup(), 4);
    for (QComboBox* lane : lanes(w)) {
        QCOMPARE(lane->count(), 17);  // every enabled product, in product order
        QCOMPARE(lane->currentIndex(), 0);
        QCOMPARE(lane->itemText(16), QStringLiteral("POTATO WEDGES"));
    }
    QCOMPARE(laneLanguage(w)->currentIndex(), 0);
}

void LanesPageTest::choiceLandsInItsBlockByte() {
    QWidget& w = window();
    // Group 2 (LUNCH) gets members 3, 5 and 9.
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag&) {
        for (int p : {2, 4, 8}) lib.products[p].groupMask |= 1 << 2;
    });
    toLanes(w);
    choose(laneGroup(w), 1);
    QCOMPARE(window().selection().SelectLaneGroup(), 2);
    QCOMPARE(items(lane(w, 5)), (QStringList{QStringLiteral("FISH FILLET"), QStringLiteral("CHICKEN WINGS"),
                                             QStringLiteral("FRIED SHRIMP")}));
    const LaneProduct before = lib().laneProduct;
    choose(lane(w, 5), 2);  // the third candidate in lane 5
    LaneProduct expected = before;
    expected.laneProduct[2][8] = 9;
    QCOMPARE(std::memcmp(expected.laneProduct, lib().laneProduct.laneProduct, sizeof expected.laneProduct), 0);

    // Leaving and coming back shows the choice again (on the same entry once chosen there).
    toProducts(w);
    toLanes(w);
    choose(laneGroup(w), 1);
    QCOMPARE(lane(w, 5)->currentText(), QStringLiteral("FRIED SHRIMP"));
    QCOMPARE(lane(w, 4)->currentIndex(), -1);
    // The all-recipes lanes are block 0.
    choose(laneGroup(w), 3);
    choose(lane(w, 12), 16);
    QCOMPARE(int(lib().laneProduct.laneProduct[0][22]), 17);
    QCOMPARE(int(lib().laneProduct.laneProduct[0][23]), 1);
}

void LanesPageTest::listsHoldNoSelectionUntilAStoredLaneSelects() {
    QWidget& w = window();
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag&) {
        lib.products[6].groupMask = 1 << 1;
        lib.laneProduct.laneProduct[1][4] = 7;  // lane 3 of group 1
    });
    toLanes(w);
    choose(laneGroup(w), 0);
    for (int number = 1; number <= kLaneCount; ++number) {
        QCOMPARE(lane(w, number)->count(), 1);
        QCOMPARE(lane(w, number)->currentIndex(), number == 3 ? 0 : -1);  // Qt would select item 0 of every list
    }
    for (int b = 0; b < 24; ++b) QCOMPARE(int(lib().laneProduct.laneProduct[1][b]), b == 4 ? 7 : 0);
    // A group without enabled members shows empty lists.
    choose(laneGroup(w), 2);
    for (QComboBox* lane : lanes(w)) QCOMPARE(lane->count(), 0);
}

void LanesPageTest::removedMemberShowsNoSelectionButKeepsItsByte() {
    QWidget& w = window();
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag&) {
        lib.products[3].groupMask = 1 << 1;
        lib.products[5].groupMask = 1 << 1;
    });
    toLanes(w);
    choose(laneGroup(w), 0);
    choose(lane(w, 1), 1);  // product 6
    QCOMPARE(int(lib().laneProduct.laneProduct[1][0]), 6);

    // Product 6 leaves the group on the groups page.
    toProducts(w);
    toGroups(w);
    clickRow(control<QTableWidget>(&w, "dgvMenuGroupProducts"), 5, Qt::LeftButton, 2);
    QCOMPARE(int(lib().products[5].groupMask), 0);
    groupsToLanes(w);
    choose(laneGroup(w), 0);
    QCOMPARE(items(lane(w, 1)), QStringList{QStringLiteral("ONION RINGS")});
    QCOMPARE(lane(w, 1)->currentIndex(), -1);
    QCOMPARE(int(lib().laneProduct.laneProduct[1][0]), 6);  // kept, and saved as it is
}

void LanesPageTest::languageChangeKeepsTheEntry() {
    QWidget& w = window();
    changeProduct(0, [](Product& p) { p.groupMask = 1 << 3; });
    toLanes(w);
    choose(laneGroup(w), 2);
    choose(laneLanguage(w), LangGerman);
    QCOMPARE(laneLanguage(w)->currentIndex(), int(LangGerman));
    QCOMPARE(laneGroup(w)->currentIndex(), 2);
    QCOMPARE(laneGroup(w)->currentText(), QStringLiteral("WECHSEL"));
    QCOMPARE(items(lane(w, 1)), QStringList{QStringLiteral("POMMES FRITES")});
    QCOMPARE(laneGroup(w)->itemText(3), QStringLiteral("ALL RECIPE"));
    // Back on the product page the names are German too.
    toProducts(w);
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), int(LangGerman));
    QCOMPARE(control<QLabel>(&w, "txtProductName")->text(), QStringLiteral("POMMES\nFRITES"));
}

void LanesPageTest::allRecipesEntryIsKnownByPosition() {
    QWidget& w = window();
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag& groups) {
        std::strcpy(groups.groupName[LangEnglish][2], "ALL RECIPE");  // an ordinary group of that name
        lib.products[10].groupMask = 1 << 2;
    });
    toLanes(w);
    choose(laneGroup(w), 1);
    QCOMPARE(laneGroup(w)->currentText(), QStringLiteral("ALL RECIPE"));
    QCOMPARE(items(lane(w, 1)), QStringList{QStringLiteral("SWEET POTATO")});
    choose(lane(w, 1), 0);
    QCOMPARE(int(lib().laneProduct.laneProduct[2][0]), 11);
    QCOMPARE(int(lib().laneProduct.laneProduct[0][0]), 1);

    // Without user groups the list holds the all-recipes entry alone.
    changeMenu([](ProductLibrary&, ProductGroups_Tag& groups) { groups.groupCount = 0; });
    toProducts(w);
    toLanes(w);
    QCOMPARE(items(laneGroup(w)), QStringList{QStringLiteral("ALL RECIPE")});
    QCOMPARE(lane(w, 1)->count(), 17);
}

void LanesPageTest::afterNewTheLanesAreEmpty() {
    QWidget& w = window();
    prompts.answers << Prompts::Answer::No;
    control<QAction>(&w, "msiNew")->trigger();
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Save menu file?", "Save...", Prompts::Buttons::YesNoCancel, Prompts::Icon::None);
    toLanes(w);
    for (QComboBox* lane : lanes(w)) QCOMPARE(lane->currentIndex(), -1);
    QCOMPARE(lane(w, 1)->count(), 17);
}

// A lane's opened list: rows 16 high, at most 150 pixels and 10 rows, the rest by scrolling; a
// language list shows its ten languages whole.
// A lane list shows a name too long for it cut with an ellipsis, as the style draws a list showing
// the cut name; its screen reader's value and its opened list keep the whole name.
void LanesPageTest::aNameTooLongForItsListIsCutWithAnEllipsis() {
    QWidget& w = window();
    toLanes(w);
    auto* first = static_cast<DropDownList*>(lane(w, 1));
    QCOMPARE(first->currentText(), QStringLiteral("FRENCH FRIES"));
    const QString shown = first->shownText();
    QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < first->currentText().size(), qPrintable(shown));
    QComboBox plain(first->parentWidget());
    plain.setGeometry(first->geometry());
    plain.setPalette(first->palette());
    plain.setFont(first->font());
    plain.addItem(shown);
    QCOMPARE(first->grab().toImage(), plain.grab().toImage());
    QCOMPARE(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Value), QStringLiteral("FRENCH FRIES"));
}

void LanesPageTest::openedListsKeepTheirRowsAndHeight_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("visibleRows");
    QTest::newRow("lane1") << "lane1" << 9;
    QTest::newRow("lane12") << "lane12" << 9;
    QTest::newRow("languageselection") << "languageselection" << 10;
}

void LanesPageTest::openedListsKeepTheirRowsAndHeight() {
    QFETCH(QString, list);
    QFETCH(int, visibleRows);
    QWidget& w = window();
    toLanes(w);
    auto* combo = control<QComboBox>(&w, list);
    click(combo);
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    QWidget* popup = view->window();
    QVERIFY(popup->height() <= 150 || combo->count() <= 10);
    QCOMPARE(view->visualRect(combo->model()->index(0, 0)).height(), 16);
    QCOMPARE(view->viewport()->height() / 16, visibleRows);
    QCOMPARE(view->viewport()->height() % 16, 0);  // whole rows only
    QVERIFY(popup->width() >= combo->width());
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QVERIFY(prompts.take().isEmpty());
}

// A product deleted after it was chosen for an all-recipes lane leaves the lane empty on the page;
// the save is refused as for any empty lane until a product is chosen there, rather than give the
// fryer a lane the operator saw empty.
void LanesPageTest::aLaneOfADeletedProductIsNoChoiceAtSave() {
    frmMain& w = window();
    toLanes(w);
    choose(lane(w, 4), 1);  // CHICKEN NUGGETS
    QCOMPARE(int(lib().laneProduct.laneProduct[0][6]), 2);
    toProducts(w);
    clickRow(control<QTableWidget>(&w, "dgvMenuItems"), 1);
    prompts.answers << Prompts::Answer::Yes;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    prompts.take();
    toLanes(w);
    QCOMPARE(lane(w, 4)->currentIndex(), -1);

    control<QAction>(&w, "msiSave")->trigger();
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Select Product In All Lanes ", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QVERIFY(prompts.filters.isEmpty());  // no save dialog: nothing is written

    choose(lane(w, 4), 1);  // FISH FILLET, product 3, now the second candidate
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lanes.cbr"));
    prompts.files << path;
    control<QAction>(&w, "msiSave")->trigger();
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(w.document().menuFileName(), path);
    QCOMPARE(int(lib().laneProduct.laneProduct[0][6]), 3);
}

REGISTER_UI_TEST(LanesPageTest);
#include "LanesPageTest.moc"
