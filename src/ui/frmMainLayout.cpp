// Construction of the main window: every control, its place, look and initial state.
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTableWidget>

#include "data/KP8Menus.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/frmMain.h"

namespace {

// Every coordinate in the build methods assumes this 588 x 700 client area. relayout() measures
// the real size against it, so changing either number alone shifts or stretches controls even in a
// window of the old size.
constexpr int kDesignWidth = 588;
constexpr int kDesignHeight = 700;

const QColor kLightSteelBlue(176, 196, 222);

// The language lists of all three pages are filled from here, so one index means the same language
// in each, and it can serve directly as state_.currentInputLanguage.
QStringList languageItems() {
    QStringList items;
    for (const char* name : languageNames) items << QString::fromLatin1(name);
    return items;
}

void boxed(QLabel* label) {
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
    label->setLineWidth(1);
}

}  // namespace

// Sets the geometry and also records it as the design rectangle from which relayout() works. The
// record holds a plain pointer, so a placed widget must live as long as the window goes on being
// laid out.
template <typename W>
W* frmMain::place(W* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    // Each record starts as TopCentred. A caller that needs another anchor changes
    // placements_.back() straight after this call.
    placements_.push_back({widget, QRect(x, y, width, height), Placement::TopCentred});
    return widget;
}

QLabel* frmMain::sectionHeader(QWidget* page, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* label = place(new QLabel(text, page), x, y, w, h);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Fonts::sans(8.25, true));
    label->setAlignment(Qt::AlignCenter);
    boxed(label);
    return label;
}

QLabel* frmMain::captionLabel(QWidget* page, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* label = place(new ElidingLabel(text, page), x, y, w, h);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Fonts::sans(8.25, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    boxed(label);
    return label;
}

// Makes a clickable value field on the product page and ties it to the product value it shows.
// loadSelectedProduct() walks valueOf_ to fill the labels, so a value label made without this
// method would never get its text.
ClickLabel* frmMain::valueLabel(const char* name, int x, int y, int w, int h, ProductValue value) {
    auto* label = place(new ClickLabel(pnlMenuProducts), x, y, w, h);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Fonts::arial(8.25));
    label->setAlignment(Qt::AlignCenter);
    // A QLabel otherwise detects markup by itself, and a name that looks like a tag would be
    // rendered instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    // A child label does not paint its background by default, so the Window colour set below would
    // have no effect without this.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kLightSteelBlue);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // A click moves the focus to the label first, so an open editor commits before the next opens.
    label->setFocusPolicy(Qt::ClickFocus);
    boxed(label);
    valueOf_[label] = value;
    return label;
}

// The number of widths given decides the number of columns. Rows and cells are not made here.
QTableWidget* frmMain::listGrid(QWidget* page, const char* name, const QRect& r, std::initializer_list<int> widths,
                                bool growsWithHeight) {
    auto* grid = place(new QTableWidget(page), r.x(), r.y(), r.width(), r.height());
    // The last record is this grid's only because place() has just added it, so no other control
    // may be placed between the two lines.
    if (growsWithHeight) placements_.back().anchor = Placement::TopBottomCentred;
    grid->setObjectName(QString::fromLatin1(name));
    setUpListGrid(grid);
    // The columns must exist before the loop below can give them a width.
    grid->setColumnCount(static_cast<int>(widths.size()));
    int column = 0;
    for (int width : widths) grid->setColumnWidth(column++, width);
    return grid;
}

// The list is returned as a QComboBox, but buildLanesPage() casts it back to DropDownList without
// a check, so the class created here must stay that one or derive from it.
QComboBox* frmMain::dropDown(QWidget* page, const char* name, int x, int y, int w, int h) {
    auto* combo = place(new DropDownList(page), x, y, w, h);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setFont(Fonts::sans(9.75));
    combo->setEditable(false);
    return combo;
}

