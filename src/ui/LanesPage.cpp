#include "ui/LanesPage.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "convert/Utf8Fields.h"
#include "data/LaneRules.h"
#include "data/MenuRules.h"
#include "data/ProductRules.h"
#include "ui/Text.h"
#include "ui/DropDownList.h"
#include "ui/ElidingLabel.h"
#include "ui/LinkLabel.h"
#include "ui/GroupsPage.h"
#include "ui/MenuState.h"

using namespace PageControls;

LanesPage::LanesPage(MenuState& state, QWidget* parent) : LaidOutPage("pnllanes", parent), state_(state) {
    buildControls();
    wireEvents();
}

void LanesPage::buildControls() {
    PageLayout& l = layout_;
    lanegrouplabel = captionLabel(l, this, "lanegrouplabel", QStringLiteral("MENU GROUPS"), {30, 50, 110, 23});
    lanegrouplabel->setAlignment(Qt::AlignCenter);
    lanegroup = dropDown(l, this, "lanegroup", {150, 50, 123, 24});
    QPalette white = lanegroup->palette();
    white.setColor(QPalette::Button, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    lanegroup->setPalette(white);
    languageselectionlabel =
        captionLabel(l, this, "languageselectionlabel", QStringLiteral("Input Language "), {310, 50, 121, 23});
    languageselectionlabel->setAlignment(Qt::AlignCenter);
    languageselection = dropDown(l, this, "languageselection", {440, 50, 120, 24});
    languageselection->addItems(languageItems());
    languageselection->setCurrentIndex(-1);

    const int columns[] = {30, 175, 320, 460};
    const int rows[] = {125, 175, 225};
    for (int k = 0; k < kLaneCount; ++k) {
        const std::string name = "lane" + std::to_string(k + 1);
        auto* lane = static_cast<DropDownList*>(dropDown(l, this, name.c_str(), {columns[k % 4], rows[k / 4], 100, 24}));
        lane->setDropDownLimits(10, 150);
        laneLists[k] = lane;
    }

    lblMenuProducts = pageLink(l, this, "lblMenuProducts", QStringLiteral("Menu Products"), {250, 320}, {275, 23});
}

void LanesPage::wireEvents() {
    connect(lblMenuProducts, &LinkLabel::linkClicked, this, &LanesPage::menuProductsLinkClicked);
    connect(lanegroup, &QComboBox::currentIndexChanged, this, &LanesPage::lanegroup_SelectedIndexChanged);
    connect(languageselection, &QComboBox::currentIndexChanged, this,
            &LanesPage::languageselection_SelectedIndexChanged);
    for (int k = 0; k < kLaneCount; ++k)
        connect(laneLists[k], &QComboBox::currentIndexChanged, this, [this, k] { laneSelectedIndexChanged(k + 1); });
}

void LanesPage::setLaneGroupEntries(const QStringList& entries) {
    // Qt's combo box would select the first item it gets and run the handler.
    const QSignalBlocker blocker(lanegroup);
    lanegroup->clear();
    lanegroup->addItems(entries);
    lanegroup->setCurrentIndex(-1);
}

bool LanesPage::allRecipesEntrySelected() const {
    return lanegroup->currentIndex() >= 0 && lanegroup->currentIndex() == userGroupCount(state_.groups());
}

void LanesPage::selectAllRecipesEntry() { lanegroup->setCurrentIndex(state_.groups().groupCount); }

void LanesPage::selectLanguage(int language) { languageselection->setCurrentIndex(language); }

void LanesPage::presetLanguage(int language) {
    const QSignalBlocker blocker(languageselection);
    languageselection->setCurrentIndex(language);
}

void LanesPage::lanesclear() {
    for (QComboBox* lane : laneLists) {
        const QSignalBlocker blocker(lane);
        lane->clear();
    }
}

// The lane lists of the entry in view hold exactly its candidates, in product order, and no
// selection until a stored lane selects one.
void LanesPage::rebuildLaneLists() {
    const int count = userGroupCount(state_.groups());
    const bool allRecipes = lanegroup->currentIndex() >= 0 && lanegroup->currentIndex() == count;
    const LaneEntry entry = laneEntryAt(state_.groups(), allRecipes ? count : state_.currentGroup);
    QStringList names;
    for (int product : laneCandidates(state_.library(), entry))
        names << fromU16(listCellText(Utility_readNameField(state_.library().products[product].name[state_.currentInputLanguage])));
    for (QComboBox* lane : laneLists) {
        const QSignalBlocker blocker(lane);
        lane->clear();
        lane->addItems(names);
        lane->setCurrentIndex(-1);
    }
}

void LanesPage::loadSelectionFeilds() {
    const int count = state_.groups().groupCount;
    if (state_.SelectLaneGroup > count) state_.SelectLaneGroup = count + 1;
    emit showRequested();
    if (lanegroup->currentIndex() < 0) lanesclear();
    languageselection->setCurrentIndex(state_.currentInputLanguage);
    lanegroup->setCurrentIndex(state_.SelectLaneGroup - 1);
    if (state_.SelectLaneGroup == 0) return;

    const LaneEntry entry = laneEntryAt(state_.groups(), state_.SelectLaneGroup - 1);
    const std::vector<int> candidates = laneCandidates(state_.library(), entry);
    for (int k = 1; k <= kLaneCount; ++k) {
        QComboBox* lane = laneLists[k - 1];
        const int position = storedLanePosition(state_.library(), entry, k, candidates);
        if (position >= 0 && position < lane->count()) {
            lane->setCurrentIndex(position);  // its handler stores the same number again
        } else {
            const QSignalBlocker blocker(lane);
            lane->setCurrentIndex(-1);
        }
    }
}

void LanesPage::lanegroup_SelectedIndexChanged() {
    const int position = lanegroup->currentIndex();
    if (position >= 0) state_.SelectLaneGroup = position + 1;
    if (state_.currentGroup != position) {
        state_.currentGroup = position;
        groups_->loadSelectedGroup();
        loadSelectionFeilds();
    }
    if (position < 0) lanesclear();
    if (state_.currentGroup == 0) {
        groups_->loadSelectedGroup();
        loadSelectionFeilds();
    }
}

void LanesPage::languageselection_SelectedIndexChanged() {
    const int language = languageselection->currentIndex();
    if (language < 0 || language == state_.currentInputLanguage) return;
    state_.currentInputLanguage = language;
    groups_->loadGroupAndProductNames();
    groups_->setGroupsView();
    groups_->loadSelectedGroup();
    loadSelectionFeilds();
}

void LanesPage::laneSelectedIndexChanged(int lane) {
    const int entry = lanegroup->currentIndex();
    const int choice = laneLists[lane - 1]->currentIndex();
    // Only a choice in a list of an entry in view is stored; a list losing its selection is not one.
    if (entry < 0 || choice < 0) return;
    SaveData(entry, choice, lane);
}

void LanesPage::SaveData(int lanegroupIndex, int laneProductIndex, int laneIndex) {
    saveLaneChoice(state_.library(), state_.groups(), lanegroupIndex, laneProductIndex, laneIndex);
}

