// The groups page: adding, deleting, naming, switching ON and choosing members.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>

#include "UiTestSupport.h"
#include "ui/app/frmMain.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/LinkLabel.h"

namespace {

QString name(const ProductGroups_Tag& groups, int language, int slot) {
    return QString::fromUtf8(groups.groupName[language][slot]);
}

// The controls of the groups page, found by name once the window is there.
struct GroupsPageControls {
    explicit GroupsPageControls(QWidget& w)
        : dgvMenuGroups(control<QTableWidget>(&w, "dgvMenuGroups")),
          dgvMenuGroupProducts(control<QTableWidget>(&w, "dgvMenuGroupProducts")),
          txtGroupName(control<CustomTextBox>(&w, "txtGroupName")),
          lblGroupName(control<QLabel>(&w, "lblGroupName")),
          cbGroupLanguage(control<QComboBox>(&w, "cbGroupLanguage")),
          btnAddGroup(control<QPushButton>(&w, "btnAddGroup")),
          btnDeleteGroup(control<QPushButton>(&w, "btnDeleteGroup")),
          pnlGroupEnable(control<QWidget>(&w, "pnlGroupEnable")),
          rbGroupEnabled(control<QRadioButton>(&w, "rbGroupEnabled")),
          rbGroupDisabled(control<QRadioButton>(&w, "rbGroupDisabled")) {}

    // The row the group list shows selected; -1 without one.
    int selectedGroup() const {
        const QList<QTableWidgetItem*> selected = dgvMenuGroups->selectedItems();
        return selected.isEmpty() ? -1 : selected.first()->row();
    }
    bool bold(int row) const { return dgvMenuGroups->item(row, 1)->font().bold(); }
    bool ticked(int row) const { return dgvMenuGroupProducts->item(row, 1)->checkState() == Qt::Checked; }

