#include "ui/pictures/frmImageList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QUrl>

#include "data/ImageRules.h"
#include "ui/app/DialogFrame.h"
#include "ui/app/Prompts.h"
#include "ui/document/FileNames.h"
#include "ui/document/HistoryKeys.h"
#include "ui/document/MenuDocument.h"
#include "ui/pictures/PictureImages.h"
#include "ui/pictures/PictureImport.h"
#include "ui/widgets/ButtonKeys.h"
#include "ui/widgets/FocusMark.h"

namespace {
QPushButton* panelButton(QWidget* panel, const char* name, const QString& text, int x) {
    auto* button = new QPushButton(text, panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, 6, 83, 32);
    button->setAutoDefault(false);
    pressOnReturn(button);
    return button;
}

// Where the picture dialog opens: the folder pictures were last added from, while the program
// runs. Left to itself the dialog would open wherever the last file dialog was, the menu's folder
// after a save.
QString& pictureFolder() {
    static QString folder;
    return folder;
}

// Draws a tile as the style does, and the keyboard's place as a focus mark round the whole tile,
// as clear as a value label's: the style's own is a dotted line round the tile's empty caption.
class TileDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem unmarked = option;
        unmarked.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, unmarked, index);
        // In the colours of the tiles' background, which the view's viewport has.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
            view && (option.state & QStyle::State_HasFocus))
            drawFocusMark(*painter, view->viewport(), option.rect.adjusted(1, 1, -1, -1));
    }
};

// The local files among what was dragged, in their order.
QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (const QString file = fileNameFromUrl(url); !file.isEmpty()) files << file;
    return files;
}
}  // namespace

frmImageList::frmImageList(MenuDocument& document, bool selectProductImage, QWidget* parent)
    : QDialog(parent), document_(document) {
    setUpFixedDialog(this, "frmImageList", QStringLiteral("Product Image List"), QSize(414, 318));

    lvImages = new QListWidget(this);
    lvImages->setObjectName(QStringLiteral("lvImages"));
    lvImages->setGeometry(12, 12, 390, 256);
    lvImages->setViewMode(QListView::IconMode);
    lvImages->setIconSize(QSize(53, 53));
    lvImages->setGridSize(QSize(72, 62));
    lvImages->setMovement(QListView::Static);
    lvImages->setResizeMode(QListView::Adjust);
    lvImages->setSelectionMode(QAbstractItemView::SingleSelection);
    lvImages->setUniformItemSizes(true);
    lvImages->setAccessibleName(QStringLiteral("Product images"));
    lvImages->setItemDelegate(new TileDelegate(lvImages));
    // Files dropped on the tiles are the dialog's (edit mode), not the view's.
    lvImages->setAcceptDrops(false);
    lvImages->viewport()->setAcceptDrops(false);
    lvImages->installEventFilter(this);
    // The selection stays highlighted when the view loses the focus.
    QPalette palette = lvImages->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    lvImages->setPalette(palette);
    lvImages->viewport()->installEventFilter(this);

    pnlSelectImageControls = new QWidget(this);
    pnlSelectImageControls->setObjectName(QStringLiteral("pnlSelectImageControls"));
    pnlSelectImageControls->setGeometry(12, 268, 390, 51);
    btnCancel = panelButton(pnlSelectImageControls, "btnCancel", QStringLiteral("Cancel"), 109);
    btnSelect = panelButton(pnlSelectImageControls, "btnSelect", QStringLiteral("Select"), 198);
    btnSelect->setEnabled(false);

    pnlEditImageListControls = new QWidget(this);
    pnlEditImageListControls->setObjectName(QStringLiteral("pnlEditImageListControls"));
    pnlEditImageListControls->setGeometry(12, 268, 390, 51);
    btnClose = panelButton(pnlEditImageListControls, "btnClose", QStringLiteral("Close"), 65);
    btnDeleteImage = panelButton(pnlEditImageListControls, "btnDeleteImage", QStringLiteral("Delete Image"), 154);
    btnDeleteImage->setEnabled(false);
    btnAddImage = panelButton(pnlEditImageListControls, "btnAddImage", QStringLiteral("Add Image"), 243);
    pnlSelectImageControls->hide();
    pnlEditImageListControls->hide();

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSelect, &QPushButton::clicked, this, &frmImageList::btnSelect_Click);
    connect(btnAddImage, &QPushButton::clicked, this, &frmImageList::addNewImage);
    connect(btnDeleteImage, &QPushButton::clicked, this, &frmImageList::removeImage);
    connect(lvImages, &QListWidget::itemSelectionChanged, this, &frmImageList::lvImages_ItemSelectionChanged);
    // The history's keys take back and bring again the steps of the picture list, the list showing
    // the result; a step made elsewhere (a name, a lane) waits for the window.
    const auto historyKey = [this](const QKeySequence& keys, bool undo) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, undo] { pictureStep(undo); });
    };
    historyKey(HistoryKeys::undo(), true);
    for (const QKeySequence& keys : HistoryKeys::redo()) historyKey(keys, false);

    initialize(selectProductImage);
}

void frmImageList::initialize(bool selectProductImage) {
    (selectProductImage ? pnlSelectImageControls : pnlEditImageListControls)->show();
    // In edit mode picture files dropped on the dialog are added as Add Image adds them.
    setAcceptDrops(!selectProductImage);
}

void frmImageList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        frmImageList_Load();
        centreOnParent(this);
    }
}

void frmImageList::frmImageList_Load() { loadImages(); }

