// The main window: the frame around the product, groups and lanes pages.
//
// The frame holds the menu bar, the three pages and the switching between them, the title, the
// file commands and closing (frmMainFiles.cpp), the Delete key, and the few calls that cross pages:
// the page links and the language route through the groups page. Each page owns its controls; what
// they share is the MenuState the frame hands them.
#pragma once

#include <QWidget>

#include "convert/Pixels.h"
#include "ui/MenuState.h"

class GroupsPage;
class LanesPage;
class ProductPage;
class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QMenuBar;

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // What the pages and dialogs share: the working menu, the image list and the window state.
    const MenuState& state() const { return state_; }

    enum class Page { Products, Groups, Lanes };
    Page pageInView() const;

    // ---- the file commands ----
    void loadDefaultMenu();
    void newMenuFile();
    bool openMenuFile();
    // What Open does once the file is chosen: read it (or, when it cannot be read, say why and
    // load the default menu), then the title, Spanish and product 1 on the product page.
    bool openChosenMenuFile(const QString& path);
    bool saveMenuFile();
    bool saveAsNewMenuFile();
    bool writeMenuFile(const QString& fileName);
    bool readMenuFile(const QString& fileName);
    // True, after its warning, when a user group has no name in the input language.
    bool isAnyGroupNameEmpty();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void buildMenu();
    void placePages();
    LanesPage& lanesPage();
    GroupsPage& groupsPage();
    void loadDefaultLaneData();
    void wireEvents();
    void initialize();
    void setTitle();
    void showPage(Page page);

    void lblMenuGroups_LinkClicked();
    void linkLabel2_LinkClicked();
    void linkLabel1_LinkClicked();
    void lblMenuProducts_LinkClicked();
    void msMain_MenuActivate();
    void msiNew_Click();
    void msiOpen_Click();
    void msiSave_Click();
    void msiSaveAs_Click();
    void msiExit_Click();
    void msiAbout_Click();
    void frmMain_KeyDown();
    void frmMain_FormClosing(QCloseEvent* event);
    // Commits whatever is being edited, as leaving the control would: an open inline editor and
    // a group name being typed. Runs before every command that does not move the focus itself.
    void commitOpenEditors();
    bool prepareForSave();
    // After New and Open: product 1 on the product page, in `language`.
    void showMenuFromTheStart(int language);

    MenuState state_;
    // The 13 built-in product pictures, "1.png" to "13.png".
    ImageList lstDefaultProductImages;

    // Back to front: the lanes page, the product page, the groups page, then the menu bar. The
    // lanes and groups pages are built when first needed.
    LanesPage* pnllanes = nullptr;
    ProductPage* pnlMenuProducts = nullptr;
    GroupsPage* pnlMenuGroups = nullptr;
    int pendingLaneLanguage_ = -1;  // set on the lanes page's language list before it was built

    QMenuBar* msMain = nullptr;
    QMenu* msiFile = nullptr;
    QAction* msiNew = nullptr;
    QAction* msiOpen = nullptr;
    QAction* msiSave = nullptr;
    QAction* msiSaveAs = nullptr;
    QAction* toolStripSeparator1 = nullptr;
    QAction* msiExit = nullptr;
    QMenu* msiHelp = nullptr;
    QAction* msiAbout = nullptr;
    QLabel* version100000ToolStripMenuItem = nullptr;
};
