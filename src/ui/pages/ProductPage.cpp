#include "ui/pages/ProductPage.h"

#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWindow>

#include "convert/Utf8Fields.h"
#include "data/NameRules.h"
#include "ui/app/ActiveWindowRestorer.h"
#include "ui/app/Prompts.h"
#include "ui/document/MenuDocument.h"
#include "ui/document/TextConversion.h"
#include "ui/pages/PageControls.h"
#include "ui/pictures/PictureImages.h"
#include "ui/pictures/frmImageList.h"
#include "ui/style/Fonts.h"
#include "ui/widgets/ClickLabel.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/DecimalSpinBox.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ListGrid.h"
#include "ui/widgets/TimePicker.h"

using namespace PageControls;

namespace {
const QColor kLightSteelBlue(176, 196, 222);
QString caption(ProductValue value) { return QString::fromLatin1(productValueCaption(value)); }
}  // namespace

ProductPage::ProductPage(MenuDocument& document, MenuSelection& selection, QWidget* parent)
    : LaidOutPage("pnlMenuProducts", parent), document_(document), selection_(selection) {
    buildControls();
    wireEvents();
}

ClickLabel* ProductPage::valueLabel(const char* name, const QRect& r, ProductValue value) {
    auto* label = layout_.place(new ClickLabel(this), r);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Fonts::arial(8.25));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kLightSteelBlue);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // Tab stops at it, and Return, Space or F2 opens its editor as a click does. A click gives it
    // the focus before it sees the press, so an open editor commits before the next opens.
    label->setTabStop(true);
    label->setCaption(caption(value));
    boxed(label);
    valueOf_[label] = value;
    return label;
}