// Both buttons are children of their own panel, and radio buttons exclude each other only within
// one parent. This lets the product pair and the AIF pair share a page without clearing each
// other. The new buttons are handed back through the two pointer references.
QFrame* frmMain::radioPair(QWidget* page, const char* name, int x, int y, int w, QRadioButton*& first,
                           const char* firstName, const QString& firstText, QRadioButton*& second,
                           const char* secondName, const QString& secondText, int secondX) {
    auto* panel = place(new QFrame(page), x, y, w, 23);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Plain);
    first = new QRadioButton(firstText, panel);
    first->setObjectName(QString::fromLatin1(firstName));
    second = new QRadioButton(secondText, panel);
    second->setObjectName(QString::fromLatin1(secondName));
    for (QRadioButton* b : {first, second}) b->setFont(Fonts::sans(8.25, true));
    // Only the panel is placed; the buttons sit inside it and move along. With w = 282 and secondX
    // = 160 the first covers 3 to 157, and the second starts at 160 with a width of 119, which
    // leaves 3 pixels at the right.
    first->setGeometry(3, 1, secondX - 6, 20);
    second->setGeometry(secondX, 1, w - secondX - 3, 20);
    return panel;
}

// The size is the same for each button, so callers space them by it: on the groups page the first
// runs from 45 to 146 and the next starts at 152.
QPushButton* frmMain::button(QWidget* page, const char* name, const QString& text, int x, int y) {
    auto* b = place(new QPushButton(text, page), x, y, 101, 28);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(Fonts::sans(8.25, true));
    b->setAutoDefault(false);
    return b;
}

// Builds the window in a fixed order: the pages, the controls on them, the menu, and only then the
// size and layout. relayout() uses the pages, the menu bar and the three editors without checking
// them, so all must exist before it first runs.
void frmMain::InitializeComponent() {
    setObjectName(QStringLiteral("frmMain"));
    setFont(Fonts::sans(8.25));
    setWindowTitle(QStringLiteral("RL ZR7100 Vatcraft"));
    QIcon icon;
    // The resource name is built from the size, so a size added here needs a matching picture in
    // the resources. Qt then picks the picture that suits the place where the icon is shown.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/vatcraft-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    setCursor(Qt::ArrowCursor);

    // Back to front: the lanes page, the product page, the groups page, then the menu strip.
    pnllanes = new QWidget(this);
    pnllanes->setObjectName(QStringLiteral("pnllanes"));
    pnlMenuProducts = new QWidget(this);
    pnlMenuProducts->setObjectName(QStringLiteral("pnlMenuProducts"));
    pnlMenuGroups = new QWidget(this);
    pnlMenuGroups->setObjectName(QStringLiteral("pnlMenuGroups"));
    // The pages lie on top of each other and each covers the whole window, so a page that did not
    // paint its background would let the ones behind show through.
    for (QWidget* page : {pnllanes, pnlMenuProducts, pnlMenuGroups}) page->setAutoFillBackground(true);

    buildLanesPage();
    buildProductPage();
    buildGroupsPage();
    buildMenu();

    // This comes after the builders because a resize event leads to relayout(). A hidden window
    // gets that event only when it is shown, which is why the layout is also called directly
    // below.
    resize(kDesignWidth, kDesignHeight);
    // The outer minimum of 604 x 531 is this client area inside a standard frame.
    setMinimumSize(kDesignWidth, 531 - 39);
    relayout();
}

void frmMain::buildMenu() {
    msMain = new QMenuBar(this);
    msMain->setObjectName(QStringLiteral("msMain"));
    // The bar stays inside the window even on platforms with a shared menu bar at the top of the
    // screen. The pages leave their top 24 pixels free for it.
    msMain->setNativeMenuBar(false);
    msMain->setGeometry(0, 0, kDesignWidth, 24);

    msiFile = msMain->addMenu(QStringLiteral("&File"));
    msiFile->setObjectName(QStringLiteral("msiFile"));
    msiNew = msiFile->addAction(QStringLiteral("&New"));
    msiOpen = msiFile->addAction(QStringLiteral("&Open"));
    msiSave = msiFile->addAction(QStringLiteral("&Save"));
    // The access key is A because S already belongs to Save in the same menu.
    msiSaveAs = msiFile->addAction(QStringLiteral("Save &As"));
    toolStripSeparator1 = msiFile->addSeparator();
    msiExit = msiFile->addAction(QStringLiteral("&Exit"));
    msiHelp = msMain->addMenu(QStringLiteral("&Help"));
    msiHelp->setObjectName(QStringLiteral("msiHelp"));
    msiAbout = msiHelp->addAction(QStringLiteral("&About"));
    msiNew->setObjectName(QStringLiteral("msiNew"));
    msiOpen->setObjectName(QStringLiteral("msiOpen"));
    msiSave->setObjectName(QStringLiteral("msiSave"));
    msiSaveAs->setObjectName(QStringLiteral("msiSaveAs"));
    toolStripSeparator1->setObjectName(QStringLiteral("toolStripSeparator1"));
    msiExit->setObjectName(QStringLiteral("msiExit"));
    msiAbout->setObjectName(QStringLiteral("msiAbout"));
    for (QAction* action : {msiFile->menuAction(), msiHelp->menuAction()}) action->setShortcutContext(Qt::WindowShortcut);

    // The version stands apart at the right end of the strip; it has no command.
    version100000ToolStripMenuItem = new QLabel(QStringLiteral("Version: 00.00.000"), msMain);
    version100000ToolStripMenuItem->setObjectName(QStringLiteral("version100000ToolStripMenuItem"));
    version100000ToolStripMenuItem->setContentsMargins(6, 0, 8, 0);
    // As a corner widget the label keeps to the right edge when relayout() widens the bar.
    msMain->setCornerWidget(version100000ToolStripMenuItem, Qt::TopRightCorner);
    // The pages start at the top of the window, under the strip, so the bar has to lie above them
    // to be seen and clicked.
    msMain->raise();
}

