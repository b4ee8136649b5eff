// The product page: the list of the 40 products and the values of the current one.
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "convert/Utf8Fields.h"
#include "data/ProductRules.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/Prompts.h"
#include "ui/Text.h"
#include "ui/frmMain.h"

Product& frmMain::product() { return library().products[state_.currentProduct]; }

int frmMain::selectedRow(QTableWidget* grid) const {
    const QList<QTableWidgetItem*> items = grid->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

// The list row shows the name on one line; its tooltip keeps the line break.
void frmMain::showProductName(int productIndex, const QString& name) {
    QTableWidgetItem* cell = dgvMenuItems->item(productIndex, 1);
    cell->setToolTip(name);
    cell->setText(fromU16(listCellText(toU16(name))));
}

void frmMain::loadProductNames() {
    for (int i = 0; i < kProductCount; ++i)
        showProductName(i, fromU16(Utility_readNameField(library().products[i].name[state_.currentInputLanguage])));
    dgvMenuItems->selectRow(state_.currentProduct);
}

void frmMain::loadSelectedProduct() {
    Product& p = product();
    // An index past the end of the image list can only come from a file made elsewhere.
    if (p.imageIndex >= state_.lstProductImages.size()) {
        Prompts::current().plain(this, QStringLiteral("Image index is invalid"));
        p.imageIndex = 0;
    }
    showProductPicture(p.imageIndex);

    const QString name = fromU16(Utility_readNameField(p.name[state_.currentInputLanguage]));
    txtProductName->setText(name);
    showProductName(state_.currentProduct, name);

    const std::uint8_t unit = library().config.temperatureUnit;
    for (const auto& [label, value] : valueOf_)
        if (value != ProductValue::Name)
            label->setText(fromUtf8(valueText(p, value, unit)));

    // Showing a product stores nothing: only the operator's own switch changes the record.
    loadingProduct_ = true;
    (p.productEnabled != 0 ? rbProductEnabled : rbProductDisabled)->setChecked(true);
    (p.aifEnabled != 0 ? rbAIFEnabled : rbAIFDisabled)->setChecked(true);
    // A basket option above 2 has no item: none is selected and the value stays until one is.
    cbBasketOption->setCurrentIndex(p.basketOption <= 2 ? p.basketOption : -1);
    loadingProduct_ = false;
}

void frmMain::dgvMenuItems_SelectionChanged() {
    const int row = selectedRow(dgvMenuItems);
    if (row >= 0 && row != state_.currentProduct) {
        state_.currentProduct = row;
        loadSelectedProduct();
    } else if (row < 0) {
        dgvMenuItems->selectRow(state_.currentProduct);
    }
}

void frmMain::dgvMenuItems_CellMouseClick(int row, Qt::MouseButton button, const QPoint& globalPos) {
    if (button != Qt::RightButton) return;
    if (txtNameInput->hasFocus() || nudDecimalInput->hasFocus() || dtpTimeInput->hasFocus()) return;
    dgvMenuItems->setFocus(Qt::MouseFocusReason);
    dgvMenuItems->selectRow(row);
    menuDeleteProduct->popup(globalPos);
}

void frmMain::deleteProductToolStripMenuItem_Click() { deleteSelectedProduct(); }

void frmMain::deleteSelectedProduct() {
    const int row = selectedRow(dgvMenuItems);
    if (row < 0) return;
    const Prompts::Answer answer = Prompts::current().message(this, QStringLiteral("Delete selected product?"),
                                                              QStringLiteral("Delete..."), Prompts::Buttons::YesNo,
                                                              Prompts::Icon::None);
    if (answer == Prompts::Answer::Yes) resetDeletedProduct(library().products[row]);
    loadSelectedProduct();
}

void frmMain::rbProductEnabled_CheckedChanged() {
    if (!loadingProduct_) readUserInput(rbProductEnabled);
}

void frmMain::rbAIFEnabled_CheckedChanged() {
    if (!loadingProduct_) readUserInput(rbAIFEnabled);
}

void frmMain::cbBasketOption_SelectedIndexChanged() {
    if (!loadingProduct_ && cbBasketOption->currentIndex() >= 0) readUserInput(cbBasketOption);
}
