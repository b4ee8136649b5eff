#include "ui/pages/GroupsPage.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>

#include "convert/Utf8Fields.h"
#include "data/GroupRules.h"
#include "data/MenuRules.h"
#include "data/ProductRules.h"
#include "ui/app/Prompts.h"
#include "ui/document/MenuDocument.h"
#include "ui/document/TextConversion.h"
#include "ui/pages/PageControls.h"
#include "ui/style/Fonts.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/ElidingLabel.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ListGrid.h"

using namespace PageControls;

namespace {

QString groupName(const ProductGroups_Tag& groups, int language, int slot) {
    return fromU16(Utility_readNameField(groups.groupName[language][slot]));
}

// A grid cell shows one line: a line break in a name shows as a space.
QString oneLine(const QString& name) { return fromU16(listCellText(toU16(name))); }

QString productName(const ProductLibrary& library, int language, int product) {
    return oneLine(fromU16(Utility_readNameField(library.products[product].name[language])));
}

QTableWidgetItem* cell(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem();
        if (column == 1) item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, column, item);
    }
    return item;
}

}  // namespace

GroupsPage::GroupsPage(MenuDocument& document, MenuSelection& selection, QWidget* parent)
    : LaidOutPage("pnlMenuGroups", parent), document_(document), selection_(selection) {
    buildControls();
    wireEvents();
}

void GroupsPage::buildControls() {
    PageLayout& l = layout_;
    lblGroupSetup = sectionHeader(l, this, "lblGroupSetup", QStringLiteral("GROUP SET UP"), {12, 24, 564, 23});
    lblInputLanguage = captionLabel(l, this, "lblInputLanguage", QStringLiteral("Input Language"), {12, 52, 155, 23});
    cbGroupLanguage = dropDown(l, this, "cbGroupLanguage", {173, 51, 115, 24});
    cbGroupLanguage->setAccessibleName(QStringLiteral("Input language"));
    cbGroupLanguage->addItems(languageItems());
    cbGroupLanguage->setCurrentIndex(-1);
    lblGroups = sectionHeader(l, this, "lblGroups", QStringLiteral("MENU GROUPS"), {12, 78, 276, 23});

    dgvMenuGroups = listGrid(l, this, "dgvMenuGroups", {12, 104, 275, 143}, {40, 233});
    dgvMenuGroups->setCursor(Qt::ArrowCursor);
    dgvMenuGroups->setAccessibleName(QStringLiteral("Menu groups"));
    dgvMenuGroups->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Group")});

    btnAddGroup = button(l, this, "btnAddGroup", QStringLiteral("Add Group"), 45, 253);
    btnDeleteGroup = button(l, this, "btnDeleteGroup", QStringLiteral("Delete Group"), 152, 253);
    lblGroupName = captionLabel(l, this, "lblGroupName", QStringLiteral("Group Name"), {12, 284, 106, 23});
    txtGroupName = l.place(new CustomTextBox(false, this), {124, 284, 163, 22});
    txtGroupName->setObjectName(QStringLiteral("txtGroupName"));
    txtGroupName->setFont(Fonts::arial(9.75, true));
    txtGroupName->setMaxLength(9);
    txtGroupName->setAccessibleName(QStringLiteral("Group name"));
    pnlGroupEnable = radioPair(l, this, "pnlGroupEnable", {12, 311, 275, 23}, rbGroupEnabled, "rbGroupEnabled",
                               QString::fromLatin1(groupOnText(true)), rbGroupDisabled, "rbGroupDisabled",
                               QString::fromLatin1(groupOnText(false)), 151);
    rbGroupDisabled->setChecked(true);

    lblGroupProducts = sectionHeader(l, this, "lblGroupProducts", QStringLiteral("GROUP PRODUCTS"), {302, 51, 275, 23});
    // The tick column is wide enough to show the tick: at 5 pixels the box would be cut away.
    dgvMenuGroupProducts =
        listGrid(l, this, "dgvMenuGroupProducts", {301, 78, 275, 403}, {30, 22, 205}, PageLayout::Anchor::TopAndBottom);
    // The keyboard's place is the tick of a row: its mark goes round the whole row.
    dgvMenuGroupProducts->setMarksTheRow(true);
    dgvMenuGroupProducts->setAccessibleName(QStringLiteral("Group products"));
    // Hidden, but a screen reader names the columns by them.
    dgvMenuGroupProducts->setHorizontalHeaderLabels(
        {QStringLiteral("Number"), QStringLiteral("In the group"), QStringLiteral("Product")});

    linkLabel1 = pageLink(l, this, "linkLabel1", QStringLiteral("Lane Products"), {100, 400});
}