void ProductPage::buildControls() {
    PageLayout& l = layout_;
    lblSettings = sectionHeader(l, this, "lblSettings", QStringLiteral("PRODUCT SET UP"), {12, 24, 564, 23});
    lblProductList = sectionHeader(l, this, "lblProductList", QStringLiteral("MENU PRODUCTS"), {12, 51, 275, 23});

    dgvMenuItems = listGrid(l, this, "dgvMenuItems", {12, 78, 275, 403}, {30, 225}, PageLayout::Anchor::TopAndBottom);
    dgvMenuItems->setAccessibleName(QStringLiteral("Menu products"));
    // Hidden, but a screen reader names the columns by them.
    dgvMenuItems->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Product")});

    lblLanguage = captionLabel(l, this, "lblLanguage", QStringLiteral("Input Language"), {294, 51, 155, 23});
    cbInputLanguage = dropDown(l, this, "cbInputLanguage", {455, 50, 121, 24});
    cbInputLanguage->setAccessibleName(QStringLiteral("Input language"));
    cbInputLanguage->addItems(languageItems());
    cbInputLanguage->setCurrentIndex(-1);

    pnlProductEnable = radioPair(l, this, "pnlProductEnable", {294, 80, 282, 23}, rbProductEnabled, "rbProductEnabled",
                                 QString::fromLatin1(productEnabledText(true)), rbProductDisabled, "rbProductDisabled",
                                 QString::fromLatin1(productEnabledText(false)), 160);
    rbProductEnabled->setChecked(true);

    pbProductImage = l.place(new ClickLabel(this), {475, 109, 75, 75});
    pbProductImage->setObjectName(QStringLiteral("pbProductImage"));
    pbProductImage->setScaledContents(true);
    pbProductImage->setCursor(Qt::PointingHandCursor);
    // A tab stop, so that the picture can be chosen from the keyboard: Return or Space opens the
    // choice as a click does.
    pbProductImage->setTabStop(true);
    pbProductImage->setCaption(QStringLiteral("Product Image"));

    lblProductImage = captionLabel(l, this, "lblProductImage", QStringLiteral("Product Image"), {294, 161, 155, 23});
    txtProductName = valueLabel("txtProductName", {455, 189, 121, 34}, ProductValue::Name);
    lblProductName = captionLabel(l, this, "lblProductName", caption(ProductValue::Name), {294, 200, 155, 23});
    lblCookTemp = captionLabel(l, this, "lblCookTemp", caption(ProductValue::CookTemp), {294, 227, 155, 23});
    txtCookTemp = valueLabel("txtCookTemp", {455, 227, 121, 23}, ProductValue::CookTemp);
    lblCookTime = captionLabel(l, this, "lblCookTime", caption(ProductValue::CookTime), {294, 254, 155, 23});
    txtCookTime = valueLabel("txtCookTime", {455, 254, 121, 23}, ProductValue::CookTime);
    lblBasketLift =
        captionLabel(l, this, "lblBasketLift", QString::fromLatin1(kBasketOptionCaption), {294, 281, 155, 23});
    cbBasketOption = dropDown(l, this, "cbBasketOption", {455, 281, 121, 23});
    cbBasketOption->setAccessibleName(QStringLiteral("Basket option"));
    for (const char* item : kBasketOptionItems) cbBasketOption->addItem(QString::fromLatin1(item));
    cbBasketOption->setCurrentIndex(-1);
    lblCookFlex = captionLabel(l, this, "lblCookFlex", caption(ProductValue::CookFlex), {294, 308, 155, 23});
    txtCookFlex = valueLabel("txtCookFlex", {455, 308, 121, 23}, ProductValue::CookFlex);
    lblShakeTime1 = captionLabel(l, this, "lblShakeTime1", caption(ProductValue::ShakeTime1), {294, 335, 155, 23});
    txtShakeTime1 = valueLabel("txtShakeTime1", {455, 335, 121, 23}, ProductValue::ShakeTime1);
    lblShakeTime2 = captionLabel(l, this, "lblShakeTime2", caption(ProductValue::ShakeTime2), {294, 363, 155, 23});
    txtShakeTime2 = valueLabel("txtShakeTime2", {455, 363, 121, 23}, ProductValue::ShakeTime2);
    pnlAIFEnable = radioPair(l, this, "pnlAIFEnable", {294, 390, 282, 23}, rbAIFEnabled, "rbAIFEnabled",
                             QString::fromLatin1(aifEnabledText(true)), rbAIFDisabled, "rbAIFDisabled",
                             QString::fromLatin1(aifEnabledText(false)), 160);
    rbAIFEnabled->setChecked(true);
    lblDrainTimer = captionLabel(l, this, "lblDrainTimer", caption(ProductValue::DrainTimer), {294, 417, 155, 23});
    txtDrainTimer = valueLabel("txtDrainTimer", {455, 417, 121, 23}, ProductValue::DrainTimer);
    lblHoldTime = captionLabel(l, this, "lblHoldTime", caption(ProductValue::HoldTime), {294, 444, 155, 23});
    txtHoldTime = valueLabel("txtHoldTime", {455, 444, 121, 23}, ProductValue::HoldTime);
    lblInstantOn = captionLabel(l, this, "lblInstantOn", caption(ProductValue::InstantOn), {294, 470, 155, 23});
    txtInstantOn = valueLabel("txtInstantOn", {455, 470, 121, 23}, ProductValue::InstantOn);
    lblFilterCount = captionLabel(l, this, "lblFilterCount", caption(ProductValue::FilterCount), {294, 496, 155, 23});
    txtFilterCount = valueLabel("txtFilterCount", {455, 496, 121, 23}, ProductValue::FilterCount);

    lblMenuGroups = pageLink(l, this, "lblMenuGroups", QStringLiteral("Menu Groups"), {294, 635}, {282, 23});
    linkLabel2 = pageLink(l, this, "linkLabel2", QStringLiteral("Lane Products"), {480, 635});

    btnImageList = button(l, this, "btnImageList", QStringLiteral("Image List"), 475, 660);

    menuDeleteProduct = new QMenu(this);
    menuDeleteProduct->setObjectName(QStringLiteral("menuDeleteProduct"));
    deleteProductToolStripMenuItem = menuDeleteProduct->addAction(QStringLiteral("Delete Product"));
    deleteProductToolStripMenuItem->setObjectName(QStringLiteral("deleteProductToolStripMenuItem"));
}