    // Types a name into the name box of the selected group and leaves it by clicking the group list.
    void rename(const QString& text) const {
        click(txtGroupName);
        QTest::keyClick(txtGroupName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(txtGroupName, Qt::Key_Backspace);
        type(txtGroupName, text);
        clickRow(dgvMenuGroups, selectedGroup());
    }

    QTableWidget* dgvMenuGroups;
    QTableWidget* dgvMenuGroupProducts;
    CustomTextBox* txtGroupName;
    QLabel* lblGroupName;
    QComboBox* cbGroupLanguage;
    QPushButton* btnAddGroup;
    QPushButton* btnDeleteGroup;
    QWidget* pnlGroupEnable;
    QRadioButton* rbGroupEnabled;
    QRadioButton* rbGroupDisabled;
};

// Out to the lanes page, on to the product page and back to the groups page.
void leaveAndComeBack(QWidget& w) {
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
}

}  // namespace

class GroupsPageTest : public WindowTest {
    Q_OBJECT
private slots:
    void enteringThePage();
    void emptyState();
    void addUpToSeven();
    void deleteMovesTheGroupsAbove();
    void onlyOneGroupOn();
    void nameRules_data();
    void nameRules();
    void namingFillsEmptyLanguages();
    void nameBoxLimits_data();
    void nameBoxLimits();
    void memberClicks();
    void nameBoxShowsTheWholeName();
};

void GroupsPageTest::enteringThePage() {
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    QVERIFY(window().pageInView() == frmMain::Page::Groups);
    QCOMPARE(g.dgvMenuGroups->rowCount(), 3);
    QCOMPARE(g.dgvMenuGroups->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(g.dgvMenuGroups->item(2, 1)->text(), QStringLiteral("CHANGEOVER"));
    QCOMPARE(g.selectedGroup(), 0);
    QCOMPARE(g.txtGroupName->szGetText(), QStringLiteral("BREAKFAST"));
    QVERIFY(g.rbGroupDisabled->isChecked());
    QVERIFY(g.txtGroupName->isEnabled() && g.pnlGroupEnable->isEnabled());
    QCOMPARE(g.dgvMenuGroupProducts->rowCount(), 40);
    QCOMPARE(g.dgvMenuGroupProducts->item(0, 2)->text(), QStringLiteral("FRENCH FRIES"));
    for (int i = 0; i < 40; ++i) QVERIFY(!g.ticked(i));
    // Leaving and coming back selects group 1 again.
    clickRow(g.dgvMenuGroups, 2);
    QCOMPARE(g.txtGroupName->szGetText(), QStringLiteral("CHANGEOVER"));
    leaveAndComeBack(w);
    QCOMPARE(g.selectedGroup(), 0);
    QCOMPARE(g.txtGroupName->szGetText(), QStringLiteral("BREAKFAST"));
}

void GroupsPageTest::emptyState() {
    QWidget& w = window();
    changeMenu([](ProductLibrary&, ProductGroups_Tag& groups) {
        groups.groupCount = 9;  // beyond the slots: treated as no groups
        groups.groupOn[1] = 1;
    });
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    QCOMPARE(int(groups().groupCount), 0);
    QCOMPARE(g.dgvMenuGroups->rowCount(), 0);
    QVERIFY(!g.txtGroupName->isEnabled() && !g.lblGroupName->isEnabled() && !g.pnlGroupEnable->isEnabled());
    QVERIFY(g.rbGroupDisabled->isChecked());
    QCOMPARE(g.txtGroupName->szGetText(), QString());
    clickRow(g.dgvMenuGroupProducts, 0, Qt::LeftButton, 2);
    QVERIFY(!g.ticked(0));
    QCOMPARE(int(product(0).groupMask), 0);
    QVERIFY(prompts.take().isEmpty());
}

void GroupsPageTest::addUpToSeven() {
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    for (int n = 4; n <= 7; ++n) {
        click(g.btnAddGroup);
        QCOMPARE(g.dgvMenuGroups->rowCount(), n);
        QCOMPARE(g.selectedGroup(), n - 1);
        QVERIFY(g.txtGroupName->hasFocus());
        QCOMPARE(g.txtGroupName->szGetText(), QString());
        QVERIFY(g.rbGroupDisabled->isChecked());
        type(g.txtGroupName, QStringLiteral("GROUP%1").arg(n));
    }
    QVERIFY(prompts.take().isEmpty());
    click(g.btnAddGroup);  // the name box is left: GROUP7 is stored
    QCOMPARE(name(groups(), LangEnglish, 7), QStringLiteral("GROUP7"));
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Can not add new group. Max groups count reached!", "", Prompts::Buttons::Ok,
                  Prompts::Icon::None);
    QCOMPARE(int(groups().groupCount), 7);
    QCOMPARE(g.dgvMenuGroups->rowCount(), 7);

    // A new group without a name stops the save.
    leaveAndComeBack(w);
    QCOMPARE(g.dgvMenuGroups->rowCount(), 7);
    changeMenu([](ProductLibrary&, ProductGroups_Tag& groups) { groups.groupName[LangEnglish][5][0] = 0; });
    QVERIFY(window().isAnyGroupNameEmpty());
    shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Can not save file. Group 5 name is empty!", "Warning...", Prompts::Buttons::Ok,
                  Prompts::Icon::Warning);
}

