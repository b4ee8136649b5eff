// The image list dialog: choose a product's picture, or import and delete pictures. Return on a
// tile chooses it (selection mode), Delete deletes it (edit mode), and picture files dropped on
// the dialog in edit mode are added as Add Image adds them.
#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>

class PictureImport;
class QListWidget;
class QPushButton;
class QWidget;
class MenuDocument;

class frmImageList : public QDialog {
    Q_OBJECT
public:
    // Selection mode (true): Cancel and Select; edit mode: Close, Delete Image, Add Image. The
    // dialog shows and changes the main image list of `document`.
    frmImageList(MenuDocument& document, bool selectProductImage, QWidget* parent = nullptr);

    void loadImages();
    void addNewImage();
    void removeImage();
    // The selected tile's index, or -1.
    int selectedIndex() const;

    // While pictures are being added, closing stops the import first; what was added stays.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void initialize(bool selectProductImage);
    void frmImageList_Load();
    void lvImages_ItemSelectionChanged();
    void lvImages_MouseDoubleClick();
    void btnSelect_Click();
    // "Images list is full" when it is: false then.
    bool roomForPictures();
    // What Add Image does once the files are chosen (and a drop of files): the pictures of
    // `files` added as one step, the tiles made again.
    void importFiles(const QStringList& files);
    // Ctrl+Z (`undo`), or Ctrl+Shift+Z and Ctrl+Y: the last picture step taken back or brought again.
    void pictureStep(bool undo);

    MenuDocument& document_;
    QListWidget* lvImages = nullptr;
    QWidget* pnlSelectImageControls = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSelect = nullptr;
    QWidget* pnlEditImageListControls = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnDeleteImage = nullptr;
    QPushButton* btnAddImage = nullptr;

    // The thumbnails, 53 x 53, tile i showing picture i of the main list.
    QList<QPixmap> lstProductImages;
    bool loaded_ = false;
    // The import in progress: Add Image and Delete Image do nothing meanwhile, closing cancels it.
    PictureImport* import_ = nullptr;
    bool closeAfterImport_ = false;
};
