// The main window: the frame around the product, groups and lanes pages.
//
// The frame holds the menu bar, the three pages and the switching between them, the title, the
// file commands and closing (frmMainFiles.cpp), the Delete key, the history's keys and showing a
// step where it was made, and the page links. Each page owns its controls; the frame hands them
// the menu document and the selection, which is all they share.
#pragma once

#include <QWidget>

#include "ui/document/MenuDocument.h"
#include "ui/document/MenuSelection.h"

class GroupsPage;
class LanesPage;
class PageArea;
class ProductPage;
class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QMenuBar;

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The working menu: read it through the document, change it only through the document.
    MenuDocument& document() { return document_; }
    const MenuDocument& document() const { return document_; }
    // What the pages show: the input language, the product and group shown.
    const MenuSelection& selection() const { return selection_; }

    using Page = MenuPage;
    Page pageInView() const;

    // ---- the file commands ----
    void loadDefaultMenu();
    void newMenuFile();
    bool openMenuFile();
    // What Open does once the file is chosen: read it (or, when it cannot be read, say why and
    // load the default menu), then the title, Spanish and product 1 on the product page.
    // `named`, when not empty, stands before a message about the file: the file was not chosen in
    // the open dialog (the command line, a drop), so the operator is told which one it was.
    bool openChosenMenuFile(const QString& path, const QString& named = QString());
    // A menu file dropped on the window: the save prompt, then as openChosenMenuFile.
    bool openDroppedMenuFile(const QString& path);
    bool saveMenuFile();
    bool saveAsNewMenuFile();
    bool writeMenuFile(const QString& fileName);
    bool readMenuFile(const QString& fileName, const QString& named = QString());
    // True, after its warning, when a user group has no name in the input language.
    bool isAnyGroupNameEmpty();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go round the controls of the page in view, and only those.
    bool focusNextPrevChild(bool next) override;

private:
    void InitializeComponent();
    void buildMenu();
    void placePages();
    void fitIntoScreen();
    // fitIntoScreen once more, later, when the window manager's frame is not the one fitted to.
    void fitAgainWhenFramed();
    // The version at the right end of the menu strip.
    void placeVersion();
    LanesPage& lanesPage();
    GroupsPage& groupsPage();
    void loadDefaultLaneData();
    void wireEvents();
    void initialize();
    void setTitle();
    void showPage(Page page);
    QWidget* pageWidget(Page page) const;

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
    // The save prompt before the menu is replaced (Open, a drop): false when the operator cancelled
    // or the save did not go through.
    bool saveBeforeReplacing();
    // Where the menu dialogs open: the folder the menu was last opened from or saved to.
    QString menuFolder() const;
    void noteMenuFolder(const QString& path);
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y: the last step taken back or brought again, then shown
    // where it was made.
    void undoStep();
    void redoStep();
    void showStep(const EditPlace& place);
    // After New and Open: product 1 on the product page, in `language`.
    void showMenuFromTheStart(int language);

    // The selection first: the document reads it.
    MenuSelection selection_;
    MenuDocument document_;

    // The page area and in it, back to front, the lanes page, the product page and the groups page;
    // the menu bar lies over the area. The lanes and groups pages are built when first needed.
    PageArea* pageArea_ = nullptr;
    LanesPage* pnllanes = nullptr;
    ProductPage* pnlMenuProducts = nullptr;
    GroupsPage* pnlMenuGroups = nullptr;
    // The window manager's frame when the window was last fitted to the screen.
    QSize fittedFrame_;
    int pendingLaneLanguage_ = -1;  // set on the lanes page's language list before it was built
    bool iconGiven_ = false;
    QString menuFolder_;  // empty until a menu was opened or saved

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