void GroupsPageTest::deleteMovesTheGroupsAbove() {
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    click(g.btnAddGroup);
    type(g.txtGroupName, QStringLiteral("DINNER"));
    clickRow(g.dgvMenuGroups, 3);
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag& groups) {
        std::strcpy(groups.groupName[LangGerman][4], "ABEND");
        groups.groupOn[4] = 1;
        lib.products[0].groupMask = 1 << 2;               // group 2 only
        lib.products[1].groupMask = (1 << 4) | (1 << 1);  // groups 1 and 4
        lib.products[20].groupMask = 1 << 4;              // disabled, in group 4 only
        for (int slot = 0; slot < 8; ++slot)
            lib.laneProduct.laneProduct[slot][0] = static_cast<std::uint8_t>(10 + slot);
    });
    QVERIFY(prompts.take().isEmpty());

    clickRow(g.dgvMenuGroups, 1);
    prompts.answers << Prompts::Answer::Yes;
    click(g.btnDeleteGroup);
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Delete selected group?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    QCOMPARE(int(groups().groupCount), 3);
    QCOMPARE(g.dgvMenuGroups->rowCount(), 3);
    QCOMPARE(g.dgvMenuGroups->item(1, 1)->text(), QStringLiteral("CHANGEOVER"));
    QCOMPARE(g.dgvMenuGroups->item(2, 0)->text(), QStringLiteral("3"));
    QCOMPARE(name(groups(), LangEnglish, 3), QStringLiteral("DINNER"));
    QCOMPARE(name(groups(), LangGerman, 3), QStringLiteral("ABEND"));
    QCOMPARE(name(groups(), LangEnglish, 4), QString());
    QCOMPARE(int(groups().groupOn[3]), 1);
    QCOMPARE(int(groups().groupOn[4]), 0);
    QCOMPARE(int(product(0).groupMask), 0);
    QCOMPARE(int(product(1).groupMask), (1 << 3) | (1 << 1));
    QCOMPARE(int(product(20).groupMask), 1 << 3);            // disabled or not, it stays in its own group
    QCOMPARE(int(lib().laneProduct.laneProduct[2][0]), 13);  // the lane choices moved with their groups
    QCOMPARE(int(lib().laneProduct.laneProduct[3][0]), 14);
    QCOMPARE(int(lib().laneProduct.laneProduct[4][0]), 0);  // the freed block is cleared
    QCOMPARE(int(lib().laneProduct.laneProduct[1][0]), 11);
    // The group that moved into the row is selected and shown, bold as it is ON.
    QCOMPARE(g.selectedGroup(), 1);
    QCOMPARE(g.txtGroupName->szGetText(), QStringLiteral("CHANGEOVER"));
    QVERIFY(g.bold(2) && !g.bold(1));

    // A group added now starts without the disabled product that sat in the deleted slot's place.
    click(g.btnAddGroup);
    QCOMPARE(g.selectedGroup(), 3);
    QCOMPARE(g.dgvMenuGroupProducts->item(20, 1)->checkState(), Qt::Unchecked);
    prompts.answers << Prompts::Answer::Yes;
    click(g.btnDeleteGroup);
    shown = prompts.take();  // leaving the new group's empty name, then the question
    QCOMPARE(shown.size(), 2);
    EXPECT_PROMPT(shown[0], "Group name could not be empty!", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    EXPECT_PROMPT(shown[1], "Delete selected group?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    QCOMPARE(int(groups().groupCount), 3);

    // No leaves everything; deleting the last row selects the new last one; the only one empties.
    prompts.answers << Prompts::Answer::No;
    click(g.btnDeleteGroup);
    QCOMPARE(int(groups().groupCount), 3);
    QCOMPARE(g.dgvMenuGroups->rowCount(), 3);
    clickRow(g.dgvMenuGroups, 2);
    prompts.answers << Prompts::Answer::Yes << Prompts::Answer::Yes << Prompts::Answer::Yes;
    click(g.btnDeleteGroup);
    QCOMPARE(g.selectedGroup(), 1);
    QCOMPARE(g.txtGroupName->szGetText(), QStringLiteral("CHANGEOVER"));
    click(g.btnDeleteGroup);
    click(g.btnDeleteGroup);
    QCOMPARE(int(groups().groupCount), 0);
    QVERIFY(!g.txtGroupName->isEnabled());
    QCOMPARE(g.dgvMenuGroups->rowCount(), 0);
    shown = prompts.take();
    QCOMPARE(shown.size(), 4);  // the one answered No and the three answered Yes, nothing else
    for (const Prompt& question : shown)
        EXPECT_PROMPT(question, "Delete selected group?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    click(g.btnDeleteGroup);  // nothing selected: nothing asked
    QVERIFY(prompts.take().isEmpty());
}

void GroupsPageTest::onlyOneGroupOn() {
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    click(g.rbGroupEnabled);
    QCOMPARE(int(groups().groupOn[1]), 1);
    QVERIFY(g.bold(0));
    clickRow(g.dgvMenuGroups, 2);
    QVERIFY(g.rbGroupDisabled->isChecked());
    click(g.rbGroupEnabled);
    QCOMPARE(int(groups().groupOn[1]), 0);
    QCOMPARE(int(groups().groupOn[3]), 1);
    QVERIFY(!g.bold(0) && !g.bold(1) && g.bold(2));
    click(g.rbGroupDisabled);
    QCOMPARE(int(groups().groupOn[3]), 0);
    QVERIFY(!g.bold(2));
}

// A name typed for group 1 and left by the group list: refused with a message, the stored name
// back in the box, or taken.
void GroupsPageTest::nameRules_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: taken without one
    QTest::addColumn<QString>("stored");   // group 1's name in that language afterwards
    QTest::newRow("reserved") << int(LangEnglish) << "all recipe"
                              << "\"all recipe\" group name is reserved!"
                              << "BREAKFAST";
    QTest::newRow("duplicate") << int(LangEnglish) << "LUNCH"
                               << "Group name is duplicated!"
                               << "BREAKFAST";
    // Another letter case is another name.
    QTest::newRow("duplicate in another case") << int(LangEnglish) << "Lunch"
                                               << ""
                                               << "Lunch";
    QTest::newRow("empty") << int(LangEnglish) << ""
                           << "Group name could not be empty!"
                           << "BREAKFAST";
    // In French only the French all-recipes name is reserved.
    QTest::newRow("English reserved name in French") << int(LangFrench) << "ALL RECIPE"
                                                     << ""
                                                     << "ALL RECIPE";
    QTest::newRow("French reserved name as far as the box goes") << int(LangFrench) << "TOUTE RECE"
                                                                 << ""
                                                                 << "TOUTE RECE";
}

void GroupsPageTest::nameRules() {
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    if (language != LangEnglish) choose(g.cbGroupLanguage, language);
    QCOMPARE(g.cbGroupLanguage->currentIndex(), language);
    g.rename(typed);
    const QList<Prompt> shown = prompts.take();
    if (message.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        EXPECT_PROMPT(shown[0], message, "", Prompts::Buttons::Ok, Prompts::Icon::None);
    }
    QCOMPARE(name(groups(), language, 1), stored);
    QCOMPARE(g.txtGroupName->szGetText(), stored);
    QCOMPARE(g.dgvMenuGroups->item(0, 1)->text(), stored);
}

void GroupsPageTest::namingFillsEmptyLanguages() {
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    click(g.btnAddGroup);
    choose(g.cbGroupLanguage, LangRussian);  // leaves the new group's name box while still empty
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Group name could not be empty!", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(g.cbGroupLanguage->currentIndex(), int(LangRussian));
    g.rename(QStringLiteral("УЖИН"));
    for (int lang = 0; lang < 10; ++lang) QCOMPARE(name(groups(), lang, 4), QStringLiteral("УЖИН"));
    g.rename(QStringLiteral("ВЕЧЕР"));
    QCOMPARE(name(groups(), LangRussian, 4), QStringLiteral("ВЕЧЕР"));
    QCOMPARE(name(groups(), LangEnglish, 4), QStringLiteral("УЖИН"));
    // The list shows the names of the chosen language.
    QCOMPARE(g.dgvMenuGroups->item(0, 1)->text(), QStringLiteral("ЗАВТРАК"));
    QCOMPARE(g.dgvMenuGroups->item(3, 1)->text(), QStringLiteral("ВЕЧЕР"));
    // The way on to the lanes page switches the window back to English.
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    QCOMPARE(control<QComboBox>(&w, "languageselection")->currentIndex(), int(LangEnglish));
    QCOMPARE(control<QComboBox>(&w, "lanegroup")->itemText(0), QStringLiteral("BREAKFAST"));
}

// What the name box lets in, typed and pasted, per language; Enter stores it and moves to the list.
void GroupsPageTest::nameBoxLimits_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("pasted");  // stopped: the box still shows `shown`
    QTest::newRow("ten characters") << int(LangEnglish) << "ABCDEFGHIJKL"
                                    << "ABCDEFGHIJ"
                                    << "K";
    QTest::newRow("nine in Spanish") << int(LangSpanish) << "ABCDEFGHIJ"
                                     << "ABCDEFGHI"
                                     << "J";
    // Characters the display cannot show are stopped, typed or pasted.
    QTest::newRow("unshowable") << int(LangSpanish) << "A\u00D1O"
                                << "AO"
                                << "\u00D1";
    // Nine kana are 27 bytes, all the field holds: a tenth is stopped though the box has room.
    QTest::newRow("kana bytes") << int(LangKatakana) << "アイウエオカキクケコ"
                                << "アイウエオカキクケ"
                                << "コ";
}

