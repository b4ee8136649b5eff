// The product's picture on the product page, and the two ways into the image list dialog.
#include "ui/PictureImages.h"
#include "ui/Controls.h"
#include "ui/frmImageList.h"
#include "ui/frmMain.h"

// An index outside the image list, negative or past its end, blanks the picture instead of reading
// out of range.
void frmMain::showProductPicture(int index) {
    if (index >= 0 && index < static_cast<int>(state_.lstProductImages.size()))
        pbProductImage->setPixmap(toPixmap(state_.lstProductImages[index]));
    else
        pbProductImage->clear();
}

void frmMain::pbProductImage_Click() { selectProductImage(); }
void frmMain::btnImageList_Click() { editImageList(); }

void frmMain::selectProductImage() {
    // The product is noted before the modal dialog runs its own event loop, so the choice is
    // stored for the product it was opened for. The picture is redrawn at the end only if that
    // product is still the current one.
    const int productIndex = state_.currentProduct;
    frmImageList dialog(true, this);
    dialog.parentForm = this;
    if (dialog.exec() != QDialog::Accepted) return;
    const int chosen = dialog.selectedIndex();
    if (chosen < 0 || chosen >= static_cast<int>(state_.lstProductImages.size())) return;
    library().products[productIndex].imageIndex = static_cast<std::uint8_t>(chosen);
    if (productIndex == state_.currentProduct) showProductPicture(chosen);
}

void frmMain::editImageList() {
    frmImageList dialog(false, this);
    dialog.parentForm = this;
    dialog.exec();
}
