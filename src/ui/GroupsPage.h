// The groups page: user groups, their names in each language, the ON group and the members.
//
// Group editing has two halves: this page and the lanes page, whose lane-group list lists the
// groups and whose lane lists follow the group shown here. The two call each other's public
// operations; they are wired together by the frame.
#pragma once


#include "ui/PageLayout.h"

class CustomTextBox;
class LanesPage;
class LinkLabel;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct MenuState;

class GroupsPage : public LaidOutPage {
    Q_OBJECT
public:
    GroupsPage(MenuState& state, LanesPage& lanes, QWidget* parent);

    // ---- operations of the page ----
    void setGroupsView();
    void loadGroupAndProductNames();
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
    void cbGroupLanguage_SelectedIndexChanged();
    void rbGroupEnabled_CheckedChanged();
    void txtGroupName_Leave();
    bool txtGroupName_KeyDown(QKeyEvent* event);
    bool txtGroupName_KeyPress(QChar c);
    bool groupNamePasteFits(const QString& text);
    void drawGroupRowsBold();
    void setGroupControlsEnabled(bool enabled);

    MenuState& state_;
    LanesPage& lanes_;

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
    QTableWidget* dgvMenuGroupProducts = nullptr;
    LinkLabel* linkLabel1 = nullptr;
};