void GroupsPageTest::nameBoxLimits() {
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, pasted);
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    if (language != LangEnglish) choose(g.cbGroupLanguage, language);
    click(g.txtGroupName);
    QTest::keyClick(g.txtGroupName, Qt::Key_A, Qt::ControlModifier);
    type(g.txtGroupName, typed);
    QCOMPARE(g.txtGroupName->szGetText(), shown);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(g.txtGroupName, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g.txtGroupName->szGetText(), shown);
    QTest::keyClick(g.txtGroupName, Qt::Key_Return);
    QVERIFY(g.dgvMenuGroups->hasFocus());
    QCOMPARE(name(groups(), language, 1), shown);
}

void GroupsPageTest::memberClicks() {
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    clickRow(g.dgvMenuGroups, 1);
    auto clickProduct = [&](int row, Qt::MouseButton button, int column) {
        clickRow(g.dgvMenuGroupProducts, row, button, column);
    };
    clickProduct(2, Qt::LeftButton, 2);  // anywhere in the row
    QVERIFY(g.ticked(2));
    QCOMPARE(int(product(2).groupMask), 1 << 2);
    clickProduct(4, Qt::LeftButton, 0);
    QCOMPARE(int(product(4).groupMask), 1 << 2);
    clickProduct(2, Qt::LeftButton, 1);
    QVERIFY(!g.ticked(2));
    QCOMPARE(int(product(2).groupMask), 0);
    clickProduct(5, Qt::RightButton, 2);  // a right click does nothing
    QCOMPARE(int(product(5).groupMask), 0);
    clickProduct(25, Qt::LeftButton, 2);  // nor does a click on a disabled product
    QCOMPARE(int(product(25).groupMask), 0);
    QVERIFY(!g.ticked(25));
    QVERIFY(g.dgvMenuGroupProducts->selectedItems().isEmpty());
    // Another group shows its own members.
    clickRow(g.dgvMenuGroups, 0);
    QVERIFY(!g.ticked(4));
    clickRow(g.dgvMenuGroups, 1);
    QVERIFY(g.ticked(4));
}

