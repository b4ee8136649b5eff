// The groups page: user groups, their names in each language, the ON group and the members.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextCursor>

#include "convert/Utf8Fields.h"
#include "data/GroupRules.h"
#include "data/MenuRules.h"
#include "data/ProductRules.h"
#include "ui/CustomTextBox.h"
#include "ui/Prompts.h"
#include "ui/Text.h"
#include "ui/frmMain.h"

namespace {

// Slots count from 1 for user groups: callers pass the group index plus one, so the group at index
// 0 has its name in slot 1. Passing the bare index would show the name of the slot before.
QString groupName(const ProductGroups_Tag& groups, int language, int slot) {
    return fromU16(Utility_readNameField(groups.groupName[language][slot]));
}

// A grid cell shows one line: a line break in a name shows as a space.
QString oneLine(const QString& name) { return fromU16(listCellText(toU16(name))); }

QString productName(const ProductLibrary& library, int language, int product) {
    return oneLine(fromU16(Utility_readNameField(library.products[product].name[language])));
}

// Items are made on first use, so callers can write to a cell without checking that it exists. The
// row itself must already be there, so setRowCount comes before this. Column 1 is centred in both
// grids: the check mark of a product and the name of a group.
QTableWidgetItem* cell(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem();
        if (column == 1) item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, column, item);
    }
    return item;
}

// Fills a drop-down list without running its change handler and leaves it with no selection:
// Qt's combo box would select the first item it gets.
void fillWithoutSelection(QComboBox* combo, const QStringList& items) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

}  // namespace

void frmMain::setGroupControlsEnabled(bool enabled) {
    lblGroupName->setEnabled(enabled);
    txtGroupName->setEnabled(enabled);
    pnlGroupEnable->setEnabled(enabled);
}