// The three inline editors, built when a value label first opens one and hidden until then; each
// opens over its label. In the tab order they follow the Image List button.
void ProductPage::buildEditors() {
    if (editorsBuilt()) return;
    txtNameInput = new CustomTextBox(true, this);
    txtNameInput->setGeometry(455, 190, 121, 34);
    txtNameInput->setObjectName(QStringLiteral("txtNameInput"));
    txtNameInput->setFont(Fonts::arial(8.25, true));
    txtNameInput->setMaxLength(kNameBoxLength);
    nudDecimalInput = new DecimalSpinBox(this);
    nudDecimalInput->setGeometry(455, 228, 121, 20);
    nudDecimalInput->setObjectName(QStringLiteral("nudDecimalInput"));
    nudDecimalInput->setFont(Fonts::sans(8.25, true));
    dtpTimeInput = new TimePicker(this);
    dtpTimeInput->setGeometry(455, 255, 121, 20);
    dtpTimeInput->setObjectName(QStringLiteral("dtpTimeInput"));
    dtpTimeInput->setFont(Fonts::sans(8.25, true));
    for (QWidget* editor : editors()) editor->hide();
    setTabOrder(btnImageList, txtNameInput);
    setTabOrder(txtNameInput, nudDecimalInput);
    setTabOrder(nudDecimalInput, dtpTimeInput);

    connect(dtpTimeInput, &TimePicker::leave, this, &ProductPage::dtpTimeInput_Leave);
    connect(nudDecimalInput, &DecimalSpinBox::leave, this, &ProductPage::nudDecimalInput_Leave);
    connect(dtpTimeInput, &TimePicker::discarded, this, [this] { dropEditor(dtpTimeInput); });
    connect(nudDecimalInput, &DecimalSpinBox::discarded, this, [this] { dropEditor(nudDecimalInput); });
    connect(txtNameInput, &CustomTextBox::leave, this, &ProductPage::txtNameInput_Leave);
    connect(txtNameInput, &QTextEdit::textChanged, this, &ProductPage::txtEditName_TextChanged);
    txtNameInput->keyDown = [this](QKeyEvent* e) { return txtEditName_KeyDown(e); };
    txtNameInput->keyPress = [this](QChar c) { return txtEditName_KeyPress(c); };
    txtNameInput->acceptsPaste = [this](const QString& text) {
        return nameAcceptsPaste(toU16(text), static_cast<std::uint8_t>(selection_.currentInputLanguage()));
    };
}

void ProductPage::wireEvents() {
    connect(lblMenuGroups, &LinkLabel::linkClicked, this, &ProductPage::menuGroupsLinkClicked);
    connect(linkLabel2, &LinkLabel::linkClicked, this, &ProductPage::laneProductsLinkClicked);
    connect(dgvMenuItems, &QTableWidget::itemSelectionChanged, this, &ProductPage::dgvMenuItems_SelectionChanged);
    connect(deleteProductToolStripMenuItem, &QAction::triggered, this,
            &ProductPage::deleteProductToolStripMenuItem_Click);
    // One handler of each pair: toggled fires on both check and uncheck.
    connect(rbProductEnabled, &QRadioButton::toggled, this, &ProductPage::rbProductEnabled_CheckedChanged);
    connect(rbAIFEnabled, &QRadioButton::toggled, this, &ProductPage::rbAIFEnabled_CheckedChanged);
    connect(cbBasketOption, &QComboBox::currentIndexChanged, this, &ProductPage::cbBasketOption_SelectedIndexChanged);
    connect(cbInputLanguage, &QComboBox::currentIndexChanged, this, &ProductPage::cbInputLanguage_SelectedIndexChanged);
    for (const auto& [label, value] : valueOf_) {
        connect(label, &ClickLabel::mouseDown, this, [this, label] { valueDisplayControls_MouseDown(label); });
        connect(label, &ClickLabel::clicked, this, [this, label] { editUserInput(label); });
        connect(label, &ClickLabel::activated, this, [this, label] {
            valueDisplayControls_MouseDown(label);
            editUserInput(label);
        });
    }
    connect(pbProductImage, &ClickLabel::clicked, this, &ProductPage::pbProductImage_Click);
    connect(pbProductImage, &ClickLabel::activated, this, &ProductPage::pbProductImage_Click);
    connect(btnImageList, &QPushButton::clicked, this, &ProductPage::btnImageList_Click);
}

