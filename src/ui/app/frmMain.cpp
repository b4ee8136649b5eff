#include "ui/app/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "data/MenuRules.h"
#include "data/Version.h"
#include "ui/app/ActiveWindowRestorer.h"
#include "ui/app/ProgramIcon.h"
#include "ui/app/frmAbout.h"
#include "ui/document/FileNames.h"
#include "ui/document/HistoryKeys.h"
#include "ui/pages/GroupsPage.h"
#include "ui/pages/LanesPage.h"
#include "ui/pages/PageAccessible.h"
#include "ui/pages/PageArea.h"
#include "ui/pages/PageFocus.h"
#include "ui/pages/PageLayout.h"
#include "ui/pages/ProductPage.h"
#include "ui/style/DesignedPalette.h"
#include "ui/style/Fonts.h"
#include "ui/widgets/Accessibility.h"

frmMain::frmMain() : document_(selection_) {
    useDesignedPalette(this);
    installAccessibility();
    installPageAccessibility();
    selection_.setSelectLaneGroup(0);
    InitializeComponent();
    wireEvents();
    initialize();
    // First position: centred on the screen, within it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    fitIntoScreen();
}

// The window within the screen's available area at any scale: never larger than the area, its
// least size too, and placed in it whole, title bar and all. Where the page as designed is larger,
// the page scrolls inside the window (PageArea) and the menu strip stays in view.
void frmMain::fitIntoScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The window manager's frame, once it has one.
    const QSize frame = frameGeometry().size() - size();
    fittedFrame_ = frame;
    const QSize room = area.size() - frame;
    setMinimumSize(QSize(kDesignWidth, kLeastHeight).boundedTo(room));
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
    QRect outer = frameGeometry();
    outer.moveLeft(std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() - outer.width() + 1)));
    outer.moveTop(std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1)));
    if (outer.topLeft() != frameGeometry().topLeft()) move(outer.topLeft());
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown, the window has the frame the window manager gave it (or none): fit it again.
    QTimer::singleShot(0, this, &frmMain::fitIntoScreen);
}

// A window manager frames the window some time after it is shown; the window is fitted again then,
// with its frame, but not when the operator merely moves or resizes it.
void frmMain::fitAgainWhenFramed() {
    if (isVisible() && frameGeometry().size() - size() != fittedFrame_)
        QTimer::singleShot(0, this, &frmMain::fitIntoScreen);
}

void frmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitAgainWhenFramed();
}

frmMain::~frmMain() = default;

void frmMain::InitializeComponent() {
    setObjectName(QStringLiteral("frmMain"));
    setFont(Fonts::sans(8.25));
    setWindowTitle(QStringLiteral("RL ZR7100 Vatcraft"));
    setCursor(Qt::ArrowCursor);
    // A menu file dropped on the window opens (dropEvent).
    setAcceptDrops(true);

    // The product page is in view at start; the groups and lanes pages are built when they are
    // first needed (lanesPage(), groupsPage()), and take their place in the stack then.
    pageArea_ = new PageArea(this);
    pnlMenuProducts = new ProductPage(document_, selection_, pageArea_->stack());
    pageArea_->add(pnlMenuProducts);
    buildMenu();

    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, kLeastHeight);
    placePages();
}

// The pages fill the client area under the menu strip (PageArea places them, their top under the
// strip) and place their own controls.
void frmMain::placePages() {
    pageArea_->setGeometry(0, kMenuStripHeight, width(), height() - kMenuStripHeight);
    msMain->setGeometry(0, 0, width(), kMenuStripHeight);
    placeVersion();
}

void frmMain::placeVersion() {
    const QStyle* style = msMain->style();
    const int panel = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, msMain);
    const int hmargin = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, msMain) + panel;
    const int vmargin = style->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, msMain) + panel;
    const QSize size = version100000ToolStripMenuItem->sizeHint();
    version100000ToolStripMenuItem->setGeometry(QStyle::visualRect(
        layoutDirection(), msMain->geometry(), QRect(QPoint(msMain->width() - size.width() - hmargin, vmargin), size)));
}

