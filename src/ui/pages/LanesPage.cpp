#include "ui/pages/LanesPage.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "convert/Utf8Fields.h"
#include "data/LaneRules.h"
#include "data/MenuRules.h"
#include "data/ProductRules.h"
#include "ui/document/MenuDocument.h"
#include "ui/document/TextConversion.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/DropDownList.h"
#include "ui/widgets/ElidingLabel.h"
#include "ui/widgets/LinkLabel.h"

using namespace PageControls;

namespace {
// `list` holds `items` and no selection, and its handler does not run: Qt's combo box would select
// the first item it gets and run the handler.
void refill(QComboBox* list, const QStringList& items) {
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}
}  // namespace

LanesPage::LanesPage(MenuDocument& document, MenuSelection& selection, QWidget* parent)
    : LaidOutPage("pnllanes", parent), document_(document), selection_(selection) {
    buildControls();
    wireEvents();
}

void LanesPage::buildControls() {
    PageLayout& l = layout_;
    lanegrouplabel = captionLabel(l, this, "lanegrouplabel", QStringLiteral("MENU GROUPS"), {30, 50, 110, 23});
    lanegrouplabel->setAlignment(Qt::AlignCenter);
    lanegroup = dropDown(l, this, "lanegroup", {150, 50, 123, 24});
    lanegroup->setAccessibleName(QStringLiteral("Menu groups"));
    QPalette white = lanegroup->palette();
    white.setColor(QPalette::Button, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    lanegroup->setPalette(white);
    languageselectionlabel =
        captionLabel(l, this, "languageselectionlabel", QStringLiteral("Input Language "), {310, 50, 121, 23});
    languageselectionlabel->setAlignment(Qt::AlignCenter);
    languageselection = dropDown(l, this, "languageselection", {440, 50, 120, 24});
    languageselection->setAccessibleName(QStringLiteral("Input language"));
    languageselection->addItems(languageItems());
    languageselection->setCurrentIndex(-1);

    const int columns[] = {30, 175, 320, 460};
    const int rows[] = {125, 175, 225};
    for (int k = 0; k < kLaneCount; ++k) {
        const std::string name = "lane" + std::to_string(k + 1);
        auto* lane =
            static_cast<DropDownList*>(dropDown(l, this, name.c_str(), {columns[k % 4], rows[k / 4], 100, 24}));
        lane->setDropDownLimits(10, 150);
        lane->setAccessibleName(QStringLiteral("Lane %1").arg(k + 1));
        laneLists[k] = lane;
    }

    lblMenuProducts = pageLink(l, this, "lblMenuProducts", QStringLiteral("Menu Products"), {250, 320}, {275, 23});
}

void LanesPage::wireEvents() {
    connect(&selection_, &MenuSelection::groupShown, this, &LanesPage::loadLaneLists);
    connect(lblMenuProducts, &LinkLabel::linkClicked, this, &LanesPage::menuProductsLinkClicked);
    connect(lanegroup, &QComboBox::currentIndexChanged, this, &LanesPage::lanegroup_SelectedIndexChanged);
    connect(languageselection, &QComboBox::currentIndexChanged, this,
            &LanesPage::languageselection_SelectedIndexChanged);
    for (int k = 0; k < kLaneCount; ++k)
        connect(laneLists[k], &QComboBox::currentIndexChanged, this, [this, k] { laneSelectedIndexChanged(k + 1); });
}

void LanesPage::loadLaneGroupList() {
    // A count the record cannot hold is dropped for good, as the groups page does.
    document_.repairGroupCount();
    const ProductGroups_Tag& groups = document_.groups();
    QStringList entries;
    for (int g = 0; g < groups.groupCount; ++g)
        entries << fromU16(Utility_readNameField(groups.groupName[selection_.currentInputLanguage()][g + 1]));
    // The all-recipes entry comes last and is known by its position, never by its text.
    entries << QString::fromLatin1(kAllRecipesEntryText);
    refill(lanegroup, entries);
}

bool LanesPage::allRecipesEntrySelected() const {
    return lanegroup->currentIndex() >= 0 && lanegroup->currentIndex() == userGroupCount(document_.groups());
}

void LanesPage::selectAllRecipesEntry() { lanegroup->setCurrentIndex(document_.groups().groupCount); }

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

void LanesPage::loadLaneLists() {
    // Out of view the lists wait: entering the page selects its entry, which loads them.
    if (selection_.page() != MenuPage::Lanes) return;
    const int row = selection_.currentGroup();
    if (!allRecipesEntrySelected() && (row < 0 || row >= userGroupCount(document_.groups()))) {
        lanesclear();
        return;
    }
    rebuildLaneLists();
}

// The lane lists of the entry in view hold exactly its candidates, in product order, and no
// selection until a stored lane selects one.
void LanesPage::rebuildLaneLists() {
    const ProductLibrary& library = document_.library();
    const int count = userGroupCount(document_.groups());
    const LaneEntry entry =
        laneEntryAt(document_.groups(), allRecipesEntrySelected() ? count : selection_.currentGroup());
    QStringList names;
    for (int product : laneCandidates(library, entry))
        names << fromU16(
            listCellText(Utility_readNameField(library.products[product].name[selection_.currentInputLanguage()])));
    for (QComboBox* lane : laneLists) refill(lane, names);
}

void LanesPage::loadSelectionFeilds() {
    const ProductLibrary& library = document_.library();
    const int count = document_.groups().groupCount;
    if (selection_.SelectLaneGroup() > count) selection_.setSelectLaneGroup(count + 1);
    emit showRequested();
    if (lanegroup->currentIndex() < 0) lanesclear();
    languageselection->setCurrentIndex(selection_.currentInputLanguage());
    lanegroup->setCurrentIndex(selection_.SelectLaneGroup() - 1);
    if (selection_.SelectLaneGroup() == 0) return;

    const LaneEntry entry = laneEntryAt(document_.groups(), selection_.SelectLaneGroup() - 1);
    const std::vector<int> candidates = laneCandidates(library, entry);
    for (int k = 1; k <= kLaneCount; ++k) {
        QComboBox* lane = laneLists[k - 1];
        const int position = storedLanePosition(library, entry, k, candidates);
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
    if (position >= 0) selection_.setSelectLaneGroup(position + 1);
    // Choosing an entry always shows it: the groups page loads the group, the lane lists take its
    // candidates (through the selection), then its stored lanes are selected. The first entry is
    // shown even when it was the group shown before.
    if (selection_.currentGroup() != position || position == 0) {
        selection_.showGroup(position);
        loadSelectionFeilds();
    }
    if (position < 0) lanesclear();
}

// The page again in the new language, with the same entry: the list of entries, then the entry
// with its lanes, each loaded once. The other pages show the new language when they are shown.
void LanesPage::languageselection_SelectedIndexChanged() {
    const int language = languageselection->currentIndex();
    if (language < 0 || language == selection_.currentInputLanguage()) return;
    selection_.setCurrentInputLanguage(language);
    loadLaneGroupList();
    selection_.setCurrentGroup(0);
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
    document_.saveLaneChoice(lanegroupIndex, laneProductIndex, laneIndex);
}
