// The lanes page: which product each of the 12 lanes offers, per group and for all recipes.
#include <QComboBox>
#include <QSignalBlocker>

#include "convert/Utf8Fields.h"
#include "data/LaneRules.h"
#include "data/MenuRules.h"
#include "data/ProductRules.h"
#include "ui/Text.h"
#include "ui/frmMain.h"

void frmMain::lanesclear() {
    for (QComboBox* lane : laneLists) {
        const QSignalBlocker blocker(lane);
        lane->clear();
    }
}

// The lane lists of the entry in view hold exactly its candidates, in product order, and no
// selection until a stored lane selects one.
void frmMain::rebuildLaneLists() {
    const int count = userGroupCount(groups());
    const bool allRecipes = lanegroup->currentIndex() >= 0 && lanegroup->currentIndex() == count;
    const LaneEntry entry = laneEntryAt(groups(), allRecipes ? count : state_.currentGroup);
    QStringList names;
    for (int product : laneCandidates(library(), entry))
        names << fromU16(listCellText(Utility_readNameField(library().products[product].name[state_.currentInputLanguage])));
    for (QComboBox* lane : laneLists) {
        const QSignalBlocker blocker(lane);
        lane->clear();
        lane->addItems(names);
        lane->setCurrentIndex(-1);
    }
}

void frmMain::loadSelectionFeilds() {
    const int count = groups().groupCount;
    if (state_.SelectLaneGroup > count) state_.SelectLaneGroup = count + 1;
    showPage(Page::Lanes);
    if (lanegroup->currentIndex() < 0) lanesclear();
    languageselection->setCurrentIndex(state_.currentInputLanguage);
    lanegroup->setCurrentIndex(state_.SelectLaneGroup - 1);
    if (state_.SelectLaneGroup == 0) return;

    const LaneEntry entry = laneEntryAt(groups(), state_.SelectLaneGroup - 1);
    const std::vector<int> candidates = laneCandidates(library(), entry);
    for (int k = 1; k <= kLaneCount; ++k) {
        QComboBox* lane = laneLists[k - 1];
        const int position = storedLanePosition(library(), entry, k, candidates);
        if (position >= 0 && position < lane->count()) {
            lane->setCurrentIndex(position);  // its handler stores the same number again
        } else {
            const QSignalBlocker blocker(lane);
            lane->setCurrentIndex(-1);
        }
    }
}

void frmMain::lanegroup_SelectedIndexChanged() {
    const int position = lanegroup->currentIndex();
    if (position >= 0) state_.SelectLaneGroup = position + 1;
    if (state_.currentGroup != position) {
        state_.currentGroup = position;
        loadSelectedGroup();
        loadSelectionFeilds();
    }
    if (position < 0) lanesclear();
    if (state_.currentGroup == 0) {
        loadSelectedGroup();
        loadSelectionFeilds();
    }
}

void frmMain::languageselection_SelectedIndexChanged() {
    const int language = languageselection->currentIndex();
    if (language < 0 || language == state_.currentInputLanguage) return;
    state_.currentInputLanguage = language;
    loadGroupAndProductNames();
    setGroupsView();
    loadSelectedGroup();
    loadSelectionFeilds();
}

void frmMain::laneSelectedIndexChanged(int lane) {
    const int entry = lanegroup->currentIndex();
    const int choice = laneLists[lane - 1]->currentIndex();
    // Only a choice in a list of an entry in view is stored; a list losing its selection is not one.
    if (entry < 0 || choice < 0) return;
    SaveData(entry, choice, lane);
}

void frmMain::SaveData(int lanegroupIndex, int laneProductIndex, int laneIndex) {
    saveLaneChoice(library(), groups(), lanegroupIndex, laneProductIndex, laneIndex);
}

void frmMain::loadAllLanes() { ::loadAllLanes(library(), groups()); }