// Back to front the window holds the lanes page, the product page, the groups page and the menu
// strip. A page built late shows what it would have shown had it been built at start: the pages
// hold no data of their own, and what the frame set on the lanes page before is set now.
LanesPage& frmMain::lanesPage() {
    if (pnllanes == nullptr) {
        pnllanes = new LanesPage(document_, selection_, pageArea_->stack());
        if (pendingLaneLanguage_ >= 0) pnllanes->presetLanguage(pendingLaneLanguage_);
        connect(pnllanes, &LanesPage::menuProductsLinkClicked, this, &frmMain::lblMenuProducts_LinkClicked);
        connect(pnllanes, &LanesPage::showRequested, this, [this] { showPage(Page::Lanes); });
        pageArea_->add(pnllanes);
        pnllanes->lower();
        pnllanes->show();  // the lanes page is never hidden: the pages in front of it are
    }
    return *pnllanes;
}

GroupsPage& frmMain::groupsPage() {
    if (pnlMenuGroups == nullptr) {
        pnlMenuGroups = new GroupsPage(document_, selection_, pageArea_->stack());
        pnlMenuGroups->fillProductRows();
        connect(pnlMenuGroups, &GroupsPage::laneProductsLinkClicked, this, &frmMain::linkLabel1_LinkClicked);
        pageArea_->add(pnlMenuGroups);
        pnlMenuGroups->raise();
        pnlMenuGroups->hide();
    }
    return *pnlMenuGroups;
}

void frmMain::buildMenu() {
    msMain = new QMenuBar(this);
    msMain->setObjectName(QStringLiteral("msMain"));
    msMain->setNativeMenuBar(false);
    msMain->setGeometry(0, 0, kDesignWidth, kMenuStripHeight);

    msiFile = msMain->addMenu(QStringLiteral("&File"));
    msiFile->setObjectName(QStringLiteral("msiFile"));
    msiNew = msiFile->addAction(QStringLiteral("&New"));
    msiOpen = msiFile->addAction(QStringLiteral("&Open"));
    msiSave = msiFile->addAction(QStringLiteral("&Save"));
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
    for (QAction* action : {msiFile->menuAction(), msiHelp->menuAction()})
        action->setShortcutContext(Qt::WindowShortcut);

    // The version stands apart at the right end of the strip; it has no command. It lies over the
    // strip, where the strip would place a corner widget, rather than in it: a screen reader meets
    // only the menus among the menu bar's children.
    version100000ToolStripMenuItem = new QLabel(QStringLiteral("Version: 00.00.000"), this);
    version100000ToolStripMenuItem->setObjectName(QStringLiteral("version100000ToolStripMenuItem"));
    version100000ToolStripMenuItem->setContentsMargins(6, 0, 8, 0);
    msMain->raise();
    version100000ToolStripMenuItem->raise();
}

void frmMain::wireEvents() {
    // The window sees the Delete key before the focused control does; the name box and the number
    // editor take it for themselves (they claim it before any shortcut of the window).
    const auto windowKey = [this](const QKeySequence& keys, void (frmMain::*handler)()) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, handler);
    };
    windowKey(QKeySequence(Qt::Key_Delete), &frmMain::frmMain_KeyDown);
    // The history's keys, on every page; an editor with the focus keeps them for its own typing.
    windowKey(HistoryKeys::undo(), &frmMain::undoStep);
    for (const QKeySequence& keys : HistoryKeys::redo()) windowKey(keys, &frmMain::redoStep);
    connect(&document_, &MenuDocument::stepShown, this, &frmMain::showStep);
    // The file commands, Exit and About, each with the desktop's usual key for it, which runs its
    // menu item's handler. The menu items keep their texts, so the keys are window shortcuts of
    // their own.
    const auto menuCommand = [&](QAction* item, const QKeySequence& keys, void (frmMain::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
        windowKey(keys, handler);
    };
    menuCommand(msiNew, QKeySequence(Qt::CTRL | Qt::Key_N), &frmMain::msiNew_Click);
    menuCommand(msiOpen, QKeySequence(Qt::CTRL | Qt::Key_O), &frmMain::msiOpen_Click);
    menuCommand(msiSave, QKeySequence(Qt::CTRL | Qt::Key_S), &frmMain::msiSave_Click);
    menuCommand(msiSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &frmMain::msiSaveAs_Click);
    menuCommand(msiExit, QKeySequence(Qt::CTRL | Qt::Key_Q), &frmMain::msiExit_Click);
    menuCommand(msiAbout, QKeySequence(Qt::Key_F1), &frmMain::msiAbout_Click);

    msMain->installEventFilter(this);
    connect(msiFile, &QMenu::aboutToShow, this, &frmMain::msMain_MenuActivate);
    connect(msiHelp, &QMenu::aboutToShow, this, &frmMain::msMain_MenuActivate);

    connect(pnlMenuProducts, &ProductPage::menuGroupsLinkClicked, this, &frmMain::lblMenuGroups_LinkClicked);
    connect(pnlMenuProducts, &ProductPage::laneProductsLinkClicked, this, &frmMain::linkLabel2_LinkClicked);
}