// Rebuilds the page from the record and goes back to the first group. deleteSelectedGroup also
// comes here once no group is left.
void frmMain::setGroupsView() {
    // The index set here is already the input language, so cbGroupLanguage_SelectedIndexChanged
    // returns at once and neither saves a name nor loads anything.
    cbGroupLanguage->setCurrentIndex(state_.currentInputLanguage);
    for (int i = 0; i < kProductCount; ++i) {
        for (int column = 0; column < 3; ++column) cell(dgvMenuGroupProducts, i, column)->setBackground(QBrush());
        cell(dgvMenuGroupProducts, i, 0)->setText(QString::number(i + 1));
        cell(dgvMenuGroupProducts, i, 1)->setData(Qt::CheckStateRole, Qt::Unchecked);
        cell(dgvMenuGroupProducts, i, 2)->setText(productName(library(), state_.currentInputLanguage, i));
    }
    // This changes the record itself, not just the view: a count of 7 stays, a count of 8 becomes
    // 0.
    if (groups().groupCount >= 8) groups().groupCount = 0;  // a record that cannot hold them
    const int count = groups().groupCount;

    // Going through zero rows drops the old items, so no text or font of an earlier list is left
    // in the rows filled below.
    dgvMenuGroups->setRowCount(0);
    dgvMenuGroups->setRowCount(count);
    QStringList entries;
    for (int g = 0; g < count; ++g) {
        const QString name = groupName(groups(), state_.currentInputLanguage, g + 1);
        cell(dgvMenuGroups, g, 0)->setText(QString::number(g + 1));
        cell(dgvMenuGroups, g, 1)->setText(oneLine(name));
        for (int column = 0; column < 2; ++column) {
            QFont font = dgvMenuGroups->font();
            font.setBold(false);
            cell(dgvMenuGroups, g, column)->setFont(font);
        }
        entries << name;
    }
    // The all-recipes entry comes last and is known by its position, never by its text.
    entries << QStringLiteral("ALL RECIPE");
    // The list must stand at no selection before loadSelectedGroup runs below. An index equal to
    // the group count would be taken there for the all-recipes entry, and the group would not be
    // loaded.
    fillWithoutSelection(lanegroup, entries);

    // Set before selectRow, so that dgvMenuGroups_SelectionChanged finds the row already current
    // and does not load the group a second time.
    state_.currentGroup = 0;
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

// Puts the names into the rows already there, in the current input language. Check marks, the name
// box and the bold rows are left alone; loadSelectedGroup sees to those.
void frmMain::loadGroupAndProductNames() {
    const int count = userGroupCount(groups());
    QStringList entries;
    // Bounded by the record and by the grid, because cell needs an existing row.
    for (int g = 0; g < count && g < dgvMenuGroups->rowCount(); ++g) {
        const QString name = groupName(groups(), state_.currentInputLanguage, g + 1);
        cell(dgvMenuGroups, g, 1)->setText(oneLine(name));
        entries << name;
    }
    fillWithoutSelection(lanegroup, entries);
    for (int i = 0; i < kProductCount; ++i)
        cell(dgvMenuGroupProducts, i, 2)->setText(productName(library(), state_.currentInputLanguage, i));
}

// Shows the group in state_.currentGroup, which must be set before the call. Checking a radio
// button here can lead to setGroupOnOff, which writes to whichever group is current.
void frmMain::loadSelectedGroup() {
    const int count = userGroupCount(groups());
    // With three user groups, entries 0 to 2 are the groups and 3 is all recipes. That entry has
    // no name box, ON state or members to fill, so only the lane lists are rebuilt.
    if (lanegroup->currentIndex() >= 0 && lanegroup->currentIndex() == count) {
        rebuildLaneLists();  // the all-recipes entry of the lanes page
        return;
    }
    // A row that no longer exists (the last group was deleted) shows nothing.
    if (state_.currentGroup < 0 || state_.currentGroup >= count) {
        lanesclear();
        return;
    }
    const int slot = state_.currentGroup + 1;
    // The length limit depends on the input language, so it is set again with each load, before
    // the text goes in.
    txtGroupName->setMaxLength(groupNameMaxLength(static_cast<std::uint8_t>(state_.currentInputLanguage)));
    const QString name = groupName(groups(), state_.currentInputLanguage, slot);
    txtGroupName->setBoxText(name);
    (groups().groupOn[slot] == 1 ? rbGroupEnabled : rbGroupDisabled)->setChecked(true);
    if (state_.currentGroup < dgvMenuGroups->rowCount()) cell(dgvMenuGroups, state_.currentGroup, 1)->setText(oneLine(name));
    drawGroupRowsBold();
    for (int i = 0; i < kProductCount; ++i)
        cell(dgvMenuGroupProducts, i, 1)
            ->setData(Qt::CheckStateRole, isGroupMember(library().products[i], state_.currentGroup) ? Qt::Checked : Qt::Unchecked);
    rebuildLaneLists();
}

// Goes over all rows rather than the current one, so the bold type follows the record whichever
// groups a switch has changed. Row 0 reads slot 1, and the second bound keeps k + 1 inside
// groupOn.
void frmMain::drawGroupRowsBold() {
    for (int k = 0; k < dgvMenuGroups->rowCount() && k + 1 < kGroupSlotCount; ++k) {
        QFont font = dgvMenuGroups->font();
        font.setBold(groups().groupOn[k + 1] == 1);
        for (int column = 0; column < 2; ++column) cell(dgvMenuGroups, k, column)->setFont(font);
    }
}

// The record is changed first and the mark is then read back from it, never flipped on its own.
// When the toggle is refused, the cell keeps its mark.
void frmMain::groupProductClicked(int index) {
    if (toggleGroupMember(library(), groups(), state_.currentGroup, index))
        cell(dgvMenuGroupProducts, index, 1)
            ->setData(Qt::CheckStateRole,
                      isGroupMember(library().products[index], state_.currentGroup) ? Qt::Checked : Qt::Unchecked);
}

void frmMain::addNewGroup() {
    // The leading colons are needed: the member of the same name hides the free function that
    // changes the record.
    const GroupOutcome outcome = ::addNewGroup(groups());
    if (!outcome.ok) {
        Prompts::current().plain(this, fromUtf8(outcome.message));
    } else {
        // The new group is the last one. When it is the third, groupCount is 3, currentGroup
        // becomes 2, the row shows 3 and the name is in slot 3.
        state_.currentGroup = groups().groupCount - 1;
        const int row = dgvMenuGroups->rowCount();
        dgvMenuGroups->setRowCount(row + 1);
        cell(dgvMenuGroups, row, 0)->setText(QString::number(state_.currentGroup + 1));
        cell(dgvMenuGroups, row, 1)->setText(QString());
        dgvMenuGroups->selectRow(row);
        loadSelectedGroup();
    }
    setGroupControlsEnabled(true);
    txtGroupName->setFocus(Qt::OtherFocusReason);
}

void frmMain::deleteSelectedGroup() {
    if (selectedRow(dgvMenuGroups) < 0) return;
    const Prompts::Answer answer = Prompts::current().message(this, QStringLiteral("Delete selected group?"),
                                                              QStringLiteral("Delete..."), Prompts::Buttons::YesNo,
                                                              Prompts::Icon::None);
    if (answer != Prompts::Answer::Yes) return;
    deleteGroup(library(), groups(), state_.currentGroup);
    // The count after the deletion; the row is still in the grid until it is removed below.
    const int n = groups().groupCount;
    {
        // Removing the selected row would select another one; the selection is set below.
        const QSignalBlocker blocker(dgvMenuGroups);
        dgvMenuGroups->removeRow(state_.currentGroup);
    }
    // Deleting the last of three leaves currentGroup at 2 and n at 2, so it moves to 1. Deleting
    // the first leaves it at 0, which is now the former second group. With none left,
    // setGroupsView resets the page and the block below is skipped.
    if (state_.currentGroup >= n) {
        if (n > 0) state_.currentGroup = n - 1;
        else setGroupsView();
    }
    if (n > 0) {
        for (int g = 0; g < n; ++g) cell(dgvMenuGroups, g, 0)->setText(QString::number(g + 1));
        // The row is already the current group, so the selection handler loads nothing; the
        // explicit load that follows does it.
        dgvMenuGroups->selectRow(state_.currentGroup);
        loadSelectedGroup();
    }
}

// Without user groups there is no slot to write. setGroupsView checks the disabled button in just
// that state.
void frmMain::setGroupOnOff(bool isEnabled) {
    if (userGroupCount(groups()) == 0) return;
    ::setGroupOnOff(groups(), state_.currentGroup, isEnabled);
    drawGroupRowsBold();
}

// False means nothing was stored: either no group is current, or the name was refused and the box
// shows the stored name again.
bool frmMain::saveGroupName() {
    if (state_.currentGroup < 0 || state_.currentGroup >= userGroupCount(groups())) return false;
    const auto language = static_cast<std::uint8_t>(state_.currentInputLanguage);
    const GroupOutcome outcome = ::saveGroupName(groups(), state_.currentGroup, language, toU16(txtGroupName->szGetText()));
    if (!outcome.ok) {
        Prompts::current().plain(this, fromUtf8(outcome.message));
        txtGroupName->setBoxText(groupName(groups(), state_.currentInputLanguage, state_.currentGroup + 1));
        return false;
    }
    // The cell is filled from the record, not from the box, so the list shows the name as it was
    // stored.
    if (state_.currentGroup < dgvMenuGroups->rowCount())
        cell(dgvMenuGroups, state_.currentGroup, 1)->setText(oneLine(groupName(groups(), state_.currentInputLanguage, state_.currentGroup + 1)));
    return true;
}

bool frmMain::isAnyGroupNameEmpty() {
    std::string message;
    if (!::isAnyGroupNameEmpty(groups(), static_cast<std::uint8_t>(state_.currentInputLanguage), &message)) return false;
    Prompts::current().warning(this, fromUtf8(message), QStringLiteral("Warning..."));
    return true;
}

// Reacts only to a row other than the current group. Code that sets currentGroup first can
// therefore select its row without a second load, and an empty selection is ignored.
void frmMain::dgvMenuGroups_SelectionChanged() {
    const int row = selectedRow(dgvMenuGroups);
    if (row >= 0 && row != state_.currentGroup) {
        state_.currentGroup = row;
        loadSelectedGroup();
    }
}

// Clearing can bring this handler back; the selection is then empty and it stops there.
void frmMain::dgvMenuGroupProducts_SelectionChanged() {
    if (!dgvMenuGroupProducts->selectedItems().isEmpty()) dgvMenuGroupProducts->clearSelection();
}

void frmMain::dgvMenuGroupProducts_CellMouseClick(int row, Qt::MouseButton button) {
    if (button == Qt::LeftButton) groupProductClicked(row);
}

void frmMain::cbGroupLanguage_SelectedIndexChanged() {
    const int language = cbGroupLanguage->currentIndex();
    if (language < 0 || language == state_.currentInputLanguage) return;
    // A name being typed belongs to the language it was typed in.
    if (txtGroupName->hasFocus()) saveGroupName();
    // Changed only after the save above, because saveGroupName files the text under the current
    // input language.
    state_.currentInputLanguage = language;
    loadGroupAndProductNames();
    if (dgvMenuGroups->rowCount() > 0) loadSelectedGroup();
}

// Reads the button's state, so one handler serves both switching on and switching off.
void frmMain::rbGroupEnabled_CheckedChanged() { setGroupOnOff(rbGroupEnabled->isChecked()); }

// The result is not used: a refused name does not keep the focus in the box.
void frmMain::txtGroupName_Leave() { saveGroupName(); }

// The name as it would be if `inserted` replaced the selection.
static QString withInsertion(const CustomTextBox* box, const QString& inserted) {
    const QTextCursor cursor = box->textCursor();
    QString text = box->toPlainText();
    // With "urg" selected in "Burger", start is 1 and end is 4, so inserting "x" gives "Bxer".
    // Without a selection the length is 0 and the text goes in at the cursor.
    text.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), inserted);
    return text;
}