void GroupsPage::wireEvents() {
    connect(&selection_, &MenuSelection::groupShown, this, &GroupsPage::showSelectedGroup);
    connect(linkLabel1, &LinkLabel::linkClicked, this, &GroupsPage::laneProductsLinkClicked);
    connect(dgvMenuGroups, &QTableWidget::itemSelectionChanged, this, &GroupsPage::dgvMenuGroups_SelectionChanged);
    connect(dgvMenuGroupProducts, &QTableWidget::itemSelectionChanged, this,
            &GroupsPage::dgvMenuGroupProducts_SelectionChanged);
    dgvMenuGroupProducts->viewport()->installEventFilter(this);
    dgvMenuGroupProducts->installEventFilter(this);
    // The keyboard's place in the grid is the tick of a row: Space there toggles it.
    connect(dgvMenuGroupProducts, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column != 1) dgvMenuGroupProducts->setCurrentCell(row, 1, QItemSelectionModel::NoUpdate);
    });
    connect(btnAddGroup, &QPushButton::clicked, this, [this] { addNewGroup(); });
    connect(btnDeleteGroup, &QPushButton::clicked, this, [this] { deleteSelectedGroup(); });
    connect(cbGroupLanguage, &QComboBox::currentIndexChanged, this, &GroupsPage::cbGroupLanguage_SelectedIndexChanged);
    connect(rbGroupEnabled, &QRadioButton::toggled, this, &GroupsPage::rbGroupEnabled_CheckedChanged);
    connect(txtGroupName, &CustomTextBox::leave, this, &GroupsPage::txtGroupName_Leave);
    txtGroupName->keyDown = [this](QKeyEvent* e) { return txtGroupName_KeyDown(e); };
    txtGroupName->keyPress = [this](QChar c) { return txtGroupName_KeyPress(c); };
    txtGroupName->acceptsPaste = [this](const QString& text) { return groupNamePasteFits(text); };
}

bool GroupsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dgvMenuGroupProducts->viewport()) {
        // The click takes the focus (a group name being typed is stored) and toggles the
        // membership; this grid never shows a selected row.
        if (event->type() == QEvent::MouseButtonPress) {
            dgvMenuGroupProducts->setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int row = dgvMenuGroupProducts->rowAt(mouse->position().toPoint().y());
            if (row >= 0) dgvMenuGroupProducts_CellMouseClick(row, mouse->button());
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) return true;
    }
    if (watched == dgvMenuGroupProducts && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && key->modifiers() == Qt::NoModifier) {
            const int row = dgvMenuGroupProducts->currentRow();
            if (row >= 0) groupProductClicked(row);
            return true;
        }
    }
    return LaidOutPage::eventFilter(watched, event);
}

void GroupsPage::fillProductRows() {
    dgvMenuGroupProducts->clearContents();
    dgvMenuGroupProducts->setRowCount(kProductCount);
    for (int i = 0; i < kProductCount; ++i) {
        dgvMenuGroupProducts->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        auto* tick = new QTableWidgetItem();
        // Checkable and focusable to a screen reader; the grid itself takes the clicks and Space
        // (and Select), which would otherwise tick the cell without the product joining the group.
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setData(Qt::CheckStateRole, Qt::Unchecked);
        dgvMenuGroupProducts->setItem(i, 1, tick);
        auto* name = new QTableWidgetItem();
        name->setTextAlignment(Qt::AlignCenter);
        dgvMenuGroupProducts->setItem(i, 2, name);
    }
}

bool GroupsPage::nameBoxHasFocus() const { return txtGroupName->hasFocus(); }

void GroupsPage::setGroupControlsEnabled(bool enabled) {
    lblGroupName->setEnabled(enabled);
    txtGroupName->setEnabled(enabled);
    pnlGroupEnable->setEnabled(enabled);
}

void GroupsPage::selectGroup(int row) { dgvMenuGroups->selectRow(row); }

void GroupsPage::setGroupsView() {
    const int language = selection_.currentInputLanguage();
    cbGroupLanguage->setCurrentIndex(language);
    for (int i = 0; i < kProductCount; ++i) {
        for (int column = 0; column < 3; ++column) cell(dgvMenuGroupProducts, i, column)->setBackground(QBrush());
        cell(dgvMenuGroupProducts, i, 0)->setText(QString::number(i + 1));
        cell(dgvMenuGroupProducts, i, 2)->setText(productName(document_.library(), language, i));
        showMembership(i, false);
    }
    // A count the record cannot hold is dropped for good.
    document_.repairGroupCount();
    const int count = document_.groups().groupCount;

    dgvMenuGroups->setRowCount(0);
    dgvMenuGroups->setRowCount(count);
    for (int g = 0; g < count; ++g) {
        cell(dgvMenuGroups, g, 0)->setText(QString::number(g + 1));
        cell(dgvMenuGroups, g, 1)->setText(oneLine(groupName(document_.groups(), language, g + 1)));
        for (int column = 0; column < 2; ++column) {
            QFont font = dgvMenuGroups->font();
            font.setBold(false);
            cell(dgvMenuGroups, g, column)->setFont(font);
        }
    }

    selection_.setCurrentGroup(0);
    if (count > 0) {
        dgvMenuGroups->selectRow(0);
        loadSelectedGroup();
        setGroupControlsEnabled(true);
    } else {
        setGroupControlsEnabled(false);
        rbGroupDisabled->setChecked(true);
        txtGroupName->setBoxText(QString());
    }
}