// A name with a line break shows whole in the one-line box, the break as "↵", and the caret
// reaches all of it: End goes to the end of the name, and deleting the mark joins the lines.
void GroupsPageTest::nameBoxShowsTheWholeName() {
    QWidget& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const GroupsPageControls g(w);
    choose(g.cbGroupLanguage, LangKatakana);
    QCOMPARE(g.txtGroupName->toPlainText(), QStringLiteral("朝食\u21B5チキン"));
    QCOMPARE(g.txtGroupName->document()->blockCount(), 1);

    click(g.txtGroupName);
    QTest::keyClick(g.txtGroupName, Qt::Key_End);
    type(g.txtGroupName, QStringLiteral("ア"));
    clickRow(g.dgvMenuGroups, 0);
    QCOMPARE(name(groups(), LangKatakana, 1), QStringLiteral("朝食\nチキンア"));
    QCOMPARE(g.txtGroupName->toPlainText(), QStringLiteral("朝食\u21B5チキンア"));

    // Copied, the name is its own text, line break and all.
    click(g.txtGroupName);
    QTest::keyClick(g.txtGroupName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(g.txtGroupName, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("朝食\nチキンア"));
    QTest::keyClick(g.txtGroupName, Qt::Key_Home);
    QTest::keyClick(g.txtGroupName, Qt::Key_Right);
    QTest::keyClick(g.txtGroupName, Qt::Key_Right);
    QTest::keyClick(g.txtGroupName, Qt::Key_Delete);
    clickRow(g.dgvMenuGroups, 0);
    QCOMPARE(name(groups(), LangKatakana, 1), QStringLiteral("朝食チキンア"));
    QVERIFY(prompts.take().isEmpty());
}

REGISTER_UI_TEST(GroupsPageTest);
#include "GroupsPageTest.moc"
