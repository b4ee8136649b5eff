// The product page: the list of the 40 products and the values of the current one, edited
// through three inline editors that commit when they are left.
//
// ProductPage.cpp builds the page and shows the products; ProductValueEntry.cpp holds the
// inline editors, their commit and the name rules.
#pragma once

#include <array>
#include <map>

#include "data/ProductRules.h"
#include "ui/pages/PageLayout.h"

class ClickLabel;
class CustomTextBox;
class DecimalSpinBox;
class LinkLabel;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TimePicker;
class MenuDocument;
class MenuSelection;
struct Product;

class ProductPage : public LaidOutPage {
    Q_OBJECT
public:
    ProductPage(MenuDocument& document, MenuSelection& selection, QWidget* parent);

    // ---- operations of the page ----
    void loadProductNames();
    void loadSelectedProduct();
    void deleteSelectedProduct();
    void selectProductImage();
    void editImageList();

    // ---- what the frame asks of the page ----
    // The 40 numbered rows of the product list.
    void fillProductRows();
    // Selects `row` of the product list (its handler shows that product when it differs).
    void selectProduct(int row);
    // Selects `language` in the page's language list; its handler switches when it differs.
    void showLanguage(int language);
    void scrollListToTop();
    // Scrolls the product list so that the current product's row is in view.
    void scrollToCurrentProduct();
    // Commits whatever editor is open, as leaving it would.
    void commitOpenEditor();
    // The close command's commit: every open editor in turn; false when one was refused.
    bool commitOpenEditorsForClose();
    // While an editor takes the Delete key, the window must not delete the product.
    bool editorTakesDeleteKey() const;

signals:
    void menuGroupsLinkClicked();
    void laneProductsLinkClicked();

protected:
    void laidOut() override { placeEditorsOverTheirLabels(); }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- construction and showing (ProductPage.cpp) ----
    void buildControls();
    void wireEvents();
    ClickLabel* valueLabel(const char* name, const QRect& r, ProductValue value);
    void buildEditors();
    bool editorsBuilt() const { return txtNameInput != nullptr; }
    void dgvMenuItems_SelectionChanged();
    void dgvMenuItems_CellMouseClick(int row, Qt::MouseButton button, const QPoint& globalPos);
    void deleteProductToolStripMenuItem_Click();
    void rbProductEnabled_CheckedChanged();
    void rbAIFEnabled_CheckedChanged();
    void cbBasketOption_SelectedIndexChanged();
    void pbProductImage_Click();
    void btnImageList_Click();
    void showProductPicture(int index);
    void showProductName(int product, const QString& name);
    const Product& product() const;

    // ---- value entry (ProductValueEntry.cpp) ----
    void editUserInput(ClickLabel* label);
    bool readUserInput(QWidget* control);
    void valueDisplayControls_MouseDown(ClickLabel* label);
    void dtpTimeInput_Leave();
    void nudDecimalInput_Leave();
    void txtNameInput_Leave();
    bool txtEditName_KeyDown(QKeyEvent* event);
    bool txtEditName_KeyPress(QChar c);
    void txtEditName_TextChanged();
    void cbInputLanguage_SelectedIndexChanged();
    // The three editors in the order they commit: the time, the number, the name editor.
    std::array<QWidget*, 3> editors() const;
    bool anyEditorVisible() const;
    void hideEditor(QWidget* editor);
    void leaveEditor(QWidget* editor);
    // Closes an editor without storing what was typed (Escape): its label shows the stored value.
    void dropEditor(QWidget* editor);
    void takeTypedEntry(QWidget* editor);
    void placeEditorsOverTheirLabels();
    ClickLabel* tagOf(QWidget* editor) const;

    MenuDocument& document_;
    MenuSelection& selection_;

    QLabel* lblSettings = nullptr;
    QLabel* lblProductList = nullptr;
    QTableWidget* dgvMenuItems = nullptr;
    QLabel* lblLanguage = nullptr;
    QComboBox* cbInputLanguage = nullptr;
    QFrame* pnlProductEnable = nullptr;
    QRadioButton* rbProductEnabled = nullptr;
    QRadioButton* rbProductDisabled = nullptr;
    ClickLabel* pbProductImage = nullptr;
    QLabel* lblProductImage = nullptr;
    ClickLabel* txtProductName = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblCookTemp = nullptr;
    ClickLabel* txtCookTemp = nullptr;
    QLabel* lblCookTime = nullptr;
    ClickLabel* txtCookTime = nullptr;
    QLabel* lblBasketLift = nullptr;
    QComboBox* cbBasketOption = nullptr;
    QLabel* lblCookFlex = nullptr;
    ClickLabel* txtCookFlex = nullptr;
    QLabel* lblShakeTime1 = nullptr;
    ClickLabel* txtShakeTime1 = nullptr;
    QLabel* lblShakeTime2 = nullptr;
    ClickLabel* txtShakeTime2 = nullptr;
    QFrame* pnlAIFEnable = nullptr;
    QRadioButton* rbAIFEnabled = nullptr;
    QRadioButton* rbAIFDisabled = nullptr;
    QLabel* lblDrainTimer = nullptr;
    ClickLabel* txtDrainTimer = nullptr;
    QLabel* lblHoldTime = nullptr;
    ClickLabel* txtHoldTime = nullptr;
    QLabel* lblInstantOn = nullptr;
    ClickLabel* txtInstantOn = nullptr;
    QLabel* lblFilterCount = nullptr;
    ClickLabel* txtFilterCount = nullptr;
    LinkLabel* lblMenuGroups = nullptr;
    LinkLabel* linkLabel2 = nullptr;
    QPushButton* btnImageList = nullptr;
    CustomTextBox* txtNameInput = nullptr;
    DecimalSpinBox* nudDecimalInput = nullptr;
    TimePicker* dtpTimeInput = nullptr;
    QMenu* menuDeleteProduct = nullptr;
    QAction* deleteProductToolStripMenuItem = nullptr;

    std::map<ClickLabel*, ProductValue> valueOf_;
    // The last text of the name box that kept the name rules: what a rule-breaking change falls
    // back to.
    QString nameOldValue;
    // The product and language an open editor was opened for: it commits to them.
    int editorProduct_ = 0;
    int editorLanguage_ = 0;
    // True while the page is filled from the record: the switches it sets store nothing.
    bool loadingProduct_ = false;
    // True while the name box is loaded by the program: its text is the stored one, not the
    // operator's change, and is not judged by the name rules.
    bool loadingName_ = false;
    bool committing_ = false;
    bool watchingWindow_ = false;
};
