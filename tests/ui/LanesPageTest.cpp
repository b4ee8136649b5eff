// The lanes page: the entries, the lane lists and where a choice is stored.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "data/KP8Menus.h"
#include "ui/Controls.h"
#include "ui/frmMain.h"

namespace {

ProductLibrary& lib() { return *KP8Menus_getProductsMenu(); }
ProductGroups_Tag& groups() { return *KP8Menus_getProductGroups(); }

QStringList items(const QComboBox* combo) {
    QStringList all;
    for (int i = 0; i < combo->count(); ++i) all << combo->itemText(i);
    return all;
}

}  // namespace

class LanesPageTest : public QObject {
    Q_OBJECT
private slots:
    void afterStartEveryLaneHoldsProductOne();
    void choiceLandsInItsBlockByte();
    void listsHoldNoSelectionUntilAStoredLaneSelects();
    void removedMemberShowsNoSelectionButKeepsItsByte();
    void languageChangeKeepsTheEntry();
    void allRecipesEntryIsKnownByPosition();
    void afterNewTheLanesAreEmpty();
    void openedListsKeepTheirRowsAndHeight();
};

void LanesPageTest::afterStartEveryLaneHoldsProductOne() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickLink(w.linkLabel2);
    QVERIFY(w.pageInView() == frmMain::Page::Lanes);
    QCOMPARE(items(w.lanegroup), (QStringList{"BREAKFAST", "LUNCH", "CHANGEOVER", "ALL RECIPE"}));
    QCOMPARE(w.lanegroup->currentIndex(), 3);
    QCOMPARE(w.state().SelectLaneGroup, 4);
    for (QComboBox* lane : w.laneLists) {
        QCOMPARE(lane->count(), 17);  // every enabled product, in product order
        QCOMPARE(lane->currentIndex(), 0);
        QCOMPARE(lane->itemText(16), QStringLiteral("POTATO WEDGES"));
    }
    QCOMPARE(w.languageselection->currentIndex(), 0);
}

void LanesPageTest::choiceLandsInItsBlockByte() {
    WindowFixture f;
    frmMain& w = *f.window();
    // Group 2 (LUNCH) gets members 3, 5 and 9.
    for (int p : {2, 4, 8}) lib().products[p].groupMask |= 1 << 2;
    clickLink(w.linkLabel2);
    choose(w.lanegroup, 1);
    QCOMPARE(w.state().SelectLaneGroup, 2);
    QCOMPARE(items(w.laneLists[4]), (QStringList{"FISH FILLET", "CHICKEN WINGS", "FRIED SHRIMP"}));
    const LaneProduct before = lib().laneProduct;
    choose(w.laneLists[4], 2);  // the third candidate in lane 5
    LaneProduct expected = before;
    expected.laneProduct[2][8] = 9;
    QCOMPARE(std::memcmp(expected.laneProduct, lib().laneProduct.laneProduct, sizeof expected.laneProduct), 0);

    // Leaving and coming back shows the choice again (on the same entry once chosen there).
    clickLink(w.lblMenuProducts);
    clickLink(w.linkLabel2);
    choose(w.lanegroup, 1);
    QCOMPARE(w.laneLists[4]->currentText(), QStringLiteral("FRIED SHRIMP"));
    QCOMPARE(w.laneLists[3]->currentIndex(), -1);
    // The all-recipes lanes are block 0.
    choose(w.lanegroup, 3);
    choose(w.laneLists[11], 16);
    QCOMPARE(int(lib().laneProduct.laneProduct[0][22]), 17);
    QCOMPARE(int(lib().laneProduct.laneProduct[0][23]), 1);
}

void LanesPageTest::listsHoldNoSelectionUntilAStoredLaneSelects() {
    WindowFixture f;
    frmMain& w = *f.window();
    lib().products[6].groupMask = 1 << 1;
    lib().laneProduct.laneProduct[1][4] = 7;  // lane 3 of group 1
    clickLink(w.linkLabel2);
    choose(w.lanegroup, 0);
    for (int k = 0; k < 12; ++k) {
        QCOMPARE(w.laneLists[k]->count(), 1);
        QCOMPARE(w.laneLists[k]->currentIndex(), k == 2 ? 0 : -1);  // Qt would select item 0 of every list
    }
    for (int b = 0; b < 24; ++b) QCOMPARE(int(lib().laneProduct.laneProduct[1][b]), b == 4 ? 7 : 0);
    // A group without enabled members shows empty lists.
    choose(w.lanegroup, 2);
    for (QComboBox* lane : w.laneLists) QCOMPARE(lane->count(), 0);
}