int frmImageList::selectedIndex() const {
    const QList<QListWidgetItem*> items = lvImages->selectedItems();
    return items.isEmpty() ? -1 : lvImages->row(items.first());
}

void frmImageList::loadImages() {
    lstProductImages.clear();
    lvImages->clear();
    int index = 0;
    for (const Picture& picture : document_.lstProductImages()) {
        lstProductImages.push_back(thumbnail(picture));
        auto* tile = new QListWidgetItem(QIcon(lstProductImages.back()), QString());
        // A screen reader's name for the tile: the number a product chooses it by.
        tile->setData(Qt::AccessibleTextRole,
                      index == 0 ? QStringLiteral("Image 0, blank") : QStringLiteral("Image %1").arg(index));
        lvImages->addItem(tile);
        ++index;
    }
}

void frmImageList::pictureStep(bool undo) {
    if (import_ != nullptr) return;
    if (undo ? !document_.undoChangesPictures() : !document_.redoChangesPictures()) return;
    if (undo) document_.undo();
    else document_.redo();
    loadImages();
}

void frmImageList::lvImages_ItemSelectionChanged() {
    const int index = selectedIndex();
    const bool usable = index > 0;
    btnDeleteImage->setEnabled(usable);
    btnSelect->setEnabled(usable);
}

void frmImageList::btnSelect_Click() {
    if (selectedIndex() >= 0) accept();
}

void frmImageList::lvImages_MouseDoubleClick() {
    if (pnlSelectImageControls->isVisible() && selectedIndex() >= 0) accept();
}

bool frmImageList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvImages && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = isPlainKey(key);
        // Return on a tile chooses it as a double click does; Delete deletes it as the button does.
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            pnlSelectImageControls->isVisible()) {
            if (QListWidgetItem* current = lvImages->currentItem()) current->setSelected(true);
            lvImages_MouseDoubleClick();
            return true;
        }
        if (plain && key->key() == Qt::Key_Delete && btnDeleteImage->isVisible()) {
            if (btnDeleteImage->isEnabled()) removeImage();
            return true;
        }
    }
    if (watched == lvImages->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Let the view select the tile under the pointer first.
        const bool handled = QDialog::eventFilter(watched, event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (QListWidgetItem* item = lvImages->itemAt(mouse->position().toPoint())) item->setSelected(true);
        lvImages_MouseDoubleClick();
        return handled;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmImageList::roomForPictures() {
    if (lstProductImages.size() < kMaxImages) return true;
    Prompts::current().plain(this, QStringLiteral("Images list is full"));
    return false;
}

void frmImageList::addNewImage() {
    if (import_ != nullptr || !roomForPictures()) return;
    const QStringList files = Prompts::current().openFiles(
        this, QStringLiteral("Image Files (*.bmp *.jpg *.gif *.png);;All Files (*)"), pictureFolder());
    if (files.isEmpty()) return;
    pictureFolder() = QFileInfo(files.first()).absolutePath();
    importFiles(files);
}

void frmImageList::dragEnterEvent(QDragEnterEvent* event) {
    if (import_ == nullptr && !droppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void frmImageList::dropEvent(QDropEvent* event) {
    const QStringList files = droppedFiles(event->mimeData());
    if (import_ != nullptr || files.isEmpty()) return;
    event->acceptProposedAction();
    // After the drop is over: the program the files came from waits for it to end.
    QMetaObject::invokeMethod(
        this,
        [this, files] {
            if (import_ == nullptr && roomForPictures()) importFiles(files);
        },
        Qt::QueuedConnection);
}

void frmImageList::importFiles(const QStringList& files) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PictureImport import(this);
    import_ = &import;
    // The pictures of one choice are one step of the menu's history, and a cancelled choice leaves
    // the list as it was. The tiles and their thumbnails are made once, by loadImages below.
    QString error;
    {
        MenuDocument::PictureImportStep step = document_.importPictures();
        error = import.run(files, kMaxImages - int(lstProductImages.size()),
                           [&step](const Picture& picture) { step.add(picture); });
        if (import.wasCancelled()) step.cancel();
    }
    import_ = nullptr;
    // A file that failed ends the choice: what came before it stays, what comes after is skipped.
    if (!error.isEmpty()) Prompts::current().plain(this, error);
    loadImages();
    if (lvImages->count() > 0) lvImages->scrollToItem(lvImages->item(lvImages->count() - 1));
    QApplication::restoreOverrideCursor();
    if (closeAfterImport_) QDialog::reject();
}

void frmImageList::reject() {
    if (import_ != nullptr) {
        closeAfterImport_ = true;
        import_->cancel();
        return;
    }
    QDialog::reject();
}

void frmImageList::removeImage() {
    if (import_ != nullptr) return;
    const int k = selectedIndex();
    if (k <= 0) return;
    if (isImageInUse(document_.library(), k)) {
        Prompts::current().plain(this, QStringLiteral("Can not delete Image. Image is used in product(s)"),
                                 QStringLiteral("delete..."));
        return;
    }
    const Prompts::Answer answer =
        Prompts::current().message(this, QStringLiteral("Delete selected image?"), QStringLiteral("delete..."),
                                   Prompts::Buttons::YesNo, Prompts::Icon::None);
    if (answer != Prompts::Answer::Yes) return;
    // The picture leaves the list and the products above it move down one index: one step.
    lstProductImages.removeAt(k);
    document_.removePicture(k);
    loadImages();
    if (QListWidgetItem* item = lvImages->item(k - 1)) lvImages->scrollToItem(item);
    btnDeleteImage->setEnabled(false);
}
