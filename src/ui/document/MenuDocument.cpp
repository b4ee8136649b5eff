#include "ui/document/MenuDocument.h"

#include <QUndoStack>
#include <cstring>

#include "data/EditableBytes.h"
#include "data/GroupRules.h"
#include "data/ImageRules.h"
#include "data/KP8Menus.h"
#include "data/LaneRules.h"
#include "data/MenuRules.h"
#include "data/SavePreparation.h"
#include "file/MenuFile.h"
#include "ui/pictures/BuiltInPictures.h"

namespace {

// Changed bytes closer together than this make one run: a run's bookkeeping costs more.
constexpr std::size_t kRunGap = 16;

}  // namespace

std::uint8_t* MenuDocument::editableByte(std::size_t offset) {
    return EditableBytes::byteAt(library_, groups_, offset);
}

// What a step did to the image list.
struct MenuDocument::PictureChange {
    enum class Kind { Added, Removed } kind = Kind::Added;
    std::size_t index = 0;  // where the pictures stand in the list
    ImageList pictures;     // those added, or the one removed
};

// One step: the runs of bytes it changed with their values before and after, and what it did to
// the image list.
class MenuDocument::Step final : public QUndoCommand {
public:
    Step(MenuDocument& document, EditPlace place) : document_(document), place_(place) {}

    const EditPlace& place() const { return place_; }

    // Where the bytes of `spans` differ from the copy taken before the edit.
    void takeRuns(const std::vector<Span>& spans, const std::vector<std::uint8_t>& before) {
        for (const Span& span : spans) {
            const std::uint8_t* now = document_.editableByte(span.offset);
            const std::uint8_t* old = before.data() + span.offset;
            std::size_t i = 0;
            while (i < span.size) {
                if (now[i] == old[i]) {
                    ++i;
                    continue;
                }
                std::size_t end = i + 1, lastDifferent = i;
                while (end < span.size && end - lastDifferent <= kRunGap) {
                    if (now[end] != old[end]) lastDifferent = end;
                    ++end;
                }
                const std::size_t length = lastDifferent + 1 - i;
                runs_.push_back({static_cast<std::uint32_t>(span.offset + i), static_cast<std::uint32_t>(length),
                                 static_cast<std::uint32_t>(before_.size())});
                before_.insert(before_.end(), old + i, old + i + length);
                after_.insert(after_.end(), now + i, now + i + length);
                i = lastDifferent + 1;
            }
        }
        before_.shrink_to_fit();
        after_.shrink_to_fit();
        runs_.shrink_to_fit();
    }
    void setPictures(PictureChange pictures) { pictures_ = std::move(pictures); }
    bool changesNothing() const { return runs_.empty() && !pictures_; }
    bool changesPictures() const { return pictures_.has_value(); }

    // The first redo comes from the push: the edit itself has already been made.
    void redo() override {
        if (made_) {
            made_ = false;
            return;
        }
        if (pictures_) changePictures(pictures_->kind == PictureChange::Kind::Added);
        writeRuns(after_);
    }
    void undo() override {
        writeRuns(before_);
        if (pictures_) changePictures(pictures_->kind == PictureChange::Kind::Removed);
    }

private:
    struct Run {
        std::uint32_t offset;  // in the editable parts
        std::uint32_t length;
        std::uint32_t at;  // in before_ and after_
    };

    void writeRuns(const std::vector<std::uint8_t>& values) {
        for (const Run& run : runs_)
            std::memcpy(document_.editableByte(run.offset), values.data() + run.at, run.length);
    }
    // Puts the step's pictures into the list (`add`) or takes them out again.
    void changePictures(bool add) {
        ImageList& list = document_.lstProductImages_;
        const auto at = list.begin() + std::ptrdiff_t(pictures_->index);
        if (add) list.insert(at, pictures_->pictures.begin(), pictures_->pictures.end());
        else list.erase(at, at + std::ptrdiff_t(pictures_->pictures.size()));
    }

    MenuDocument& document_;
    EditPlace place_;
    std::vector<Run> runs_;
    std::vector<std::uint8_t> before_, after_;
    std::optional<PictureChange> pictures_;
    bool made_ = true;
};

MenuDocument::MenuDocument(const MenuSelection& selection, QObject* parent)
    : QObject(parent),
      selection_(selection),
      library_(*KP8Menus_getProductsMenu()),
      groups_(*KP8Menus_getProductGroups()) {}

MenuDocument::~MenuDocument() = default;

// ---- whole menus -------------------------------------------------------------------------------

void MenuDocument::clearHistory() {
    if (history_) history_->clear();
}

