// The groups page: adding, deleting, naming, switching ON and choosing members.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "data/KP8Menus.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/frmMain.h"

namespace {

ProductGroups_Tag& groups() { return *KP8Menus_getProductGroups(); }
Product& product(int index) { return KP8Menus_getProductsMenu()->products[index]; }
QString name(int language, int slot) { return QString::fromUtf8(groups().groupName[language][slot]); }
bool bold(frmMain& w, int row) { return w.dgvMenuGroups->item(row, 1)->font().bold(); }
bool ticked(frmMain& w, int product) { return w.dgvMenuGroupProducts->item(product, 1)->checkState() == Qt::Checked; }

// Types a name into the name box of the selected group and leaves it by clicking the group list.
void rename(frmMain& w, const QString& text) {
    click(w.txtGroupName);
    QTest::keyClick(w.txtGroupName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.txtGroupName, Qt::Key_Backspace);
    type(w.txtGroupName, text);
    clickRow(w.dgvMenuGroups, w.state().currentGroup);
}

}  // namespace

class GroupsPageTest : public QObject {
    Q_OBJECT
private slots:
    void enteringThePage();
    void emptyState();
    void addUpToSeven();
    void deleteMovesTheGroupsAbove();
    void onlyOneGroupOn();
    void reservedAndDuplicateNames();
    void namingFillsEmptyLanguages();
    void nameBoxLimits();
    void memberClicks();
};

void GroupsPageTest::enteringThePage() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickLink(w.lblMenuGroups);
    QCOMPARE(w.dgvMenuGroups->rowCount(), 3);
    QCOMPARE(w.dgvMenuGroups->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(w.dgvMenuGroups->item(2, 1)->text(), QStringLiteral("CHANGEOVER"));
    QCOMPARE(w.dgvMenuGroups->selectedItems().first()->row(), 0);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("BREAKFAST"));
    QVERIFY(w.rbGroupDisabled->isChecked());
    QVERIFY(w.txtGroupName->isEnabled() && w.pnlGroupEnable->isEnabled());
    QCOMPARE(w.dgvMenuGroupProducts->rowCount(), 40);
    QCOMPARE(w.dgvMenuGroupProducts->item(0, 2)->text(), QStringLiteral("FRENCH FRIES"));
    for (int i = 0; i < 40; ++i) QVERIFY(!ticked(w, i));
    // Leaving and coming back selects group 1 again.
    clickRow(w.dgvMenuGroups, 2);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("CHANGEOVER"));
    clickLink(w.linkLabel1);
    clickLink(w.lblMenuProducts);
    clickLink(w.lblMenuGroups);
    QCOMPARE(w.state().currentGroup, 0);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("BREAKFAST"));
}

void GroupsPageTest::emptyState() {
    WindowFixture f;
    frmMain& w = *f.window();
    groups().groupCount = 9;  // beyond the slots: treated as no groups
    groups().groupOn[1] = 1;
    clickLink(w.lblMenuGroups);
    QCOMPARE(int(groups().groupCount), 0);
    QCOMPARE(w.dgvMenuGroups->rowCount(), 0);
    QVERIFY(!w.txtGroupName->isEnabled() && !w.lblGroupName->isEnabled() && !w.pnlGroupEnable->isEnabled());
    QVERIFY(w.rbGroupDisabled->isChecked());
    QCOMPARE(w.txtGroupName->szGetText(), QString());
    click(w.dgvMenuGroupProducts->viewport(), Qt::LeftButton,
          w.dgvMenuGroupProducts->visualItemRect(w.dgvMenuGroupProducts->item(0, 2)).center());
    QVERIFY(!ticked(w, 0));
    QCOMPARE(int(product(0).groupMask), 0);
    QVERIFY(f.prompts.take().isEmpty());
}