void ProductPage::showEvent(QShowEvent* event) {
    LaidOutPage::showEvent(event);
    // A right click on the product list must not take the focus from an open editor, and Qt gives
    // the focus before any widget sees the click: so it is caught where it reaches the window.
    if (!watchingWindow_ && window()->windowHandle()) {
        window()->windowHandle()->installEventFilter(this);
        watchingWindow_ = true;
    }
}

bool ProductPage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window()->windowHandle() && isVisible() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::RightButton && window()->childAt(at) == dgvMenuItems->viewport()) {
            if (type == QEvent::MouseButtonRelease) {
                const int row = dgvMenuItems->rowAt(dgvMenuItems->viewport()->mapFrom(window(), at).y());
                if (row >= 0) dgvMenuItems_CellMouseClick(row, Qt::RightButton, mouse->globalPosition().toPoint());
            }
            return true;
        }
    }
    return LaidOutPage::eventFilter(watched, event);
}

// ---- showing the products -----------------------------------------------------------------------

const Product& ProductPage::product() const { return document_.product(selection_.currentProduct()); }

void ProductPage::fillProductRows() {
    dgvMenuItems->setRowCount(kProductCount);
    for (int i = 0; i < kProductCount; ++i) {
        dgvMenuItems->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        auto* name = new QTableWidgetItem();
        name->setTextAlignment(Qt::AlignCenter);
        dgvMenuItems->setItem(i, 1, name);
    }
}

void ProductPage::selectProduct(int row) { dgvMenuItems->selectRow(row); }
void ProductPage::showLanguage(int language) { cbInputLanguage->setCurrentIndex(language); }
void ProductPage::scrollListToTop() { dgvMenuItems->scrollToTop(); }
void ProductPage::scrollToCurrentProduct() {
    dgvMenuItems->scrollToItem(dgvMenuItems->item(selection_.currentProduct(), 0));
}

// The list row shows the name on one line; its tooltip keeps the line break.
void ProductPage::showProductName(int productIndex, const QString& name) {
    QTableWidgetItem* cell = dgvMenuItems->item(productIndex, 1);
    cell->setToolTip(name);
    cell->setText(fromU16(listCellText(toU16(name))));
}

void ProductPage::loadProductNames() {
    for (int i = 0; i < kProductCount; ++i)
        showProductName(i,
                        fromU16(Utility_readNameField(document_.product(i).name[selection_.currentInputLanguage()])));
    dgvMenuItems->selectRow(selection_.currentProduct());
}

void ProductPage::loadSelectedProduct() {
    const Product& p = product();
    // An index past the end of the image list can only come from a file made elsewhere.
    if (p.imageIndex >= document_.lstProductImages().size()) {
        Prompts::current().plain(this, QStringLiteral("Image index is invalid"));
        document_.repairImageIndex(selection_.currentProduct());
    }
    showProductPicture(p.imageIndex);

    const QString name = fromU16(Utility_readNameField(p.name[selection_.currentInputLanguage()]));
    txtProductName->setFullText(name);
    showProductName(selection_.currentProduct(), name);

    const std::uint8_t unit = document_.library().config.temperatureUnit;
    for (const auto& [label, value] : valueOf_)
        if (value != ProductValue::Name) label->setFullText(fromUtf8(valueText(p, value, unit)));

    // Showing a product stores nothing: only the operator's own switch changes the record.
    loadingProduct_ = true;
    (p.productEnabled != 0 ? rbProductEnabled : rbProductDisabled)->setChecked(true);
    (p.aifEnabled != 0 ? rbAIFEnabled : rbAIFDisabled)->setChecked(true);
    // A basket option above 2 has no item: none is selected and the value stays until one is.
    cbBasketOption->setCurrentIndex(p.basketOption <= 2 ? p.basketOption : -1);
    loadingProduct_ = false;
}