void GroupsPage::loadGroupAndProductNames() {
    const int language = selection_.currentInputLanguage();
    const int count = userGroupCount(document_.groups());
    for (int g = 0; g < count && g < dgvMenuGroups->rowCount(); ++g)
        cell(dgvMenuGroups, g, 1)->setText(oneLine(groupName(document_.groups(), language, g + 1)));
    for (int i = 0; i < kProductCount; ++i) {
        cell(dgvMenuGroupProducts, i, 2)->setText(productName(document_.library(), language, i));
        showMembership(i, cell(dgvMenuGroupProducts, i, 1)->checkState() == Qt::Checked);
    }
}

// The group shown is the selection's: showing it here shows it on the lanes page's lane lists too.
void GroupsPage::loadSelectedGroup() { selection_.showGroup(selection_.currentGroup()); }

void GroupsPage::showSelectedGroup() {
    const ProductGroups_Tag& groups = document_.groups();
    const int row = selection_.currentGroup();
    // The lanes page's all-recipes entry, or a row that no longer exists (the last group was
    // deleted), shows nothing here.
    if (row < 0 || row >= userGroupCount(groups)) return;
    const int slot = row + 1;
    const int language = selection_.currentInputLanguage();
    txtGroupName->setMaxLength(groupNameMaxLength(static_cast<std::uint8_t>(language)));
    const QString name = groupName(groups, language, slot);
    txtGroupName->setBoxText(name);
    (groups.groupOn[slot] == 1 ? rbGroupEnabled : rbGroupDisabled)->setChecked(true);
    // The radio's handler may have switched the other groups OFF: what follows reads the record
    // as it is now.
    if (row < dgvMenuGroups->rowCount()) cell(dgvMenuGroups, row, 1)->setText(oneLine(name));
    drawGroupRowsBold();
    for (int i = 0; i < kProductCount; ++i) showMembership(i, isGroupMember(document_.product(i), row));
}

// The tick of the row, and what a screen reader hears on each cell of it: the tick as the product
// and whether it is in the group (moving through the rows says so), the other cells the same in
// their description.
void GroupsPage::showMembership(int product, bool member) {
    const QString where = member ? QStringLiteral("in the group") : QStringLiteral("not in the group");
    QString name = cell(dgvMenuGroupProducts, product, 2)->text();
    if (name.isEmpty()) name = QStringLiteral("Product %1").arg(product + 1);
    QTableWidgetItem* tick = cell(dgvMenuGroupProducts, product, 1);
    tick->setData(Qt::CheckStateRole, member ? Qt::Checked : Qt::Unchecked);
    tick->setData(Qt::AccessibleTextRole, name + QStringLiteral(": ") + where);
    for (int column : {0, 2})
        cell(dgvMenuGroupProducts, product, column)->setData(Qt::AccessibleDescriptionRole, where);
}

void GroupsPage::drawGroupRowsBold() {
    for (int k = 0; k < dgvMenuGroups->rowCount() && k + 1 < kGroupSlotCount; ++k) {
        QFont font = dgvMenuGroups->font();
        font.setBold(document_.groups().groupOn[k + 1] == 1);
        for (int column = 0; column < 2; ++column) cell(dgvMenuGroups, k, column)->setFont(font);
    }
}

void GroupsPage::groupProductClicked(int index) {
    const int row = selection_.currentGroup();
    if (document_.toggleGroupMember(row, index)) showMembership(index, isGroupMember(document_.product(index), row));
}

void GroupsPage::addNewGroup() {
    if (Prompts::current().report(window(), document_.addNewGroup())) {
        selection_.setCurrentGroup(document_.groups().groupCount - 1);
        const int row = dgvMenuGroups->rowCount();
        dgvMenuGroups->setRowCount(row + 1);
        cell(dgvMenuGroups, row, 0)->setText(QString::number(selection_.currentGroup() + 1));
        cell(dgvMenuGroups, row, 1)->setText(QString());
        dgvMenuGroups->selectRow(row);
        loadSelectedGroup();
    }
    setGroupControlsEnabled(true);
    txtGroupName->setFocus(Qt::OtherFocusReason);
}