// True stops the key, false lets the box have it. Backspace passes first, since it can only
// shorten the name.
bool frmMain::txtGroupName_KeyPress(QChar c) {
    if (c == QLatin1Char('\b')) return false;
    if (c == QLatin1Char('\r')) {
        dgvMenuGroups->setFocus(Qt::OtherFocusReason);  // the name is stored as the box is left
        return true;
    }
    const auto language = static_cast<std::uint8_t>(state_.currentInputLanguage);
    if (!groupNameAcceptsChar(c.unicode(), language)) return true;
    // A character that would take the name past its 27 bytes is stopped like one the display
    // cannot show.
    return !groupNameFits(toU16(withInsertion(txtGroupName, QString(c))));
}

bool frmMain::groupNamePasteFits(const QString& text) {
    // The whole clipboard text is checked, so a character that is not accepted in a later line
    // refuses the paste too.
    if (!groupNameAcceptsPaste(toU16(text), static_cast<std::uint8_t>(state_.currentInputLanguage))) return false;
    // What the box would take of it: the first line, within the character limit.
    const QTextCursor cursor = txtGroupName->textCursor();
    // Selected text gives its room back: with a limit of 20, 18 characters and 3 of them selected,
    // the room is 20 - (18 - 3) = 5.
    const int room = txtGroupName->maxLength() -
                     (static_cast<int>(txtGroupName->toPlainText().size()) - (cursor.selectionEnd() - cursor.selectionStart()));
    QString line = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    line.truncate(std::max(0, room));
    // The character limit and the byte limit are separate: a line cut to the room can still be too
    // long in bytes.
    return groupNameFits(toU16(withInsertion(txtGroupName, line)));
}

// True means the key was dealt with here. Keys without Ctrl, and Ctrl with other letters, are left
// to the caller.
bool frmMain::txtGroupName_KeyDown(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    switch (event->key()) {
        case Qt::Key_A: txtGroupName->selectAll(); return true;
        case Qt::Key_C: txtGroupName->copy(); return true;
        case Qt::Key_X: txtGroupName->cut(); return true;
        case Qt::Key_Z: txtGroupName->undo(); return true;
        case Qt::Key_V: txtGroupName->pasteText(QApplication::clipboard()->text()); return true;
        default: return false;
    }
}
