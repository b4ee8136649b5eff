// The working menu as the window sees it: the records, the main image list and the file name,
// read through this object as const and changed only through it. Every change the operator makes
// is a step of its history, which Ctrl+Z takes back and Ctrl+Shift+Z brings again.
//
// A step keeps the bytes of the records it changed, before and after, and the pictures it added or
// removed: nothing else. It is made from what the menu rule really did, so it is taken back byte
// for byte; an edit that changes nothing (a refused value, a save with nothing to complete) makes
// no step. New and Open start the history again; saving does not.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/Pixels.h"
#include "data/EditableBytes.h"
#include "data/MenuRecords.h"
#include "data/Outcome.h"
#include "data/ProductRules.h"
#include "ui/document/MenuSelection.h"

class QUndoStack;
struct WriteOptions;

// Where a step was made: the page, the input language, and the product and group it touched. An
// undo or a redo shows the menu there again.
struct EditPlace {
    MenuPage page = MenuPage::Products;
    int language = 0;
    int product = 0;
    int group = 0;  // a position as MenuSelection::currentGroup holds it
};

class MenuDocument : public QObject {
    Q_OBJECT
public:
    // The most steps the history keeps; the oldest go first.
    static constexpr int kHistoryLimit = 1000;

    // The working menu of the process, with `selection` telling where each edit is made.
    explicit MenuDocument(const MenuSelection& selection, QObject* parent = nullptr);
    ~MenuDocument() override;

    // ---- reading ------------------------------------------------------------------------------
    const ProductLibrary& library() const { return library_; }
    const ProductGroups_Tag& groups() const { return groups_; }
    const Product& product(int index) const { return library_.products[index]; }
    // The main image list: image 0 is the blank picture; products name theirs by position.
    const ImageList& lstProductImages() const { return lstProductImages_; }
    // The file the menu was opened from or last saved to; empty when there is none.
    const QString& menuFileName() const { return menuFileName_; }
    void setMenuFileName(const QString& fileName) { menuFileName_ = fileName; }

    // ---- whole menus: each starts the history again -------------------------------------------
    // The built-in default menu: the blank picture and the 13 built-in pictures ("1.png" to
    // "13.png"), the default records.
    void loadDefaultMenu();
    // The file's menu; after a failure the records are partly replaced and the caller reloads the
    // defaults.
    Outcome readMenuFile(const std::string& fileName);

    // Writes the menu; the writer refreshes the header, the CRCs and the all-recipes names it
    // writes, which no step keeps (every save writes them afresh).
    Outcome writeMenuFile(const std::string& fileName, const WriteOptions& options);

    // ---- not steps ----------------------------------------------------------------------------
    // Start-up's lane default: every byte of lane block 0 holds product 1.
    void loadDefaultLaneData();
    // What only a file made elsewhere holds, put right where the window shows it: a picture index
    // past the end of the image list becomes 0, a group count of 8 or more becomes 0.
    void repairImageIndex(int product);
    void repairGroupCount();

    // ---- the operator's edits: each a step when it changes the menu ---------------------------
    // Product page (the rules in ProductRules.h).
    Outcome enterProductName(int product, int language, const std::u16string& text);
    Outcome enterNumber(int product, ProductValue value, int v);
    Outcome enterDuration(int product, ProductValue value, std::uint32_t seconds);
    void setProductEnabled(int product, bool enabled);
    void setAifEnabled(int product, bool enabled);
    void setBasketOption(int product, int position);
    void setProductImage(int product, int image);
    void deleteProduct(int product);
    // Groups page (GroupRules.h); `row` is the group's row.
    Outcome addNewGroup();
    void deleteGroup(int row);
    void setGroupOnOff(int row, bool on);
    Outcome saveGroupName(int row, int language, const std::u16string& text);
    bool toggleGroupMember(int row, int product);
    // Lanes page (LaneRules.h): the choice at `choice` of lane list `lane` for entry `entry`.
    void saveLaneChoice(int entry, int choice, int lane);
    // What a save does to the records first (SavePreparation.h), a step of its own.
    Outcome prepareForSave();
    // Image list: the pictures of one import are one step. They are added to the list one by one
    // as they arrive, and become the step when the import is done with (it goes out of scope);
    // an import that added nothing makes none, and one cancelled takes its pictures out again.
    class PictureImportStep {
    public:
        explicit PictureImportStep(MenuDocument& document);
        ~PictureImportStep();
        PictureImportStep(const PictureImportStep&) = delete;
        PictureImportStep& operator=(const PictureImportStep&) = delete;
        void add(const Picture& picture);
        // The list as it was before the import, and no step.
        void cancel();

    private:
        MenuDocument& document_;
        std::size_t from_;
    };
    PictureImportStep importPictures() { return PictureImportStep(*this); }
    // Removes picture `index` (never 0) and renumbers the products above it.
    void removePicture(int index);

    // ---- the history --------------------------------------------------------------------------
    bool canUndo() const;
    bool canRedo() const;
    // Whether the step undo() would take back, or redo() bring again, changes the image list (an
    // import, a picture deleted).
    bool undoChangesPictures() const;
    bool redoChangesPictures() const;
    // Each emits stepShown with the place of the step taken back or brought again.
    void undo();
    void redo();

signals:
    // A step was taken back or brought again: the window shows `place` with the menu as it is now.
    void stepShown(const EditPlace& place);

private:
    class Step;
    struct Target {
        std::optional<int> product;
        std::optional<int> group;
    };
    struct PictureChange;
    using Span = EditableBytes::Span;

    // Runs `change` on the records and keeps what it changed of the bytes it `touches` as a step.
    template <typename Change>
    auto edit(Target target, const std::vector<Span>& touches, Change&& change);
    void snapshot(const std::vector<Span>& spans);
    void commit(Target target, const std::vector<Span>& spans, PictureChange* pictures);
    std::uint8_t* editableByte(std::size_t offset);
    void clearHistory();
    EditPlace placeOf(Target target) const;

    const MenuSelection& selection_;
    ProductLibrary& library_;
    ProductGroups_Tag& groups_;
    ImageList lstProductImages_;
    QString menuFileName_;

    // The history is made with the first step: start-up does not pay for it.
    std::unique_ptr<QUndoStack> history_;
    // The bytes an edit can change, as they were before it.
    std::vector<std::uint8_t> before_;
#ifndef QT_NO_DEBUG
    // Debug builds: every editable byte as it was before the edit, to catch one written outside
    // the spans it declares.
    std::vector<std::uint8_t> wholeBefore_;
#endif
};
