// The lanes page: which product each of the 12 lanes offers, per group and for all recipes.
//
// The groups page fills this page's lane-group list and asks it to rebuild the lane lists for the
// group it shows; this page asks the groups page to load the entry chosen here (see GroupsPage.h).
#pragma once

#include <array>

#include "data/MenuRecords.h"
#include "ui/PageLayout.h"

class GroupsPage;
class LinkLabel;
class QComboBox;
class QLabel;
struct MenuState;

class LanesPage : public LaidOutPage {
    Q_OBJECT
public:
    LanesPage(MenuState& state, QWidget* parent);
    void setGroupsPage(GroupsPage* groups) { groups_ = groups; }

    // ---- operations of the page ----
    void lanesclear();
    void loadSelectionFeilds();
    void SaveData(int lanegroupIndex, int laneProductIndex, int laneIndex);

    // ---- what the groups page and the frame ask of it ----
    // The lane-group list gets `entries`, with no selection and without running its handler.
    void setLaneGroupEntries(const QStringList& entries);
    // Whether the lane-group list's selected entry is the all-recipes entry (position groupCount).
    bool allRecipesEntrySelected() const;
    // Selects the all-recipes entry; its handler shows it.
    void selectAllRecipesEntry();
    // Selects `language` in the page's language list; its handler switches when it differs.
    void selectLanguage(int language);
    // The same for a page built after the selection was made: the input language is already that.
    void presetLanguage(int language);
    // Every lane list gets the candidates of the entry in view, and no selection.
    void rebuildLaneLists();

signals:
    void menuProductsLinkClicked();
    // loadSelectionFeilds shows the page before it selects the stored lanes.
    void showRequested();

protected:

private:
    void buildControls();
    void wireEvents();
    void lanegroup_SelectedIndexChanged();
    void languageselection_SelectedIndexChanged();
    void laneSelectedIndexChanged(int lane);

    MenuState& state_;
    GroupsPage* groups_ = nullptr;

    QLabel* lanegrouplabel = nullptr;
    QComboBox* lanegroup = nullptr;
    QLabel* languageselectionlabel = nullptr;
    QComboBox* languageselection = nullptr;
    std::array<QComboBox*, kLaneCount> laneLists{};  // lane1 ... lane12
    LinkLabel* lblMenuProducts = nullptr;
};