void ProductPage::dgvMenuItems_SelectionChanged() {
    const int row = selectedRow(dgvMenuItems);
    if (row >= 0 && row != selection_.currentProduct()) {
        selection_.setCurrentProduct(row);
        loadSelectedProduct();
    } else if (row < 0) {
        // The list always shows the product in view. A selection cleared on the way to another
        // (a screen reader's choice of a row clears it first) is not put back.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (selectedRow(dgvMenuItems) < 0) dgvMenuItems->selectRow(selection_.currentProduct());
            },
            Qt::QueuedConnection);
    }
}

void ProductPage::dgvMenuItems_CellMouseClick(int row, Qt::MouseButton button, const QPoint& globalPos) {
    if (button != Qt::RightButton) return;
    if (editorsBuilt() && (txtNameInput->hasFocus() || nudDecimalInput->hasFocus() || dtpTimeInput->hasFocus())) return;
    dgvMenuItems->setFocus(Qt::MouseFocusReason);
    dgvMenuItems->selectRow(row);
    menuDeleteProduct->popup(globalPos);
}

void ProductPage::deleteProductToolStripMenuItem_Click() { deleteSelectedProduct(); }

void ProductPage::deleteSelectedProduct() {
    const int row = selectedRow(dgvMenuItems);
    if (row < 0) return;
    const Prompts::Answer answer =
        Prompts::current().message(this, QStringLiteral("Delete selected product?"), QStringLiteral("Delete..."),
                                   Prompts::Buttons::YesNo, Prompts::Icon::None);
    if (answer == Prompts::Answer::Yes) document_.deleteProduct(row);
    loadSelectedProduct();
}

void ProductPage::rbProductEnabled_CheckedChanged() {
    if (!loadingProduct_) readUserInput(rbProductEnabled);
}

void ProductPage::rbAIFEnabled_CheckedChanged() {
    if (!loadingProduct_) readUserInput(rbAIFEnabled);
}

void ProductPage::cbBasketOption_SelectedIndexChanged() {
    if (!loadingProduct_ && cbBasketOption->currentIndex() >= 0) readUserInput(cbBasketOption);
}

// ---- the product's picture and the image list dialog ----------------------------------------------

void ProductPage::showProductPicture(int index) {
    const ImageList& pictures = document_.lstProductImages();
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        pbProductImage->clear();
        pbProductImage->setAccessibleName(QString());
        return;
    }
    pbProductImage->setPixmap(toPixmap(pictures[std::size_t(index)]));
    // A screen reader hears which picture of the image list it is.
    pbProductImage->setAccessibleName(index == 0 ? QStringLiteral("Product Image: the blank picture")
                                                 : QStringLiteral("Product Image: picture %1").arg(index));
}

void ProductPage::pbProductImage_Click() { selectProductImage(); }
void ProductPage::btnImageList_Click() { editImageList(); }

void ProductPage::selectProductImage() {
    const int productIndex = selection_.currentProduct();
    const ActiveWindowRestorer back;
    frmImageList dialog(document_, true, window());
    if (dialog.exec() != QDialog::Accepted) return;
    const int chosen = dialog.selectedIndex();
    if (chosen < 0 || chosen >= static_cast<int>(document_.lstProductImages().size())) return;
    document_.setProductImage(productIndex, chosen);
    if (productIndex == selection_.currentProduct()) showProductPicture(chosen);
}

void ProductPage::editImageList() {
    const ActiveWindowRestorer back;
    frmImageList dialog(document_, false, window());
    dialog.exec();
}
