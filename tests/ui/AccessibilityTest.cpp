// What a screen reader finds: every control of the three pages and the two dialogs has a name and a
// role, through Qt's accessibility interfaces; the window's own controls can be pressed from there.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <QTableWidget>
#include "UiTestSupport.h"
#include "ui/app/frmAbout.h"
#include "ui/app/frmMain.h"
#include "ui/pictures/frmImageList.h"
#include "ui/widgets/ClickLabel.h"
#include "ui/widgets/LinkLabel.h"

namespace {

// What a control must report through its accessibility interface. Names maps a control's
// objectName to it.
struct Expected {
    QString name;
    QAccessible::Role role;
};
using Names = std::map<QString, Expected>;

// A control the operator can act on: one that takes the focus, is clicked or followed.
bool interactive(const QWidget* w) {
    if (qobject_cast<const LinkLabel*>(w) || qobject_cast<const ClickLabel*>(w)) return true;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w))
        return true;
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// Hexadecimal, the form in which Qt lists its roles: a button reads 2b.
QString roleName(QAccessible::Role role) { return QString::number(int(role), 16); }

// Every interactive control shown under `root` is in `names`, and Qt's accessibility tree gives it
// that name and role; and every entry of `names` is there.
void checkNames(QWidget* root, const Names& names) {
    QStringList found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root->window()) || !interactive(w)) continue;
        const QString id = w->objectName();
        found << id;
        const auto expected = names.find(id);
        QVERIFY2(expected != names.end(), qPrintable(QStringLiteral("a control without an expected name: %1 (%2)")
                                                         .arg(id, QString::fromLatin1(w->metaObject()->className()))));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(face && face->isValid(), qPrintable(id));
        QCOMPARE(face->text(QAccessible::Name), expected->second.name);
        QVERIFY2(face->role() == expected->second.role,
                 qPrintable(id + QStringLiteral(": role ") + roleName(face->role()) + QStringLiteral(", expected ") +
                            roleName(expected->second.role)));
    }
    for (const auto& [id, expected] : names)
        QVERIFY2(found.contains(id), qPrintable(id + QStringLiteral(" is not on the page")));
}

// Qt keeps the interface in its own cache, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Every interface reached from `root` through the children each one lists.
void walk(QAccessibleInterface* root, QList<QAccessibleInterface*>& reached) {
    reached << root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i)) walk(child, reached);
}

// Acts as a screen reader does, through the action interface and with no mouse event, so it proves
// that the control offers the press action and reacts to it.
void press(QObject* object) {
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Delivers what the action queued, so that the caller can check the outcome at once.
    QApplication::processEvents();
}

}  // namespace

class AccessibilityTest : public WindowTest {
    Q_OBJECT
private slots:
    void everyControlOfThePagesIsNamed();
    void everyControlOfTheDialogsIsNamed();
    void theWindowsOwnControlsCanBePressed();
    void theProductListReadsAsATable();
    void groupMembershipIsHeard();
    void aPageOutOfViewIsHiddenFromTheScreenReader();
};