// The right half is a two-column form: captions run from 294 to 449 and values from 455 to 576,
// which is also where the header across the top ends. A new row should keep to these edges.
void frmMain::buildProductPage() {
    QWidget* page = pnlMenuProducts;
    lblSettings = sectionHeader(page, "lblSettings", QStringLiteral("PRODUCT SET UP"), 12, 24, 564, 23);
    lblProductList = sectionHeader(page, "lblProductList", QStringLiteral("MENU PRODUCTS"), 12, 51, 275, 23);

    // Product names belong in column 1, where showProductName() writes them, so the order of the
    // columns cannot be changed here alone.
    dgvMenuItems = listGrid(page, "dgvMenuItems", QRect(12, 78, 275, 403), {30, 225}, true);

    lblLanguage = captionLabel(page, "lblLanguage", QStringLiteral("Input Language"), 294, 51, 155, 23);
    cbInputLanguage = dropDown(page, "cbInputLanguage", 455, 50, 121, 24);
    cbInputLanguage->addItems(languageItems());
    // Filling an empty list selects its first item. Clearing that afterwards keeps a language from
    // appearing chosen before one has been loaded.
    cbInputLanguage->setCurrentIndex(-1);

    pnlProductEnable = radioPair(page, "pnlProductEnable", 294, 80, 282, rbProductEnabled, "rbProductEnabled",
                                 QStringLiteral("Product Enabled"), rbProductDisabled, "rbProductDisabled",
                                 QStringLiteral("Product Disabled"), 160);
    // A new pair has neither button checked. This gives it a definite state until
    // loadSelectedProduct() sets it from the record.
    rbProductEnabled->setChecked(true);

    pbProductImage = place(new ClickLabel(page), 475, 109, 75, 75);
    pbProductImage->setObjectName(QStringLiteral("pbProductImage"));
    // The pixmap is stretched to the 75 x 75 square without keeping its proportions, so a picture
    // that is not square appears distorted.
    pbProductImage->setScaledContents(true);
    pbProductImage->setCursor(Qt::PointingHandCursor);
    // Unlike the value labels, the picture does not take the focus when clicked, so the focus
    // stays where it was.
    pbProductImage->setFocusPolicy(Qt::NoFocus);

    lblProductImage = captionLabel(page, "lblProductImage", QStringLiteral("Product Image"), 294, 161, 155, 23);
    // This label is 34 pixels high where the other values have 23, because a name may contain a
    // line break. It is also the one value that loadSelectedProduct() fills separately from the
    // rest.
    txtProductName = valueLabel("txtProductName", 455, 189, 121, 34, ProductValue::Name);
    lblProductName = captionLabel(page, "lblProductName", QStringLiteral("Product Name"), 294, 200, 155, 23);
    lblCookTemp = captionLabel(page, "lblCookTemp", QStringLiteral("Cook Temp"), 294, 227, 155, 23);
    txtCookTemp = valueLabel("txtCookTemp", 455, 227, 121, 23, ProductValue::CookTemp);
    lblCookTime = captionLabel(page, "lblCookTime", QStringLiteral("Cook Time"), 294, 254, 155, 23);
    txtCookTime = valueLabel("txtCookTime", 455, 254, 121, 23, ProductValue::CookTime);
    lblBasketLift = captionLabel(page, "lblBasketLift", QStringLiteral("Basket Option"), 294, 281, 155, 23);
    cbBasketOption = dropDown(page, "cbBasketOption", 455, 281, 121, 23);
    // The position of an item is the stored basketOption: NONE is 0, OPTION is 1 and FULL is 2.
    // Reordering would change the meaning of saved products, and a fourth item would also need the
    // limit of 2 in loadSelectedProduct() raised.
    cbBasketOption->addItems({QStringLiteral("NONE"), QStringLiteral("OPTION"), QStringLiteral("FULL")});
    cbBasketOption->setCurrentIndex(-1);
    lblCookFlex = captionLabel(page, "lblCookFlex", QStringLiteral("Sensitivity"), 294, 308, 155, 23);
    txtCookFlex = valueLabel("txtCookFlex", 455, 308, 121, 23, ProductValue::CookFlex);
    lblShakeTime1 = captionLabel(page, "lblShakeTime1", QStringLiteral("Shake 1"), 294, 335, 155, 23);
    txtShakeTime1 = valueLabel("txtShakeTime1", 455, 335, 121, 23, ProductValue::ShakeTime1);
    lblShakeTime2 = captionLabel(page, "lblShakeTime2", QStringLiteral("Shake 2"), 294, 363, 155, 23);
    txtShakeTime2 = valueLabel("txtShakeTime2", 455, 363, 121, 23, ProductValue::ShakeTime2);
    pnlAIFEnable = radioPair(page, "pnlAIFEnable", 294, 390, 282, rbAIFEnabled, "rbAIFEnabled",
                             QStringLiteral("AIF Enabled"), rbAIFDisabled, "rbAIFDisabled", QStringLiteral("AIF Disabled"),
                             160);
    rbAIFEnabled->setChecked(true);
    lblDrainTimer = captionLabel(page, "lblDrainTimer", QStringLiteral("DrainTimer"), 294, 417, 155, 23);
    txtDrainTimer = valueLabel("txtDrainTimer", 455, 417, 121, 23, ProductValue::DrainTimer);
    lblHoldTime = captionLabel(page, "lblHoldTime", QStringLiteral("HoldTime"), 294, 444, 155, 23);
    txtHoldTime = valueLabel("txtHoldTime", 455, 444, 121, 23, ProductValue::HoldTime);
    lblInstantOn = captionLabel(page, "lblInstantOn", QStringLiteral("InstantOn"), 294, 470, 155, 23);
    txtInstantOn = valueLabel("txtInstantOn", 455, 470, 121, 23, ProductValue::InstantOn);
    lblFilterCount = captionLabel(page, "lblFilterCount", QStringLiteral("Filter Count"), 294, 496, 155, 23);
    txtFilterCount = valueLabel("txtFilterCount", 455, 496, 121, 23, ProductValue::FilterCount);

    lblMenuGroups = place(new LinkLabel(QStringLiteral("Menu Groups"), page), 294, 635, 282, 23);
    lblMenuGroups->setObjectName(QStringLiteral("lblMenuGroups"));
    lblMenuGroups->setFont(Fonts::sans(8.25, true));
    lblMenuGroups->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // This link lies within the rectangle of lblMenuGroups, which reaches from 294 to 576. Being
    // created later, it is stacked above that label and receives the clicks on its own area.
    linkLabel2 = new LinkLabel(QStringLiteral("Lane Products"), page);
    linkLabel2->setObjectName(QStringLiteral("linkLabel2"));
    linkLabel2->setFont(Fonts::sans(8.25, true));
    linkLabel2->adjustSize();
    // The size comes from the text, so the label is placed only after adjustSize(); placed
    // earlier, the recorded design rectangle would hold the wrong size.
    place(linkLabel2, 480, 635, linkLabel2->width(), linkLabel2->height());

    btnImageList = button(page, "btnImageList", QStringLiteral("Image List"), 475, 660);

    // The three inline editors, hidden until a value label is clicked.
    txtNameInput = place(new CustomTextBox(true, page), 455, 190, 121, 34);
    txtNameInput->setObjectName(QStringLiteral("txtNameInput"));
    txtNameInput->setFont(Fonts::arial(8.25, true));
    txtNameInput->setMaxLength(19);
    nudDecimalInput = place(new DecimalSpinBox(page), 455, 228, 121, 20);
    nudDecimalInput->setObjectName(QStringLiteral("nudDecimalInput"));
    nudDecimalInput->setFont(Fonts::sans(8.25, true));
    dtpTimeInput = place(new TimePicker(page), 455, 255, 121, 20);
    dtpTimeInput->setObjectName(QStringLiteral("dtpTimeInput"));
    dtpTimeInput->setFont(Fonts::sans(8.25, true));
    // The list type is written out because the three pointers have different classes, from which
    // no common element type can be deduced.
    for (QWidget* editor : std::initializer_list<QWidget*>{txtNameInput, nudDecimalInput, dtpTimeInput}) {
        editor->hide();
        // Each pass drops the last record, so the three editors must be the last three controls
        // placed. Another control placed after them would lose its own record, and an editor would
        // keep one.
        placements_.pop_back();  // editors are placed over their label each time they open
    }

    // This menu is not part of the menu bar; dgvMenuItems_CellMouseClick() opens it at the pointer
    // after selecting the row that was right-clicked.
    menuDeleteProduct = new QMenu(this);
    menuDeleteProduct->setObjectName(QStringLiteral("menuDeleteProduct"));
    deleteProductToolStripMenuItem = menuDeleteProduct->addAction(QStringLiteral("Delete Product"));
    deleteProductToolStripMenuItem->setObjectName(QStringLiteral("deleteProductToolStripMenuItem"));
}