void GroupsPage::deleteSelectedGroup() {
    if (selectedRow(dgvMenuGroups) < 0) return;
    const Prompts::Answer answer =
        Prompts::current().message(window(), QStringLiteral("Delete selected group?"), QStringLiteral("Delete..."),
                                   Prompts::Buttons::YesNo, Prompts::Icon::None);
    if (answer != Prompts::Answer::Yes) return;
    document_.deleteGroup(selection_.currentGroup());
    const int n = document_.groups().groupCount;
    {
        // Removing the selected row would select another one; the selection is set below.
        const QSignalBlocker blocker(dgvMenuGroups);
        dgvMenuGroups->removeRow(selection_.currentGroup());
    }
    if (selection_.currentGroup() >= n) {
        if (n > 0) selection_.setCurrentGroup(n - 1);
        else setGroupsView();
    }
    if (n > 0) {
        for (int g = 0; g < n; ++g) cell(dgvMenuGroups, g, 0)->setText(QString::number(g + 1));
        dgvMenuGroups->selectRow(selection_.currentGroup());
        loadSelectedGroup();
    }
}

void GroupsPage::setGroupOnOff(bool isEnabled) {
    if (userGroupCount(document_.groups()) == 0) return;
    document_.setGroupOnOff(selection_.currentGroup(), isEnabled);
    drawGroupRowsBold();
}

bool GroupsPage::saveGroupName() {
    const int row = selection_.currentGroup();
    if (row < 0 || row >= userGroupCount(document_.groups())) return false;
    const int language = selection_.currentInputLanguage();
    const Outcome outcome = document_.saveGroupName(row, language, toU16(txtGroupName->szGetText()));
    if (!Prompts::current().report(window(), outcome)) {
        txtGroupName->setBoxText(groupName(document_.groups(), language, row + 1));
        return false;
    }
    if (row < dgvMenuGroups->rowCount())
        cell(dgvMenuGroups, row, 1)->setText(oneLine(groupName(document_.groups(), language, row + 1)));
    return true;
}

void GroupsPage::dgvMenuGroups_SelectionChanged() {
    const int row = selectedRow(dgvMenuGroups);
    if (row >= 0 && row != selection_.currentGroup()) {
        selection_.setCurrentGroup(row);
        loadSelectedGroup();
    }
}

void GroupsPage::dgvMenuGroupProducts_SelectionChanged() {
    if (!dgvMenuGroupProducts->selectedItems().isEmpty()) dgvMenuGroupProducts->clearSelection();
}

void GroupsPage::dgvMenuGroupProducts_CellMouseClick(int row, Qt::MouseButton button) {
    if (button == Qt::LeftButton) groupProductClicked(row);
}

void GroupsPage::cbGroupLanguage_SelectedIndexChanged() {
    const int language = cbGroupLanguage->currentIndex();
    if (language < 0 || language == selection_.currentInputLanguage()) return;
    // A name being typed belongs to the language it was typed in.
    if (txtGroupName->hasFocus()) saveGroupName();
    selection_.setCurrentInputLanguage(language);
    loadGroupAndProductNames();
    if (dgvMenuGroups->rowCount() > 0) loadSelectedGroup();
}

void GroupsPage::rbGroupEnabled_CheckedChanged() { setGroupOnOff(rbGroupEnabled->isChecked()); }

void GroupsPage::txtGroupName_Leave() { saveGroupName(); }

bool GroupsPage::txtGroupName_KeyPress(QChar c) {
    if (c == QLatin1Char('\b')) return false;
    if (c == QLatin1Char('\r')) {
        dgvMenuGroups->setFocus(Qt::OtherFocusReason);  // the name is stored as the box is left
        return true;
    }
    const auto language = static_cast<std::uint8_t>(selection_.currentInputLanguage());
    if (!groupNameAcceptsChar(c.unicode(), language)) return true;
    // A character that would take the name past its 27 bytes is stopped like one the display
    // cannot show.
    return !groupNameFits(toU16(txtGroupName->textWithInsertion(QString(c))));
}

bool GroupsPage::groupNamePasteFits(const QString& text) {
    if (!groupNameAcceptsPaste(toU16(text), static_cast<std::uint8_t>(selection_.currentInputLanguage()))) return false;
    // What the box would take of it: the first line, within the character limit.
    QString line = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    line.truncate(std::max(0, txtGroupName->roomLeft()));
    return groupNameFits(toU16(txtGroupName->textWithInsertion(line)));
}

bool GroupsPage::txtGroupName_KeyDown(QKeyEvent* event) { return txtGroupName->editingKey(event); }