void GroupsPageTest::addUpToSeven() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickLink(w.lblMenuGroups);
    for (int n = 4; n <= 7; ++n) {
        click(w.btnAddGroup);
        QCOMPARE(w.dgvMenuGroups->rowCount(), n);
        QCOMPARE(w.state().currentGroup, n - 1);
        QCOMPARE(w.dgvMenuGroups->selectedItems().first()->row(), n - 1);
        QVERIFY(w.txtGroupName->hasFocus());
        QCOMPARE(w.txtGroupName->szGetText(), QString());
        QVERIFY(w.rbGroupDisabled->isChecked());
        type(w.txtGroupName, QStringLiteral("GROUP%1").arg(n));
    }
    click(w.btnAddGroup);  // the name box is left: GROUP7 is stored
    QCOMPARE(name(LangEnglish, 7), QStringLiteral("GROUP7"));
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Can not add new group. Max groups count reached!", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(int(groups().groupCount), 7);
    QCOMPARE(w.dgvMenuGroups->rowCount(), 7);

    // A new group without a name stops the save.
    clickLink(w.linkLabel1);
    clickLink(w.lblMenuProducts);
    clickLink(w.lblMenuGroups);
    QCOMPARE(w.dgvMenuGroups->rowCount(), 7);
    groups().groupName[LangEnglish][5][0] = 0;
    QVERIFY(w.isAnyGroupNameEmpty());
    shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Can not save file. Group 5 name is empty!", "Warning...", Prompts::Buttons::Ok,
                  Prompts::Icon::Warning);
}

void GroupsPageTest::deleteMovesTheGroupsAbove() {
    WindowFixture f;
    frmMain& w = *f.window();
    ProductLibrary& lib = *KP8Menus_getProductsMenu();
    clickLink(w.lblMenuGroups);
    click(w.btnAddGroup);
    type(w.txtGroupName, QStringLiteral("DINNER"));
    clickRow(w.dgvMenuGroups, 3);
    std::strcpy(groups().groupName[LangGerman][4], "ABEND");
    groups().groupOn[4] = 1;
    product(0).groupMask = 1 << 2;             // group 2 only
    product(1).groupMask = (1 << 4) | (1 << 1); // groups 1 and 4
    product(20).groupMask = 1 << 4;            // disabled, in group 4 only
    for (int slot = 0; slot < 8; ++slot) lib.laneProduct.laneProduct[slot][0] = static_cast<std::uint8_t>(10 + slot);

    clickRow(w.dgvMenuGroups, 1);
    f.prompts.answers << Prompts::Answer::Yes;
    click(w.btnDeleteGroup);
    EXPECT_PROMPT(f.prompts.take().first(), "Delete selected group?", "Delete...", Prompts::Buttons::YesNo,
                  Prompts::Icon::None);
    QCOMPARE(int(groups().groupCount), 3);
    QCOMPARE(w.dgvMenuGroups->rowCount(), 3);
    QCOMPARE(w.dgvMenuGroups->item(1, 1)->text(), QStringLiteral("CHANGEOVER"));
    QCOMPARE(w.dgvMenuGroups->item(2, 0)->text(), QStringLiteral("3"));
    QCOMPARE(name(LangEnglish, 3), QStringLiteral("DINNER"));
    QCOMPARE(name(LangGerman, 3), QStringLiteral("ABEND"));
    QCOMPARE(name(LangEnglish, 4), QString());
    QCOMPARE(int(groups().groupOn[3]), 1);
    QCOMPARE(int(groups().groupOn[4]), 0);
    QCOMPARE(int(product(0).groupMask), 0);
    QCOMPARE(int(product(1).groupMask), (1 << 3) | (1 << 1));
    QCOMPARE(int(product(20).groupMask), 1 << 3);  // disabled or not, it stays in its own group
    QCOMPARE(int(lib.laneProduct.laneProduct[2][0]), 13);  // the lane choices moved with their groups
    QCOMPARE(int(lib.laneProduct.laneProduct[3][0]), 14);
    QCOMPARE(int(lib.laneProduct.laneProduct[4][0]), 0);   // the freed block is cleared
    QCOMPARE(int(lib.laneProduct.laneProduct[1][0]), 11);
    // The group that moved into the row is selected and shown, bold as it is ON.
    QCOMPARE(w.state().currentGroup, 1);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("CHANGEOVER"));
    QVERIFY(bold(w, 2) && !bold(w, 1));

    // A group added now starts without the disabled product that sat in the deleted slot's place.
    click(w.btnAddGroup);
    QCOMPARE(w.state().currentGroup, 3);
    QCOMPARE(w.dgvMenuGroupProducts->item(20, 1)->checkState(), Qt::Unchecked);
    f.prompts.answers << Prompts::Answer::Yes;
    click(w.btnDeleteGroup);
    const QList<Prompt> deleting = f.prompts.take();  // leaving the new group's empty name, then the question
    QCOMPARE(deleting.size(), 2);
    QCOMPARE(deleting[0].text, QStringLiteral("Group name could not be empty!"));
    QCOMPARE(deleting[1].text, QStringLiteral("Delete selected group?"));
    QCOMPARE(int(groups().groupCount), 3);

    // No leaves everything; deleting the last row selects the new last one; the only one empties.
    f.prompts.answers << Prompts::Answer::No;
    click(w.btnDeleteGroup);
    QCOMPARE(int(groups().groupCount), 3);
    clickRow(w.dgvMenuGroups, 2);
    f.prompts.answers << Prompts::Answer::Yes << Prompts::Answer::Yes << Prompts::Answer::Yes;
    click(w.btnDeleteGroup);
    QCOMPARE(w.state().currentGroup, 1);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("CHANGEOVER"));
    click(w.btnDeleteGroup);
    click(w.btnDeleteGroup);
    QCOMPARE(int(groups().groupCount), 0);
    QVERIFY(!w.txtGroupName->isEnabled());
    QCOMPARE(w.dgvMenuGroups->rowCount(), 0);
    f.prompts.take();
    click(w.btnDeleteGroup);  // nothing selected: nothing asked
    QVERIFY(f.prompts.take().isEmpty());
}