void frmMain::buildGroupsPage() {
    QWidget* page = pnlMenuGroups;
    lblGroupSetup = sectionHeader(page, "lblGroupSetup", QStringLiteral("GROUP SET UP"), 12, 24, 564, 23);
    lblInputLanguage = captionLabel(page, "lblInputLanguage", QStringLiteral("Input Language"), 12, 52, 155, 23);
    cbGroupLanguage = dropDown(page, "cbGroupLanguage", 173, 51, 115, 24);
    cbGroupLanguage->addItems(languageItems());
    cbGroupLanguage->setCurrentIndex(-1);
    lblGroups = sectionHeader(page, "lblGroups", QStringLiteral("MENU GROUPS"), 12, 78, 276, 23);

    // This grid keeps its height because controls stand right below it: it ends at 104 + 143 = 247
    // and the buttons start at 253.
    dgvMenuGroups = listGrid(page, "dgvMenuGroups", QRect(12, 104, 275, 143), {40, 233}, false);
    dgvMenuGroups->setCursor(Qt::ArrowCursor);

    btnAddGroup = button(page, "btnAddGroup", QStringLiteral("Add Group"), 45, 253);
    btnDeleteGroup = button(page, "btnDeleteGroup", QStringLiteral("Delete Group"), 152, 253);
    lblGroupName = captionLabel(page, "lblGroupName", QStringLiteral("Group Name"), 12, 284, 106, 23);
    txtGroupName = place(new CustomTextBox(false, page), 124, 284, 163, 22);
    txtGroupName->setObjectName(QStringLiteral("txtGroupName"));
    txtGroupName->setFont(Fonts::arial(9.75, true));
    txtGroupName->setMaxLength(9);
    pnlGroupEnable = radioPair(page, "pnlGroupEnable", 12, 311, 275, rbGroupEnabled, "rbGroupEnabled",
                               QStringLiteral("Group ON"), rbGroupDisabled, "rbGroupDisabled",
                               QStringLiteral("Group OFF"), 151);
    // The pair starts as off, unlike the pairs on the product page.
    rbGroupDisabled->setChecked(true);

    lblGroupProducts = sectionHeader(page, "lblGroupProducts", QStringLiteral("GROUP PRODUCTS"), 302, 51, 275, 23);
    // The tick column is wide enough to show the tick: at 5 pixels the box would be cut away.
    dgvMenuGroupProducts = listGrid(page, "dgvMenuGroupProducts", QRect(301, 78, 275, 403), {30, 22, 205}, true);

    linkLabel1 = new LinkLabel(QStringLiteral("Lane Products"), page);
    linkLabel1->setObjectName(QStringLiteral("linkLabel1"));
    linkLabel1->setFont(Fonts::sans(8.25, true));
    linkLabel1->adjustSize();
    place(linkLabel1, 100, 400, linkLabel1->width(), linkLabel1->height());
}

