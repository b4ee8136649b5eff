// Start-up, the page links, the menu bar, the Delete key and the window title.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>

#include "data/KP8Menus.h"
#include "data/LaneRules.h"
#include "data/NameRules.h"
#include "data/Version.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/PictureImages.h"
#include "ui/Prompts.h"
#include "ui/Text.h"
#include "ui/frmAbout.h"
#include "ui/frmMain.h"

// Brings the main window up, connects its controls to their handlers and switches between three
// stacked pages. The constructor creates the controls, wires them and only then fills them, so
// handlers can already run while the default menu loads. The code works on one shared product
// library and group table, reached through library() and groups(), and on the editing state in
// state_. New, Open, Save, Save As and About first call commitOpenEditors, so that a value still
// being typed is dealt with before the command runs. The application-wide event filter feeds the
// Delete key and some mouse clicks into the same handlers.
frmMain::frmMain() {
    Q_INIT_RESOURCE(vatcraft);  // the pictures and icons live in this static library
    state_.SelectLaneGroup = 0;
    InitializeComponent();
    wireEvents();
    initialize();
    // First position: centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out panels and task bars. Over an area of 1920 x 1040 at the
        // origin, a window of 1000 x 700 goes to (459, 169): QRect::center() gives (959, 519),
        // less half the window's size.
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

// main() destroys the window before the application object, so the filter comes off here;
// otherwise events sent during teardown could still reach a window whose members are gone.
frmMain::~frmMain() { qApp->removeEventFilter(this); }

// Both accessors hand out references to shared objects, not copies, so a change made through them
// changes the menu itself. The pointers behind them must not be null.
ProductLibrary& frmMain::library() const { return *KP8Menus_getProductsMenu(); }
ProductGroups_Tag& frmMain::groups() const { return *KP8Menus_getProductGroups(); }

// Runs once, after InitializeComponent has made the controls: a second call would connect each
// signal twice. valueOf_ must be complete by now, since a label added later would get no click
// handlers.
void frmMain::wireEvents() {
    // The window sees the Delete key before the focused control does.
    qApp->installEventFilter(this);
    msMain->installEventFilter(this);
    connect(msiFile, &QMenu::aboutToShow, this, &frmMain::msMain_MenuActivate);
    connect(msiHelp, &QMenu::aboutToShow, this, &frmMain::msMain_MenuActivate);
    connect(msiNew, &QAction::triggered, this, &frmMain::msiNew_Click);
    connect(msiOpen, &QAction::triggered, this, &frmMain::msiOpen_Click);
    connect(msiSave, &QAction::triggered, this, &frmMain::msiSave_Click);
    connect(msiSaveAs, &QAction::triggered, this, &frmMain::msiSaveAs_Click);
    connect(msiExit, &QAction::triggered, this, &frmMain::msiExit_Click);
    connect(msiAbout, &QAction::triggered, this, &frmMain::msiAbout_Click);

    connect(lblMenuGroups, &LinkLabel::linkClicked, this, &frmMain::lblMenuGroups_LinkClicked);
    connect(linkLabel2, &LinkLabel::linkClicked, this, &frmMain::linkLabel2_LinkClicked);
    connect(linkLabel1, &LinkLabel::linkClicked, this, &frmMain::linkLabel1_LinkClicked);
    connect(lblMenuProducts, &LinkLabel::linkClicked, this, &frmMain::lblMenuProducts_LinkClicked);

    // Product page.
    connect(dgvMenuItems, &QTableWidget::itemSelectionChanged, this, &frmMain::dgvMenuItems_SelectionChanged);
    connect(deleteProductToolStripMenuItem, &QAction::triggered, this, &frmMain::deleteProductToolStripMenuItem_Click);
    // One handler of each pair: toggled fires on both check and uncheck.
    connect(rbProductEnabled, &QRadioButton::toggled, this, &frmMain::rbProductEnabled_CheckedChanged);
    connect(rbAIFEnabled, &QRadioButton::toggled, this, &frmMain::rbAIFEnabled_CheckedChanged);
    connect(cbBasketOption, &QComboBox::currentIndexChanged, this, &frmMain::cbBasketOption_SelectedIndexChanged);
    connect(cbInputLanguage, &QComboBox::currentIndexChanged, this, &frmMain::cbInputLanguage_SelectedIndexChanged);
    for (const auto& [valueLabel, value] : valueOf_) {
        // The cast is unchecked, so every key of valueOf_ has to be a ClickLabel. Both lambdas
        // keep their own copy of the pointer, which stays good after the loop has moved on.
        auto* label = static_cast<ClickLabel*>(valueLabel);
        connect(label, &ClickLabel::mouseDown, this, [this, label] { valueDisplayControls_MouseDown(label); });
        connect(label, &ClickLabel::clicked, this, [this, label] { editUserInput(label); });
    }
    connect(dtpTimeInput, &TimePicker::leave, this, &frmMain::dtpTimeInput_Leave);
    connect(nudDecimalInput, &DecimalSpinBox::leave, this, &frmMain::nudDecimalInput_Leave);
    connect(txtNameInput, &CustomTextBox::leave, this, &frmMain::txtNameInput_Leave);
    connect(txtNameInput, &QTextEdit::textChanged, this, &frmMain::txtEditName_TextChanged);
    txtNameInput->keyDown = [this](QKeyEvent* e) { return txtEditName_KeyDown(e); };
    txtNameInput->keyPress = [this](QChar c) { return txtEditName_KeyPress(c); };
    // The pasted text is judged as a whole, against the input language in force at the moment of
    // the paste, because the lambda reads state_ only when it is called.
    txtNameInput->acceptsPaste = [this](const QString& text) {
        return nameAcceptsPaste(toU16(text), static_cast<std::uint8_t>(state_.currentInputLanguage));
    };
    connect(pbProductImage, &ClickLabel::clicked, this, &frmMain::pbProductImage_Click);
    connect(btnImageList, &QPushButton::clicked, this, &frmMain::btnImageList_Click);

    // Groups page.
    connect(dgvMenuGroups, &QTableWidget::itemSelectionChanged, this, &frmMain::dgvMenuGroups_SelectionChanged);
    connect(dgvMenuGroupProducts, &QTableWidget::itemSelectionChanged, this,
            &frmMain::dgvMenuGroupProducts_SelectionChanged);
    dgvMenuGroupProducts->viewport()->installEventFilter(this);
    connect(btnAddGroup, &QPushButton::clicked, this, [this] { addNewGroup(); });
    connect(btnDeleteGroup, &QPushButton::clicked, this, [this] { deleteSelectedGroup(); });
    connect(cbGroupLanguage, &QComboBox::currentIndexChanged, this, &frmMain::cbGroupLanguage_SelectedIndexChanged);
    connect(rbGroupEnabled, &QRadioButton::toggled, this, &frmMain::rbGroupEnabled_CheckedChanged);
    connect(txtGroupName, &CustomTextBox::leave, this, &frmMain::txtGroupName_Leave);
    txtGroupName->keyDown = [this](QKeyEvent* e) { return txtGroupName_KeyDown(e); };
    txtGroupName->keyPress = [this](QChar c) { return txtGroupName_KeyPress(c); };
    txtGroupName->acceptsPaste = [this](const QString& text) { return groupNamePasteFits(text); };

    // Lanes page.
    connect(lanegroup, &QComboBox::currentIndexChanged, this, &frmMain::lanegroup_SelectedIndexChanged);
    connect(languageselection, &QComboBox::currentIndexChanged, this,
            &frmMain::languageselection_SelectedIndexChanged);
    // laneLists counts from 0 but the handler takes lane numbers from 1, so a change in
    // laneLists[0] is reported as lane 1.
    for (int k = 0; k < kLaneCount; ++k)
        connect(laneLists[k], &QComboBox::currentIndexChanged, this, [this, k] { laneSelectedIndexChanged(k + 1); });
}

void frmMain::initialize() {
    version100000ToolStripMenuItem->setText(QStringLiteral("Version ") + QString::fromLatin1(kProgramVersion));
    // Reset before the grid and the language box are touched: selectRow and setCurrentIndex can
    // fire the handlers connected in wireEvents, which would otherwise run on unset state.
    state_.currentProduct = 0;
    state_.currentInputLanguage = 0;
    dgvMenuItems->setRowCount(kProductCount);
    for (int i = 0; i < kProductCount; ++i) {
        dgvMenuItems->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        auto* name = new QTableWidgetItem();
        name->setTextAlignment(Qt::AlignCenter);
        dgvMenuItems->setItem(i, 1, name);
    }
    dgvMenuItems->selectRow(state_.currentProduct);
    cbInputLanguage->setCurrentIndex(state_.currentInputLanguage);

    // An image that does not load is replaced by a blank instead of being skipped, so the
    // numbering holds: 5.png is entry 4 here and, behind the blank that loadDefaultMenu puts
    // first, entry 5 of lstProductImages.
    for (int i = 1; i <= 13; ++i) {
        QImage image(QStringLiteral(":/images/%1.png").arg(i));
        lstDefaultProductImages.push_back(image.isNull() ? Picture::blank() : toPicture(image));
    }
    // The default pictures have to be in their list by now, because loadDefaultMenu copies them.
    // The names, the selected product and the lane data follow, since they work on the library
    // that this call loads.
    loadDefaultMenu();
    state_.menuFileName.clear();
    setTitle();
    loadProductNames();
    loadSelectedProduct();
    loadDefaultLaneData();
    showPage(Page::Products);

    dgvMenuGroupProducts->clearContents();
    dgvMenuGroupProducts->setRowCount(kProductCount);
    for (int i = 0; i < kProductCount; ++i) {
        dgvMenuGroupProducts->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        auto* tick = new QTableWidgetItem();
        // Enabled only, neither checkable nor selectable by the user: Qt then leaves the tick
        // alone, and clicks go through eventFilter to dgvMenuGroupProducts_CellMouseClick.
        tick->setFlags(Qt::ItemIsEnabled);
        tick->setData(Qt::CheckStateRole, Qt::Unchecked);
        dgvMenuGroupProducts->setItem(i, 1, tick);
        auto* name = new QTableWidgetItem();
        name->setTextAlignment(Qt::AlignCenter);
        dgvMenuGroupProducts->setItem(i, 2, name);
    }
}

void frmMain::loadDefaultMenu() {
    state_.lstProductImages.clear();
    state_.lstProductImages.push_back(Picture::blank());
    for (const Picture& picture : lstDefaultProductImages) state_.lstProductImages.push_back(picture);
    KP8Menus_loadDefaultLibrary();
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no argument.
void frmMain::loadDefaultLaneData() { ::loadDefaultLaneData(library()); }

void frmMain::setTitle() {
    // For "/menus/lunch.cbr" the last slash is at 6 and the title ends in "lunch.cbr". Without a
    // slash the index is -1, so mid(0) keeps the whole name, and an empty name leaves nothing
    // after the dash.
    const int slash = static_cast<int>(state_.menuFileName.lastIndexOf(QLatin1Char('/')));
    setWindowTitle(QStringLiteral("RL ZR7100 Vatcraft - ") + state_.menuFileName.mid(slash + 1));
}

// The pages are stacked groups, products, lanes from front to back; a page shows while the
// pages in front of it are hidden.
void frmMain::showPage(Page page) {
    switch (page) {
        case Page::Products:
            pnlMenuGroups->hide();
            pnlMenuProducts->show();
            break;
        case Page::Groups:
            pnlMenuGroups->show();
            pnlMenuProducts->hide();
            break;
        case Page::Lanes:
            pnlMenuGroups->hide();
            pnlMenuProducts->hide();
            break;
    }
    // The lanes panel is shown for each page and is merely covered by the others, so its own
    // visibility tells nothing about the page in view. The menu bar is raised last to stay above
    // the panels.
    pnllanes->show();
    msMain->raise();
}

frmMain::Page frmMain::pageInView() const {
    // isVisibleTo answers for the panel relative to this window, so the result is right even
    // before the window itself is shown. Lanes is what remains when both panels in front are
    // hidden.
    if (pnlMenuGroups->isVisibleTo(this)) return Page::Groups;
    if (pnlMenuProducts->isVisibleTo(this)) return Page::Products;
    return Page::Lanes;
}

void frmMain::lblMenuGroups_LinkClicked() {
    pnlMenuProducts->hide();
    setGroupsView();
    showPage(Page::Groups);
}

void frmMain::linkLabel2_LinkClicked() {
    setGroupsView();
    loadSelectionFeilds();
    // groupCount serves as a zero-based index here: with 2 groups the third entry of the list is
    // chosen.
    lanegroup->setCurrentIndex(groups().groupCount);
}

void frmMain::linkLabel1_LinkClicked() {
    setGroupsView();
    languageselection->setCurrentIndex(0);
    loadSelectionFeilds();
    lanegroup->setCurrentIndex(groups().groupCount);
}

void frmMain::lblMenuProducts_LinkClicked() {
    pnlMenuGroups->hide();
    cbInputLanguage->setCurrentIndex(state_.currentInputLanguage);
    loadProductNames();
    loadSelectedProduct();
    dgvMenuItems->selectRow(0);
    showPage(Page::Products);
}

void frmMain::commitOpenEditors() {
    // The leave handlers are called directly because no focus change has happened to trigger them.
    // These three editors count as open while visible; the group name box is judged by focus, and
    // only on its own page.
    if (dtpTimeInput->isVisible()) dtpTimeInput_Leave();
    if (nudDecimalInput->isVisible()) nudDecimalInput_Leave();
    if (txtNameInput->isVisible()) txtNameInput_Leave();
    if (txtGroupName->hasFocus() && pageInView() == Page::Groups) saveGroupName();
}

// Opening the menu bar does not take the focus in Qt, so whatever is being edited is committed
// here, before any command of the menu can run.
void frmMain::msMain_MenuActivate() { commitOpenEditors(); }

// An action can be triggered without its menu being opened, by a shortcut for instance, so the
// commands commit again themselves and do not rely on msMain_MenuActivate.
void frmMain::msiNew_Click() {
    commitOpenEditors();
    newMenuFile();
}

void frmMain::msiOpen_Click() {
    commitOpenEditors();
    openMenuFile();
}

void frmMain::msiSave_Click() {
    commitOpenEditors();
    saveMenuFile();
}

void frmMain::msiSaveAs_Click() {
    commitOpenEditors();
    saveAsNewMenuFile();
}

// close() goes through closeEvent, so frmMain_FormClosing can still keep the window open.
void frmMain::msiExit_Click() { close(); }

void frmMain::msiAbout_Click() {
    commitOpenEditors();
    frmAbout about(this);
    about.exec();
}

// True means the key is used up; false lets it travel on to the focused control. With the cursor
// in a name box, Delete therefore removes a character and not the product or group. Modifiers are
// not looked at, so Shift+Delete counts as well.
bool frmMain::frmMain_KeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Delete) return false;
    switch (pageInView()) {
        case Page::Products:
            if (txtNameInput->hasFocus() || nudDecimalInput->hasFocus() || dtpTimeInput->isVisible()) return false;
            deleteSelectedProduct();
            return true;
        case Page::Groups:
            if (txtGroupName->hasFocus()) return false;
            deleteSelectedGroup();
            return true;
        case Page::Lanes: return false;
    }
    return false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // Only the first delivery of a key press counts: the one to the focused control, or
            // to the window itself when nothing has the focus.
            auto* widget = qobject_cast<QWidget*>(watched);
            // The filter sees the key presses of the whole application. Deliveries to objects that
            // are no widgets, and keys typed in a dialog or while another window is active, must
            // not delete anything here.
            if (widget == nullptr || !isActiveWindow() || widget->window() != this) break;
            QWidget* focus = QApplication::focusWidget();
            if (widget != (focus ? focus : this)) break;
            if (frmMain_KeyDown(static_cast<QKeyEvent*>(event))) return true;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A right click on the product list must not take the focus from an open editor, and
            // Qt gives the focus before any widget sees the click: it is caught at the window.
            if (watched == static_cast<QObject*>(windowHandle()) && mouse->button() == Qt::RightButton &&
                childAt(mouse->position().toPoint()) == dgvMenuItems->viewport()) {
                // Press and double click are swallowed as well, but only the release acts. The
                // position is relative to the window, so it is mapped into the viewport before
                // rowAt; below the last row that gives -1 and nothing opens.
                if (event->type() == QEvent::MouseButtonRelease) {
                    const QPoint at = dgvMenuItems->viewport()->mapFrom(this, mouse->position().toPoint());
                    const int row = dgvMenuItems->rowAt(at.y());
                    if (row >= 0) dgvMenuItems_CellMouseClick(row, Qt::RightButton, mouse->globalPosition().toPoint());
                }
                return true;
            }
            if (watched == msMain && event->type() == QEvent::MouseButtonPress) msMain_MenuActivate();
            if (watched == dgvMenuGroupProducts->viewport()) {
                // The click takes the focus (a group name being typed is stored) and toggles the
                // membership; this grid never shows a selected row.
                if (event->type() == QEvent::MouseButtonPress) {
                    dgvMenuGroupProducts->setFocus(Qt::MouseFocusReason);
                } else if (event->type() == QEvent::MouseButtonRelease) {
                    // Acting on the release means that a double click, which arrives as press,
                    // release, double click, release, calls the handler twice. The button is
                    // passed on for the handler to judge.
                    const int row = dgvMenuGroupProducts->rowAt(mouse->position().toPoint().y());
                    if (row >= 0) dgvMenuGroupProducts_CellMouseClick(row, mouse->button());
                }
                return true;
            }
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    frmMain_FormClosing(event);
    // The base class accepts the event, so calling it after frmMain_FormClosing has ignored the
    // event would turn the refusal into a close.
    if (event->isAccepted()) QWidget::closeEvent(event);
}
