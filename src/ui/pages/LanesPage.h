// The lanes page: which product each of the 12 lanes offers, per group and for all recipes.
//
// The lane lists follow the group shown (MenuSelection) while the page is in view, and are loaded
// again whenever the page is entered.
#pragma once

#include <array>

#include "data/MenuRecords.h"
#include "ui/pages/PageLayout.h"

class LinkLabel;
class MenuDocument;
class MenuSelection;
class QComboBox;
class QLabel;

class LanesPage : public LaidOutPage {
    Q_OBJECT
public:
    LanesPage(MenuDocument& document, MenuSelection& selection, QWidget* parent);

    // ---- operations of the page ----
    void lanesclear();
    void loadSelectionFeilds();
    void SaveData(int lanegroupIndex, int laneProductIndex, int laneIndex);

    // ---- what the frame asks of it ----
    // The lane-group list from the menu: one entry per user group in the input language, then the
    // all-recipes entry; no selection, and its handler does not run.
    void loadLaneGroupList();
    // Selects the all-recipes entry; its handler shows it.
    void selectAllRecipesEntry();
    // Selects `language` in the page's language list; its handler switches when it differs.
    void selectLanguage(int language);
    // The same for a page built after the selection was made: the input language is already that.
    void presetLanguage(int language);

signals:
    void menuProductsLinkClicked();
    // loadSelectionFeilds shows the page before it selects the stored lanes.
    void showRequested();

private:
    void buildControls();
    void wireEvents();
    void lanegroup_SelectedIndexChanged();
    void languageselection_SelectedIndexChanged();
    void laneSelectedIndexChanged(int lane);
    // The lane lists for the group shown, while the page is in view: the all-recipes entry's
    // candidates when that entry is selected, else the group's; empty for a group that does not
    // exist.
    void loadLaneLists();
    // Every lane list gets the candidates of the entry in view, and no selection.
    void rebuildLaneLists();
    bool allRecipesEntrySelected() const;

    MenuDocument& document_;
    MenuSelection& selection_;

    QLabel* lanegrouplabel = nullptr;
    QComboBox* lanegroup = nullptr;
    QLabel* languageselectionlabel = nullptr;
    QComboBox* languageselection = nullptr;
    std::array<QComboBox*, kLaneCount> laneLists{};  // lane1 ... lane12
    LinkLabel* lblMenuProducts = nullptr;
};