void GroupsPageTest::onlyOneGroupOn() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickLink(w.lblMenuGroups);
    click(w.rbGroupEnabled);
    QCOMPARE(int(groups().groupOn[1]), 1);
    QVERIFY(bold(w, 0));
    clickRow(w.dgvMenuGroups, 2);
    QVERIFY(w.rbGroupDisabled->isChecked());
    click(w.rbGroupEnabled);
    QCOMPARE(int(groups().groupOn[1]), 0);
    QCOMPARE(int(groups().groupOn[3]), 1);
    QVERIFY(!bold(w, 0) && !bold(w, 1) && bold(w, 2));
    click(w.rbGroupDisabled);
    QCOMPARE(int(groups().groupOn[3]), 0);
    QVERIFY(!bold(w, 2));
}

void GroupsPageTest::reservedAndDuplicateNames() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickLink(w.lblMenuGroups);
    rename(w, QStringLiteral("all recipe"));
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "\"all recipe\" group name is reserved!", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("BREAKFAST"));  // the stored name again
    QCOMPARE(name(LangEnglish, 1), QStringLiteral("BREAKFAST"));

    rename(w, QStringLiteral("LUNCH"));
    shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Group name is duplicated!", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    rename(w, QStringLiteral("Lunch"));  // another letter case is another name
    QVERIFY(f.prompts.take().isEmpty());
    QCOMPARE(name(LangEnglish, 1), QStringLiteral("Lunch"));

    rename(w, QString());
    shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Group name could not be empty!", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("Lunch"));

    // In French only the French all-recipes name is reserved.
    choose(w.cbGroupLanguage, LangFrench);
    rename(w, QStringLiteral("ALL RECIPE"));
    QVERIFY(f.prompts.take().isEmpty());
    QCOMPARE(name(LangFrench, 1), QStringLiteral("ALL RECIPE"));
    rename(w, QStringLiteral("TOUTE RECE"));  // the box stops at ten characters
    QVERIFY(f.prompts.take().isEmpty());
    QCOMPARE(w.dgvMenuGroups->item(0, 1)->text(), QStringLiteral("TOUTE RECE"));
}