// The built-in pictures are read where they lie in the program's constant data, until an edit
// writes to one: copying them would write 255 KB before the first paint, which shows only one.
void MenuDocument::loadDefaultMenu() {
    clearHistory();
    lstProductImages_.clear();
    lstProductImages_.reserve(1 + kBuiltInPictureCount);
    lstProductImages_.push_back(Picture::blank());
    for (int i = 0; i < kBuiltInPictureCount; ++i)
        lstProductImages_.push_back(Picture::lasting(kBuiltInPictureSide, kBuiltInPictureSide, kBuiltInPictures[i]));
    KP8Menus_loadDefaultLibrary();
}

Outcome MenuDocument::readMenuFile(const std::string& fileName) {
    clearHistory();
    return ::readMenuFile(fileName, library_, groups_, lstProductImages_);
}

Outcome MenuDocument::writeMenuFile(const std::string& fileName, const WriteOptions& options) {
    return ::writeMenuFile(fileName, library_, groups_, lstProductImages_, options);
}

// ---- not steps ---------------------------------------------------------------------------------

void MenuDocument::loadDefaultLaneData() { ::loadDefaultLaneData(library_); }

void MenuDocument::repairImageIndex(int product) {
    if (library_.products[product].imageIndex >= lstProductImages_.size()) library_.products[product].imageIndex = 0;
}

void MenuDocument::repairGroupCount() { groups_.groupCount = static_cast<std::uint8_t>(userGroupCount(groups_)); }

// ---- steps -------------------------------------------------------------------------------------

EditPlace MenuDocument::placeOf(Target target) const {
    return {selection_.page(), selection_.currentInputLanguage(), target.product.value_or(selection_.currentProduct()),
            target.group.value_or(selection_.currentGroup())};
}

void MenuDocument::snapshot(const std::vector<Span>& spans) {
    before_.resize(EditableBytes::kSize);
    for (const Span& span : spans) std::memcpy(before_.data() + span.offset, editableByte(span.offset), span.size);
#ifndef QT_NO_DEBUG
    wholeBefore_ = EditableBytes::copy(library_, groups_);
#endif
}

void MenuDocument::commit(Target target, const std::vector<Span>& spans, PictureChange* pictures) {
#ifndef QT_NO_DEBUG
    // A rule handed more of the records than the edit declares (the whole library, for one
    // product's name) must write no more than that: a byte changed elsewhere would be missing
    // from the step, and no undo would take it back.
    if (!wholeBefore_.empty()) {
        const std::vector<std::uint8_t> after = EditableBytes::copy(library_, groups_);
        const auto stray = EditableBytes::firstChangeOutside(wholeBefore_, after, spans);
        Q_ASSERT_X(!stray, "MenuDocument::commit", "an edit wrote outside the bytes it declares");
        wholeBefore_.clear();
    }
#endif
    auto step = std::make_unique<Step>(*this, placeOf(target));
    step->takeRuns(spans, before_);
    if (pictures) step->setPictures(std::move(*pictures));
    if (step->changesNothing()) return;
    if (!history_) {
        history_ = std::make_unique<QUndoStack>();
        history_->setUndoLimit(kHistoryLimit);
    }
    history_->push(step.release());
}

template <typename Change>
auto MenuDocument::edit(Target target, const std::vector<Span>& touches, Change&& change) {
    snapshot(touches);
    if constexpr (std::is_void_v<decltype(change())>) {
        change();
        commit(target, touches, nullptr);
    } else {
        auto result = change();
        commit(target, touches, nullptr);
        return result;
    }
}

Outcome MenuDocument::enterProductName(int product, int language, const std::u16string& text) {
    return edit({product, {}}, {Span::product(product)},
                [&] { return ::enterProductName(library_, product, static_cast<std::uint8_t>(language), text); });
}

Outcome MenuDocument::enterNumber(int product, ProductValue value, int v) {
    return edit({product, {}}, {Span::product(product)},
                [&] { return ::enterNumber(library_.products[product], value, v, library_.config.temperatureUnit); });
}

Outcome MenuDocument::enterDuration(int product, ProductValue value, std::uint32_t seconds) {
    return edit({product, {}}, {Span::product(product)},
                [&] { return ::enterDuration(library_.products[product], value, seconds); });
}

void MenuDocument::setProductEnabled(int product, bool enabled) {
    edit({product, {}}, {Span::product(product)}, [&] { ::setProductEnabled(library_.products[product], enabled); });
}