void AccessibilityTest::everyControlOfThePagesIsNamed() {
    frmMain& w = window();
    using R = QAccessible::Role;
    const Names products{
        {QStringLiteral("dgvMenuItems"), {QStringLiteral("Menu products"), R::Table}},
        {QStringLiteral("cbInputLanguage"), {QStringLiteral("Input language"), R::ComboBox}},
        {QStringLiteral("rbProductEnabled"), {QStringLiteral("Product Enabled"), R::RadioButton}},
        {QStringLiteral("rbProductDisabled"), {QStringLiteral("Product Disabled"), R::RadioButton}},
        {QStringLiteral("pbProductImage"), {QStringLiteral("Product Image: picture 1"), R::Button}},
        {QStringLiteral("txtProductName"), {QStringLiteral("Product Name: FRENCH FRIES"), R::Button}},
        {QStringLiteral("txtCookTemp"), {QStringLiteral("Cook Temp: 350°F"), R::Button}},
        {QStringLiteral("txtCookTime"), {QStringLiteral("Cook Time: 03:00"), R::Button}},
        {QStringLiteral("cbBasketOption"), {QStringLiteral("Basket option"), R::ComboBox}},
        {QStringLiteral("txtCookFlex"), {QStringLiteral("Sensitivity: 5"), R::Button}},
        {QStringLiteral("txtShakeTime1"), {QStringLiteral("Shake 1: 00:00"), R::Button}},
        {QStringLiteral("txtShakeTime2"), {QStringLiteral("Shake 2: 00:00"), R::Button}},
        {QStringLiteral("rbAIFEnabled"), {QStringLiteral("AIF Enabled"), R::RadioButton}},
        {QStringLiteral("rbAIFDisabled"), {QStringLiteral("AIF Disabled"), R::RadioButton}},
        {QStringLiteral("txtDrainTimer"), {QStringLiteral("DrainTimer: 00:30"), R::Button}},
        {QStringLiteral("txtHoldTime"), {QStringLiteral("HoldTime: 02:00:00"), R::Button}},
        {QStringLiteral("txtInstantOn"), {QStringLiteral("InstantOn: 00:00"), R::Button}},
        {QStringLiteral("txtFilterCount"), {QStringLiteral("Filter Count: 0"), R::Button}},
        {QStringLiteral("lblMenuGroups"), {QStringLiteral("Menu Groups"), R::Link}},
        {QStringLiteral("linkLabel2"), {QStringLiteral("Lane Products"), R::Link}},
        {QStringLiteral("btnImageList"), {QStringLiteral("Image List"), R::Button}},
    };
    checkNames(control<QWidget>(&w, "pnlMenuProducts"), products);
    // An inline editor, while open, is named after the value it edits.
    click(control<QLabel>(&w, "txtCookTemp"));
    QCOMPARE(accessible(control<QWidget>(&w, "nudDecimalInput"))->text(QAccessible::Name), QStringLiteral("Cook Temp"));
    click(control<QLabel>(&w, "txtHoldTime"));
    QCOMPARE(accessible(control<QWidget>(&w, "dtpTimeInput"))->text(QAccessible::Name), QStringLiteral("HoldTime"));
    click(control<QLabel>(&w, "txtProductName"));
    QCOMPARE(accessible(control<QWidget>(&w, "txtNameInput"))->text(QAccessible::Name), QStringLiteral("Product Name"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    // The menu bar's menus.
    QAccessibleInterface* bar = accessible(control<QMenuBar>(&w, "msMain"));
    QStringList menus;
    for (int i = 0; i < bar->childCount(); ++i) menus << bar->child(i)->text(QAccessible::Name);
    QCOMPARE(menus, (QStringList{QStringLiteral("File"), QStringLiteral("Help")}));
    // The version beside them is in the window's tree, as a text.
    QAccessibleInterface* version = accessible(control<QLabel>(&w, "version100000ToolStripMenuItem"));
    QCOMPARE(version->text(QAccessible::Name), QStringLiteral("Version 20.00.007"));
    QCOMPARE(version->role(), R::StaticText);
    QAccessibleInterface* top = accessible(&w);
    QVERIFY(top->indexOfChild(version) >= 0);
    QCOMPARE(version->parent(), top);

    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    const Names groups{
        {QStringLiteral("cbGroupLanguage"), {QStringLiteral("Input language"), R::ComboBox}},
        {QStringLiteral("dgvMenuGroups"), {QStringLiteral("Menu groups"), R::Table}},
        {QStringLiteral("btnAddGroup"), {QStringLiteral("Add Group"), R::Button}},
        {QStringLiteral("btnDeleteGroup"), {QStringLiteral("Delete Group"), R::Button}},
        {QStringLiteral("txtGroupName"), {QStringLiteral("Group name"), R::EditableText}},
        {QStringLiteral("rbGroupEnabled"), {QStringLiteral("Group ON"), R::RadioButton}},
        {QStringLiteral("rbGroupDisabled"), {QStringLiteral("Group OFF"), R::RadioButton}},
        {QStringLiteral("dgvMenuGroupProducts"), {QStringLiteral("Group products"), R::Table}},
        {QStringLiteral("linkLabel1"), {QStringLiteral("Lane Products"), R::Link}},
    };
    checkNames(control<QWidget>(&w, "pnlMenuGroups"), groups);

    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    Names lanes{
        {QStringLiteral("lanegroup"), {QStringLiteral("Menu groups"), R::ComboBox}},
        {QStringLiteral("languageselection"), {QStringLiteral("Input language"), R::ComboBox}},
        {QStringLiteral("lblMenuProducts"), {QStringLiteral("Menu Products"), R::Link}},
    };
    for (int k = 1; k <= kLaneCount; ++k)
        lanes[QStringLiteral("lane%1").arg(k)] = {QStringLiteral("Lane %1").arg(k), R::ComboBox};
    checkNames(control<QWidget>(&w, "pnllanes"), lanes);
    // A list's choice is its value; its opened list is its child.
    QAccessibleInterface* lane = accessible(control<QComboBox>(&w, "lane1"));
    QCOMPARE(lane->text(QAccessible::Value), QStringLiteral("FRENCH FRIES"));
    QCOMPARE(lane->childCount(), 1);
    QVERIFY(lane->child(0)->role() == R::List);
    QCOMPARE(lane->child(0)->childCount(), 17);
}

void AccessibilityTest::everyControlOfTheDialogsIsNamed() {
    frmMain& w = window();
    using R = QAccessible::Role;
    for (bool select : {true, false}) {
        frmImageList dialog(w.document(), select);
        dialog.show();
        QApplication::processEvents();
        Names names{{QStringLiteral("lvImages"), {QStringLiteral("Product images"), R::List}}};
        if (select) {
            names[QStringLiteral("btnCancel")] = {QStringLiteral("Cancel"), R::Button};
            names[QStringLiteral("btnSelect")] = {QStringLiteral("Select"), R::Button};
        } else {
            names[QStringLiteral("btnClose")] = {QStringLiteral("Close"), R::Button};
            names[QStringLiteral("btnDeleteImage")] = {QStringLiteral("Delete Image"), R::Button};
            names[QStringLiteral("btnAddImage")] = {QStringLiteral("Add Image"), R::Button};
        }
        checkNames(&dialog, names);
        // Each tile by the number a product chooses it by.
        QAccessibleInterface* tiles = accessible(control<QListWidget>(&dialog, "lvImages"));
        QCOMPARE(tiles->childCount(), 14);
        QCOMPARE(tiles->child(0)->text(QAccessible::Name), QStringLiteral("Image 0, blank"));
        QCOMPARE(tiles->child(13)->text(QAccessible::Name), QStringLiteral("Image 13"));
    }
    frmAbout about(&w);
    about.show();
    QApplication::processEvents();
    checkNames(&about, {{QStringLiteral("btnAccept"), {QStringLiteral("OK"), R::Button}}});
}

// A screen reader follows a link, opens a value's editor and the picture choice by pressing them,
// and hears a value label's new value.
void AccessibilityTest::theWindowsOwnControlsCanBePressed() {
    frmMain& w = window();
    QVERIFY(accessible(control<LinkLabel>(&w, "lblMenuGroups"))->state().linked);
    QVERIFY(accessible(control<QLabel>(&w, "txtCookTemp"))->state().focusable);
    press(control<QLabel>(&w, "txtCookTemp"));
    auto* editor = control<QWidget>(&w, "nudDecimalInput");
    QVERIFY(editor->isVisible() && editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    type(editor, QStringLiteral("360"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(accessible(control<QLabel>(&w, "txtCookTemp"))->text(QAccessible::Name),
             QStringLiteral("Cook Temp: 360°F"));
    QCOMPARE(accessible(control<QLabel>(&w, "txtCookTemp"))->text(QAccessible::Value), QStringLiteral("360°F"));

    bool chose = false;
    onNextModal([&](QWidget* dialog) {
        chose = qobject_cast<frmImageList*>(dialog) != nullptr && control<QWidget>(dialog, "btnSelect")->isVisible();
        static_cast<QDialog*>(dialog)->reject();
    });
    press(control<QLabel>(&w, "pbProductImage"));
    QVERIFY(chose);

    press(control<LinkLabel>(&w, "lblMenuGroups"));
    QVERIFY(w.pageInView() == frmMain::Page::Groups);
}

// Its cells by row, named by what they show, the selected row's selected, the current cell the
// focused one, as the operator moves by mouse and key.
void AccessibilityTest::theProductListReadsAsATable() {
    frmMain& w = window();
    auto* list = control<QTableWidget>(&w, "dgvMenuItems");
    QAccessibleInterface* table = accessible(list);
    QAccessibleTableInterface* grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 40);
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("FRENCH FRIES"));
    QCOMPARE(grid->cellAt(0, 1)->role(), QAccessible::Cell);
    QCOMPARE(grid->selectedRows(), QList<int>{0});

    clickRow(list, 4);
    QCOMPARE(grid->selectedRows(), QList<int>{4});
    QVERIFY(grid->cellAt(4, 0)->state().selected && !grid->cellAt(0, 0)->state().selected);
    QCOMPARE(table->focusChild(), grid->cellAt(4, 1));
    QVERIFY(table->focusChild()->state().focused);

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(table->focusChild(), grid->cellAt(5, 1));
    QCOMPARE(grid->cellAt(5, 1)->text(QAccessible::Name), QStringLiteral("HASH BROWNS"));

    // A screen reader's own choice of a row is the operator's.
    QVERIFY(grid->selectRow(2));
    QCOMPARE(selectedRow(list), 2);
    QCOMPARE(grid->cellAt(2, 1)->text(QAccessible::Name), list->item(2, 1)->text());
}

// The group products grid reads its ticks: each is checkable and focusable, named by its product
// and whether it is in the group, and checked when it is; the other cells of the row say it too,
// and the hidden headers name the columns.
void AccessibilityTest::groupMembershipIsHeard() {
    frmMain& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    auto* grid = control<QTableWidget>(&w, "dgvMenuGroupProducts");
    QAccessibleTableInterface* table = accessible(grid)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnDescription(0), QStringLiteral("Number"));
    QCOMPARE(table->columnDescription(1), QStringLiteral("In the group"));
    QCOMPARE(table->columnDescription(2), QStringLiteral("Product"));
    const auto member = [&](int row) { return bool((product(row).groupMask >> 1) & 1); };
    for (int row : {0, 3}) {
        QAccessibleInterface* tick = table->cellAt(row, 1);
        const QString where = member(row) ? QStringLiteral("in the group") : QStringLiteral("not in the group");
        QCOMPARE(tick->text(QAccessible::Name), grid->item(row, 2)->text() + QStringLiteral(": ") + where);
        QVERIFY(tick->state().checkable && tick->state().focusable);
        QCOMPARE(bool(tick->state().checked), member(row));
        QCOMPARE(table->cellAt(row, 2)->text(QAccessible::Description), where);
    }
    // Moving through the rows by keyboard: the screen reader's focus is the tick of the row.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(accessible(grid)->focusChild(), table->cellAt(grid->currentRow(), 1));
}

// A page out of view is hidden from a screen reader with all it holds, though Qt keeps the lanes
// page shown behind the others: nothing of it is reached from the window, and only the control
// with the keyboard (and its cell) reads as focused.
void AccessibilityTest::aPageOutOfViewIsHiddenFromTheScreenReader() {
    frmMain& w = window();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    QTest::keyClick(control<QTableWidget>(&w, "dgvMenuGroupProducts"), Qt::Key_Down);
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    QVERIFY(w.pageInView() == frmMain::Page::Products);
    auto* groups = control<QWidget>(&w, "pnlMenuGroups");
    auto* lanes = control<QWidget>(&w, "pnllanes");
    for (QWidget* away : {groups, lanes}) {
        QVERIFY(accessible(away)->state().invisible);
        QCOMPARE(accessible(away)->childCount(), 0);
    }
    QList<QAccessibleInterface*> reached;
    walk(accessible(&w), reached);
    int focused = 0;
    for (QAccessibleInterface* face : reached) {
        QWidget* widget = qobject_cast<QWidget*>(face->object());
        for (QWidget* away : {groups, lanes})
            QVERIFY2(!widget || widget == away || !away->isAncestorOf(widget),
                     qPrintable(widget ? widget->objectName() : QString()));
        // The control with the keyboard, and in a list the cell it is on.
        if (face->state().focused) {
            ++focused;
            QAccessibleInterface* holder = face;
            while (holder && holder->object() != QApplication::focusWidget()) holder = holder->parent();
            QVERIFY2(holder, qPrintable(face->text(QAccessible::Name)));
        }
    }
    QVERIFY(reached.contains(accessible(control<QWidget>(&w, "txtCookTemp"))));
    QVERIFY(focused >= 1);
}

REGISTER_UI_TEST(AccessibilityTest);
#include "AccessibilityTest.moc"
