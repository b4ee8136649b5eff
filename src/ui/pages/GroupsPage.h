// The groups page: user groups, their names in each language, the ON group and the members.
//
// The group shown is the selection's: this page shows it whenever it is shown (by this page or
// the lanes page), and the lanes page's lane lists follow it the same way.
#pragma once

#include "ui/pages/PageLayout.h"

class CustomTextBox;
class LinkLabel;
class ListGrid;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class MenuDocument;
class MenuSelection;
class QTableWidget;

class GroupsPage : public LaidOutPage {
    Q_OBJECT
public:
    GroupsPage(MenuDocument& document, MenuSelection& selection, QWidget* parent);

    // ---- operations of the page ----
    void setGroupsView();
    void loadGroupAndProductNames();
    // Shows the selected group (MenuSelection::showGroup): here, and on the lanes page's lists.
    void loadSelectedGroup();
    void groupProductClicked(int index);
    void addNewGroup();
    void deleteSelectedGroup();
    void setGroupOnOff(bool isEnabled);
    bool saveGroupName();

    // ---- what the frame asks of the page ----
    // The 40 rows of the group products grid.
    void fillProductRows();
    // The name box has the keyboard: a name is being typed (and the Delete key is the box's).
    bool nameBoxHasFocus() const;
    // Selects row `row` of the group list; its handler shows that group when it differs.
    void selectGroup(int row);

signals:
    void laneProductsLinkClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void wireEvents();
    void dgvMenuGroups_SelectionChanged();
    void dgvMenuGroupProducts_SelectionChanged();
    void dgvMenuGroupProducts_CellMouseClick(int row, Qt::MouseButton button);
    void showMembership(int product, bool member);
    void cbGroupLanguage_SelectedIndexChanged();
    void rbGroupEnabled_CheckedChanged();
    void txtGroupName_Leave();
    bool txtGroupName_KeyDown(QKeyEvent* event);
    bool txtGroupName_KeyPress(QChar c);
    bool groupNamePasteFits(const QString& text);
    // The group shown, as far as this page shows it: its name, ON state and members.
    void showSelectedGroup();
    void drawGroupRowsBold();
    void setGroupControlsEnabled(bool enabled);

    MenuDocument& document_;
    MenuSelection& selection_;

    QLabel* lblGroupSetup = nullptr;
    QLabel* lblInputLanguage = nullptr;
    QComboBox* cbGroupLanguage = nullptr;
    QLabel* lblGroups = nullptr;
    QTableWidget* dgvMenuGroups = nullptr;
    QPushButton* btnAddGroup = nullptr;
    QPushButton* btnDeleteGroup = nullptr;
    QLabel* lblGroupName = nullptr;
    CustomTextBox* txtGroupName = nullptr;
    QFrame* pnlGroupEnable = nullptr;
    QRadioButton* rbGroupEnabled = nullptr;
    QRadioButton* rbGroupDisabled = nullptr;
    QLabel* lblGroupProducts = nullptr;
    ListGrid* dgvMenuGroupProducts = nullptr;
    LinkLabel* linkLabel1 = nullptr;
};