void MenuDocument::setAifEnabled(int product, bool enabled) {
    edit({product, {}}, {Span::product(product)}, [&] { ::setAifEnabled(library_.products[product], enabled); });
}

void MenuDocument::setBasketOption(int product, int position) {
    edit({product, {}}, {Span::product(product)}, [&] { ::setBasketOption(library_.products[product], position); });
}

void MenuDocument::setProductImage(int product, int image) {
    edit({product, {}}, {Span::product(product)},
         [&] { library_.products[product].imageIndex = static_cast<std::uint8_t>(image); });
}

void MenuDocument::deleteProduct(int product) {
    edit({product, {}}, {Span::product(product)}, [&] { resetDeletedProduct(library_.products[product]); });
}

Outcome MenuDocument::addNewGroup() {
    // The new group is the last row.
    return edit({{}, userGroupCount(groups_)}, {Span::groups()}, [&] { return ::addNewGroup(groups_); });
}

void MenuDocument::deleteGroup(int row) {
    // The products leave the group and the lane blocks move down with their groups.
    edit({{}, row}, {Span::products(), Span::lanes(), Span::groups()}, [&] { ::deleteGroup(library_, groups_, row); });
}

void MenuDocument::setGroupOnOff(int row, bool on) {
    edit({{}, row}, {Span::groups()}, [&] { ::setGroupOnOff(groups_, row, on); });
}

Outcome MenuDocument::saveGroupName(int row, int language, const std::u16string& text) {
    return edit({{}, row}, {Span::groups()},
                [&] { return ::saveGroupName(groups_, row, static_cast<std::uint8_t>(language), text); });
}

bool MenuDocument::toggleGroupMember(int row, int product) {
    return edit({product, row}, {Span::product(product)},
                [&] { return ::toggleGroupMember(library_, groups_, row, product); });
}

void MenuDocument::saveLaneChoice(int entry, int choice, int lane) {
    edit({{}, entry}, {Span::lanes()}, [&] { ::saveLaneChoice(library_, groups_, entry, choice, lane); });
}

Outcome MenuDocument::prepareForSave() {
    // Names completed and products switched off, lanes completed and their fallback products made
    // members: the products and the lane blocks. The groups record is taken too, to be sure.
    return edit({}, {Span::products(), Span::lanes(), Span::groups()},
                [&] { return prepareMenuForSave(library_, groups_); });
}

MenuDocument::PictureImportStep::PictureImportStep(MenuDocument& document)
    : document_(document), from_(document.lstProductImages_.size()) {}

void MenuDocument::PictureImportStep::add(const Picture& picture) { document_.lstProductImages_.push_back(picture); }

void MenuDocument::PictureImportStep::cancel() {
    ImageList& list = document_.lstProductImages_;
    list.erase(list.begin() + std::ptrdiff_t(from_), list.end());
}

MenuDocument::PictureImportStep::~PictureImportStep() {
    ImageList& list = document_.lstProductImages_;
    if (list.size() == from_) return;
    PictureChange added{PictureChange::Kind::Added, from_, ImageList(list.begin() + std::ptrdiff_t(from_), list.end())};
    // The records are not touched: the step holds the pictures alone.
    document_.commit({}, {}, &added);
}

void MenuDocument::removePicture(int index) {
    if (index <= 0 || index >= static_cast<int>(lstProductImages_.size())) return;
    snapshot({Span::products()});
    PictureChange removed{PictureChange::Kind::Removed, std::size_t(index), {lstProductImages_[std::size_t(index)]}};
    lstProductImages_.erase(lstProductImages_.begin() + index);
    renumberAfterImageRemoved(library_, index);
    commit({}, {Span::products()}, &removed);
}

// ---- the history -------------------------------------------------------------------------------

bool MenuDocument::canUndo() const { return history_ && history_->canUndo(); }
bool MenuDocument::canRedo() const { return history_ && history_->canRedo(); }

bool MenuDocument::undoChangesPictures() const {
    return canUndo() && static_cast<const Step*>(history_->command(history_->index() - 1))->changesPictures();
}

bool MenuDocument::redoChangesPictures() const {
    return canRedo() && static_cast<const Step*>(history_->command(history_->index()))->changesPictures();
}

void MenuDocument::undo() {
    if (!canUndo()) return;
    const EditPlace place = static_cast<const Step*>(history_->command(history_->index() - 1))->place();
    history_->undo();
    emit stepShown(place);
}

void MenuDocument::redo() {
    if (!canRedo()) return;
    const EditPlace place = static_cast<const Step*>(history_->command(history_->index()))->place();
    history_->redo();
    emit stepShown(place);
}