void frmMain::buildLanesPage() {
    QWidget* page = pnllanes;
    lanegrouplabel = captionLabel(page, "lanegrouplabel", QStringLiteral("MENU GROUPS"), 30, 50, 110, 23);
    lanegrouplabel->setAlignment(Qt::AlignCenter);
    lanegroup = dropDown(page, "lanegroup", 150, 50, 123, 24);
    QPalette white = lanegroup->palette();
    // Depending on the style, a list without an edit field is painted with the Button or the Base
    // colour, so both are made white.
    white.setColor(QPalette::Button, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    lanegroup->setPalette(white);
    languageselectionlabel =
        captionLabel(page, "languageselectionlabel", QStringLiteral("Input Language "), 310, 50, 121, 23);
    languageselectionlabel->setAlignment(Qt::AlignCenter);
    languageselection = dropDown(page, "languageselection", 440, 50, 120, 24);
    languageselection->addItems(languageItems());
    languageselection->setCurrentIndex(-1);

    // Four columns by three rows give exactly 12 places. A kLaneCount above 12 would read past the
    // end of rows, so the two must grow together.
    const int columns[] = {30, 175, 320, 460};
    const int rows[] = {125, 175, 225};
    for (int k = 0; k < kLaneCount; ++k) {
        // Names count from 1 and laneLists from 0. Lane 6 has k = 5, so it is named lane6, stands
        // in column 5 % 4 = 1 and row 5 / 4 = 1, at 175, 175, and is found at laneLists[5], as
        // laneSelectedIndexChanged(6) expects.
        const std::string name = "lane" + std::to_string(k + 1);
        auto* lane = static_cast<DropDownList*>(dropDown(page, name.c_str(), columns[k % 4], rows[k / 4], 100, 24));
        lane->setDropDownLimits(10, 150);
        laneLists[k] = lane;
    }

    lblMenuProducts = place(new LinkLabel(QStringLiteral("Menu Products"), page), 250, 320, 275, 23);
    lblMenuProducts->setObjectName(QStringLiteral("lblMenuProducts"));
    lblMenuProducts->setFont(Fonts::sans(8.25, true));
    lblMenuProducts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Needs InitializeComponent() to have built the controls, since relayout() touches them
// unconditionally.
void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// Every control keeps its distance from the top and moves sideways by half the change of width,
// so the layout stays centred and the page links keep clear of each other; the two tall grids
// also take up the change of height.
void frmMain::relayout() {
    // The minimum width equals the design width, so dx does not go below zero. At a width of 788
    // it is 100, and a caption designed at 294 moves to 394; an odd difference is rounded down.
    const int dx = (width() - kDesignWidth) / 2;
    const int dy = height() - kDesignHeight;
    // The pages fill the window and do not shift themselves, so dx is applied once, to the
    // controls within them.
    for (QWidget* page : {pnllanes, pnlMenuProducts, pnlMenuGroups}) page->setGeometry(0, 0, width(), height());
    msMain->setGeometry(0, 0, width(), 24);
    // Each pass starts from the design rectangle and not from the current geometry, so rounding
    // does not add up over many resizes. The labels must be moved here first because the open
    // editors below take their position from them.
    for (const Placement& p : placements_) {
        QRect r = p.design;
        switch (p.anchor) {
            case Placement::TopCentred: r.translate(dx, 0); break;
            case Placement::TopBottomCentred:
                r.translate(dx, 0);
                // At the minimum client height of 492, dy is -208 and a grid of 403 shrinks to
                // 195. The lower bound keeps the height from turning negative for a shorter grid
                // or window.
                r.setHeight(std::max(0, r.height() + dy));
                break;
        }
        p.widget->setGeometry(r);
    }
    // An open editor covers its label wherever the label went.
    for (QWidget* editor : std::initializer_list<QWidget*>{txtNameInput, nudDecimalInput, dtpTimeInput})
        if (QLabel* label = tagOf(editor); label && editor->isVisible()) editor->move(label->x(), label->y() + 1);
}