void frmMain::initialize() {
    version100000ToolStripMenuItem->setText(QStringLiteral("Version ") + QString::fromLatin1(kProgramVersion));
    placeVersion();
    selection_.setCurrentProduct(0);
    selection_.setCurrentInputLanguage(0);
    pnlMenuProducts->fillProductRows();
    pnlMenuProducts->selectProduct(selection_.currentProduct());
    pnlMenuProducts->showLanguage(selection_.currentInputLanguage());

    loadDefaultMenu();
    document_.setMenuFileName(QString());
    setTitle();
    pnlMenuProducts->loadProductNames();
    pnlMenuProducts->loadSelectedProduct();
    loadDefaultLaneData();
    showPage(Page::Products);
}

void frmMain::loadDefaultMenu() { document_.loadDefaultMenu(); }

void frmMain::loadDefaultLaneData() { document_.loadDefaultLaneData(); }

void frmMain::setTitle() {
    const QString& fileName = document_.menuFileName();
    // The name after the last folder separator: on Windows a backslash as well (a name given on
    // the command line, by Explorer's "%1"), though Qt's own paths there use slashes.
    qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    slash = std::max(slash, fileName.lastIndexOf(QLatin1Char('\\')));
#endif
    setWindowTitle(QStringLiteral("RL ZR7100 Vatcraft - ") + shownFileName(fileName.mid(slash + 1)));
}

// The desktop changed its palette while the editor runs: the window takes its designed one, if it
// had none of its own yet (it keeps it once it has).
void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) &&
        !testAttribute(Qt::WA_SetPalette))
        useDesignedPalette(this);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePages();
    fitAgainWhenFramed();
}

// The pages are stacked groups, products, lanes from front to back; a page shows while the
// pages in front of it are hidden.
void frmMain::showPage(Page page) {
    switch (page) {
        case Page::Products:
            if (pnlMenuGroups) pnlMenuGroups->hide();
            pnlMenuProducts->show();
            break;
        case Page::Groups:
            groupsPage().show();
            pnlMenuProducts->hide();
            break;
        case Page::Lanes:
            if (pnlMenuGroups) pnlMenuGroups->hide();
            pnlMenuProducts->hide();
            lanesPage();
            break;
    }
    if (pnllanes) pnllanes->show();
    for (LaidOutPage* shown : {static_cast<LaidOutPage*>(pnlMenuProducts), static_cast<LaidOutPage*>(pnlMenuGroups),
                               static_cast<LaidOutPage*>(pnllanes)})
        if (shown) shown->setInView(shown == pageWidget(page));
    msMain->raise();
    version100000ToolStripMenuItem->raise();
    selection_.setPage(page);
    // The keyboard goes along to the page in view: a control out of view keeps no focus (a link
    // followed with Return would otherwise still have it).
    QWidget* focused = QApplication::focusWidget();
    QWidget* shown = pageWidget(page);
    if (focused && focused->window() == this && shown && !shown->isAncestorOf(focused) &&
        !msMain->isAncestorOf(focused))
        if (QWidget* first = nextTabStop(shown, nullptr, true)) first->setFocus(Qt::OtherFocusReason);
}

QWidget* frmMain::pageWidget(Page page) const {
    switch (page) {
        case Page::Products: return pnlMenuProducts;
        case Page::Groups: return pnlMenuGroups;
        case Page::Lanes: return pnllanes;
    }
    return nullptr;
}