void LanesPageTest::removedMemberShowsNoSelectionButKeepsItsByte() {
    WindowFixture f;
    frmMain& w = *f.window();
    lib().products[3].groupMask = 1 << 1;
    lib().products[5].groupMask = 1 << 1;
    clickLink(w.linkLabel2);
    choose(w.lanegroup, 0);
    choose(w.laneLists[0], 1);  // product 6
    QCOMPARE(int(lib().laneProduct.laneProduct[1][0]), 6);

    // Product 6 leaves the group on the groups page.
    clickLink(w.lblMenuProducts);
    clickLink(w.lblMenuGroups);
    clickRow(w.dgvMenuGroupProducts, 5, Qt::LeftButton, 2);
    QCOMPARE(int(lib().products[5].groupMask), 0);
    clickLink(w.linkLabel1);
    choose(w.lanegroup, 0);
    QCOMPARE(items(w.laneLists[0]), QStringList{"ONION RINGS"});
    QCOMPARE(w.laneLists[0]->currentIndex(), -1);
    QCOMPARE(int(lib().laneProduct.laneProduct[1][0]), 6);  // kept, and saved as it is
}

void LanesPageTest::languageChangeKeepsTheEntry() {
    WindowFixture f;
    frmMain& w = *f.window();
    lib().products[0].groupMask = 1 << 3;
    clickLink(w.linkLabel2);
    choose(w.lanegroup, 2);
    choose(w.languageselection, LangGerman);
    QCOMPARE(w.state().currentInputLanguage, int(LangGerman));
    QCOMPARE(w.lanegroup->currentIndex(), 2);
    QCOMPARE(w.lanegroup->currentText(), QStringLiteral("WECHSEL"));
    QCOMPARE(items(w.laneLists[0]), QStringList{"POMMES FRITES"});
    QCOMPARE(w.lanegroup->itemText(3), QStringLiteral("ALL RECIPE"));
    // Back on the product page the names are German too.
    clickLink(w.lblMenuProducts);
    QCOMPARE(w.cbInputLanguage->currentIndex(), int(LangGerman));
    QCOMPARE(w.txtProductName->text(), QStringLiteral("POMMES\nFRITES"));
}

void LanesPageTest::allRecipesEntryIsKnownByPosition() {
    WindowFixture f;
    frmMain& w = *f.window();
    std::strcpy(groups().groupName[LangEnglish][2], "ALL RECIPE");  // an ordinary group of that name
    lib().products[10].groupMask = 1 << 2;
    clickLink(w.linkLabel2);
    choose(w.lanegroup, 1);
    QCOMPARE(w.lanegroup->currentText(), QStringLiteral("ALL RECIPE"));
    QCOMPARE(items(w.laneLists[0]), QStringList{"SWEET POTATO"});
    choose(w.laneLists[0], 0);
    QCOMPARE(int(lib().laneProduct.laneProduct[2][0]), 11);
    QCOMPARE(int(lib().laneProduct.laneProduct[0][0]), 1);

    // Without user groups the list holds the all-recipes entry alone.
    groups().groupCount = 0;
    clickLink(w.lblMenuProducts);
    clickLink(w.linkLabel2);
    QCOMPARE(items(w.lanegroup), QStringList{"ALL RECIPE"});
    QCOMPARE(w.laneLists[0]->count(), 17);
}

void LanesPageTest::afterNewTheLanesAreEmpty() {
    WindowFixture f;
    frmMain& w = *f.window();
    f.prompts.answers << Prompts::Answer::No;
    w.msiNew->trigger();
    clickLink(w.linkLabel2);
    for (QComboBox* lane : w.laneLists) QCOMPARE(lane->currentIndex(), -1);
    QCOMPARE(w.laneLists[0]->count(), 17);
}

// A lane's opened list: rows 16 high, at most 150 pixels and 10 rows, the rest by scrolling; a
// language list shows its ten languages whole.
void LanesPageTest::openedListsKeepTheirRowsAndHeight() {
    WindowFixture f;
    QWidget& w = *f.window();
    clickLink(control<QLabel>(&w, "linkLabel2"));
    const struct {
        const char* name;
        int visibleRows;
    } lists[] = {{"lane1", 9}, {"lane12", 9}, {"languageselection", 10}};
    for (const auto& expected : lists) {
        auto* combo = control<QComboBox>(&w, expected.name);
        click(combo);
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QWidget* popup = list->window();
        QVERIFY2(popup->height() <= 150 || combo->count() <= 10, expected.name);
        QCOMPARE(list->visualRect(combo->model()->index(0, 0)).height(), 16);
        QCOMPARE(list->viewport()->height() / 16, expected.visibleRows);
        QCOMPARE(list->viewport()->height() % 16, 0);  // whole rows only
        QVERIFY(popup->width() >= combo->width());
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }
    QVERIFY(f.prompts.take().isEmpty());
}

REGISTER_UI_TEST(LanesPageTest);
#include "LanesPageTest.moc"