void GroupsPageTest::namingFillsEmptyLanguages() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickLink(w.lblMenuGroups);
    click(w.btnAddGroup);
    choose(w.cbGroupLanguage, LangRussian);
    QCOMPARE(w.state().currentInputLanguage, int(LangRussian));
    rename(w, QStringLiteral("УЖИН"));
    for (int lang = 0; lang < 10; ++lang) QCOMPARE(name(lang, 4), QStringLiteral("УЖИН"));
    rename(w, QStringLiteral("ВЕЧЕР"));
    QCOMPARE(name(LangRussian, 4), QStringLiteral("ВЕЧЕР"));
    QCOMPARE(name(LangEnglish, 4), QStringLiteral("УЖИН"));
    // The list shows the names of the chosen language.
    QCOMPARE(w.dgvMenuGroups->item(0, 1)->text(), QStringLiteral("ЗАВТРАК"));
}

void GroupsPageTest::nameBoxLimits() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickLink(w.lblMenuGroups);
    click(w.txtGroupName);
    QTest::keyClick(w.txtGroupName, Qt::Key_A, Qt::ControlModifier);
    type(w.txtGroupName, QStringLiteral("ABCDEFGHIJKL"));
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("ABCDEFGHIJ"));  // ten characters
    QTest::keyClick(w.txtGroupName, Qt::Key_Return);  // Enter stores and moves to the group list
    QVERIFY(w.dgvMenuGroups->hasFocus());
    QCOMPARE(name(LangEnglish, 1), QStringLiteral("ABCDEFGHIJ"));

    choose(w.cbGroupLanguage, LangSpanish);
    click(w.txtGroupName);
    QTest::keyClick(w.txtGroupName, Qt::Key_A, Qt::ControlModifier);
    type(w.txtGroupName, QStringLiteral("ABCDEFGHIJ"));
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("ABCDEFGHI"));  // nine in Spanish
    // Characters the display cannot show are stopped, typed or pasted.
    QTest::keyClick(w.txtGroupName, Qt::Key_A, Qt::ControlModifier);
    type(w.txtGroupName, QStringLiteral("A\u00D1O"));
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("AO"));
    QApplication::clipboard()->setText(QStringLiteral("\u00D1"));
    QTest::keyClick(w.txtGroupName, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("AO"));

    // Nine kana are 27 bytes, all the field holds: a tenth is stopped though the box has room.
    choose(w.cbGroupLanguage, LangKatakana);
    click(w.txtGroupName);
    QTest::keyClick(w.txtGroupName, Qt::Key_A, Qt::ControlModifier);
    type(w.txtGroupName, QStringLiteral("アイウエオカキクケコ"));
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("アイウエオカキクケ"));
    QApplication::clipboard()->setText(QStringLiteral("コ"));
    QTest::keyClick(w.txtGroupName, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("アイウエオカキクケ"));
    QTest::keyClick(w.txtGroupName, Qt::Key_Return);
    QCOMPARE(name(LangKatakana, 1), QStringLiteral("アイウエオカキクケ"));
}

void GroupsPageTest::memberClicks() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickLink(w.lblMenuGroups);
    clickRow(w.dgvMenuGroups, 1);
    auto clickProduct = [&](int row, Qt::MouseButton button, int column) {
        clickRow(w.dgvMenuGroupProducts, row, button, column);
    };
    clickProduct(2, Qt::LeftButton, 2);  // anywhere in the row
    QVERIFY(ticked(w, 2));
    QCOMPARE(int(product(2).groupMask), 1 << 2);
    clickProduct(4, Qt::LeftButton, 0);
    QCOMPARE(int(product(4).groupMask), 1 << 2);
    clickProduct(2, Qt::LeftButton, 1);
    QVERIFY(!ticked(w, 2));
    QCOMPARE(int(product(2).groupMask), 0);
    clickProduct(5, Qt::RightButton, 2);  // a right click does nothing
    QCOMPARE(int(product(5).groupMask), 0);
    clickProduct(25, Qt::LeftButton, 2);  // nor does a click on a disabled product
    QCOMPARE(int(product(25).groupMask), 0);
    QVERIFY(w.dgvMenuGroupProducts->selectedItems().isEmpty());
    // Another group shows its own members.
    clickRow(w.dgvMenuGroups, 0);
    QVERIFY(!ticked(w, 4));
    clickRow(w.dgvMenuGroups, 1);
    QVERIFY(ticked(w, 4));
}

REGISTER_UI_TEST(GroupsPageTest);
#include "GroupsPageTest.moc"