bool frmMain::focusNextPrevChild(bool next) {
    QWidget* page = pageWidget(pageInView());
    QWidget* to = page ? nextTabStop(page, QApplication::focusWidget(), next) : nullptr;
    if (to == nullptr) return false;
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

frmMain::Page frmMain::pageInView() const {
    if (pnlMenuGroups && pnlMenuGroups->isVisibleTo(this)) return Page::Groups;
    if (pnlMenuProducts->isVisibleTo(this)) return Page::Products;
    return Page::Lanes;
}

// ---- the page links ------------------------------------------------------------------------------

void frmMain::lblMenuGroups_LinkClicked() {
    pnlMenuProducts->hide();
    groupsPage().setGroupsView();
    showPage(Page::Groups);
}

// Entering the lanes page rebuilds the groups page and the lane-group list from the menu, as
// entering the groups page does.
void frmMain::linkLabel2_LinkClicked() {
    groupsPage().setGroupsView();
    lanesPage().loadLaneGroupList();
    lanesPage().loadSelectionFeilds();
    lanesPage().selectAllRecipesEntry();
}

// The lanes page's language list has no selection until it was first shown: selecting English
// there switches the input language to English on the way through the groups page.
void frmMain::linkLabel1_LinkClicked() {
    groupsPage().setGroupsView();
    lanesPage().loadLaneGroupList();
    lanesPage().selectLanguage(0);
    lanesPage().loadSelectionFeilds();
    lanesPage().selectAllRecipesEntry();
}

void frmMain::lblMenuProducts_LinkClicked() {
    if (pnlMenuGroups) pnlMenuGroups->hide();
    pnlMenuProducts->showLanguage(selection_.currentInputLanguage());
    pnlMenuProducts->loadProductNames();
    pnlMenuProducts->loadSelectedProduct();
    pnlMenuProducts->selectProduct(0);
    showPage(Page::Products);
}

// ---- the menu bar and the Delete key ---------------------------------------------------------------

void frmMain::commitOpenEditors() {
    pnlMenuProducts->commitOpenEditor();
    if (pageInView() == Page::Groups && pnlMenuGroups->nameBoxHasFocus()) pnlMenuGroups->saveGroupName();
}

// Opening the menu bar does not take the focus in Qt, so whatever is being edited is committed
// here, before any command of the menu can run.
void frmMain::msMain_MenuActivate() { commitOpenEditors(); }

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

void frmMain::msiExit_Click() { close(); }

void frmMain::msiAbout_Click() {
    commitOpenEditors();
    const ActiveWindowRestorer back;
    frmAbout about(this);
    about.exec();
}

void frmMain::frmMain_KeyDown() {
    switch (pageInView()) {
        case Page::Products:
            if (!pnlMenuProducts->editorTakesDeleteKey()) pnlMenuProducts->deleteSelectedProduct();
            break;
        case Page::Groups:
            if (!pnlMenuGroups->nameBoxHasFocus()) pnlMenuGroups->deleteSelectedGroup();
            break;
        case Page::Lanes: break;
    }
}

// ---- the history -----------------------------------------------------------------------------------

void frmMain::undoStep() {
    commitOpenEditors();
    document_.undo();
}

void frmMain::redoStep() {
    commitOpenEditors();
    document_.redo();
}

// The page where the step was made, in the language it was made in, with its product or group
// selected, loaded as the links and New and Open load them.
void frmMain::showStep(const EditPlace& place) {
    selection_.setCurrentInputLanguage(place.language);
    switch (place.page) {
        case Page::Products:
            showPage(Page::Products);
            pnlMenuProducts->showLanguage(place.language);
            selection_.setCurrentProduct(place.product);
            pnlMenuProducts->loadProductNames();
            pnlMenuProducts->loadSelectedProduct();
            pnlMenuProducts->scrollToCurrentProduct();
            break;
        case Page::Groups: {
            pnlMenuProducts->hide();
            GroupsPage& groups = groupsPage();
            groups.setGroupsView();
            // A group that the step took away again shows the last one left.
            const int count = userGroupCount(document_.groups());
            if (count > 0) groups.selectGroup(std::clamp(place.group, 0, count - 1));
            showPage(Page::Groups);
            break;
        }
        case Page::Lanes:
            groupsPage().setGroupsView();
            lanesPage().loadLaneGroupList();
            selection_.setSelectLaneGroup(place.group + 1);
            lanesPage().loadSelectionFeilds();
            break;
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == msMain && event->type() == QEvent::MouseButtonPress) msMain_MenuActivate();
    // The program's icon is given once the window has been drawn (the menu strip is drawn last, over
    // the page): X11 takes all seven sizes of it, 360 KB, in one request, which before the window
    // was shown held its first paint back by 1 to 2 ms on Xvfb.
    if (watched == msMain && event->type() == QEvent::Paint && !iconGiven_) {
        iconGiven_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(programIcon()); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    frmMain_FormClosing(event);
    if (event->isAccepted()) QWidget::closeEvent(event);
}
