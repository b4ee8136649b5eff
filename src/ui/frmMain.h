// The main window: the product, groups and lanes pages over the one working menu.
//
// The class is one, its definition is split by concern: frmMainLayout.cpp builds the controls,
// frmMainStartup.cpp holds start-up, navigation, the menu bar and the keys, then one file per page
// (Products, ValueEntry, Groups, Lanes) and one for the file commands and one for the pictures.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <map>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"
#include "data/ProductRules.h"
#include "ui/MenuState.h"

class ClickLabel;
class CustomTextBox;
class DecimalSpinBox;
class LinkLabel;
class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TimePicker;

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // What the pages and dialogs share: the working menu, the image list and the window state.
    const MenuState& state() const { return state_; }
    MenuState& state() { return state_; }
    QString nameOldValue;

    // ---- operations other parts of the program call ----
    void loadDefaultMenu();
    void loadProductNames();
    void loadSelectedProduct();
    void deleteSelectedProduct();
    bool readUserInput(QWidget* control);
    void editUserInput(QLabel* label);

    void setGroupsView();
    void loadGroupAndProductNames();
    void loadSelectedGroup();
    void groupProductClicked(int index);
    void addNewGroup();
    void deleteSelectedGroup();
    void setGroupOnOff(bool isEnabled);
    bool saveGroupName();
    bool isAnyGroupNameEmpty();

    void loadDefaultLaneData();
    void lanesclear();
    void loadSelectionFeilds();
    void SaveData(int lanegroupIndex, int laneProductIndex, int laneIndex);
    void loadAllLanes();

    void newMenuFile();
    bool openMenuFile();
    // What Open does once the file is chosen: read it (or, when it cannot be read, say why and
    // load the default menu), then the title, Spanish and product 1 on the product page.
    bool openChosenMenuFile(const QString& path);
    bool saveMenuFile();
    bool saveAsNewMenuFile();
    bool writeMenuFile(const QString& fileName);
    bool readMenuFile(const QString& fileName);

    void selectProductImage();
    void editImageList();

    // Which page the operator sees.
    enum class Page { Products, Groups, Lanes };
    Page pageInView() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- construction (frmMainLayout.cpp) ----
    void InitializeComponent();
    void buildMenu();
    void buildProductPage();
    void buildGroupsPage();
    void buildLanesPage();
    void wireEvents();
    // Places a control on a page at its design position; it follows the window's width.
    template <typename W>
    W* place(W* widget, int x, int y, int width, int height);
    QLabel* sectionHeader(QWidget* page, const char* name, const QString& text, int x, int y, int w, int h);
    QLabel* captionLabel(QWidget* page, const char* name, const QString& text, int x, int y, int w, int h);
    ClickLabel* valueLabel(const char* name, int x, int y, int w, int h, ProductValue value);
    QComboBox* dropDown(QWidget* page, const char* name, int x, int y, int w, int h);
    QTableWidget* listGrid(QWidget* page, const char* name, const QRect& r, std::initializer_list<int> widths,
                           bool growsWithHeight);
    QFrame* radioPair(QWidget* page, const char* name, int x, int y, int w, QRadioButton*& first, const char* firstName,
                      const QString& firstText, QRadioButton*& second, const char* secondName,
                      const QString& secondText, int secondX);
    QPushButton* button(QWidget* page, const char* name, const QString& text, int x, int y);
    void relayout();

    // ---- start-up, navigation, menu, keys (frmMainStartup.cpp) ----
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
    bool frmMain_KeyDown(QKeyEvent* event);
    bool prepareForSave();
    // After New and Open: product 1 on the product page, in `language`.
    void showMenuFromTheStart(int language);
    void frmMain_FormClosing(QCloseEvent* event);
    // Commits whatever is being edited, as leaving the control would: an open inline editor and
    // a group name being typed. Runs before every command that does not move the focus itself.
    void commitOpenEditors();

    // ---- product page (frmMainProducts.cpp) ----
    void dgvMenuItems_SelectionChanged();
    void dgvMenuItems_CellMouseClick(int row, Qt::MouseButton button, const QPoint& globalPos);
    void deleteProductToolStripMenuItem_Click();
    void rbProductEnabled_CheckedChanged();
    void rbAIFEnabled_CheckedChanged();
    void cbBasketOption_SelectedIndexChanged();
    void showProductName(int product, const QString& name);
    int selectedRow(QTableWidget* grid) const;
    Product& product();

    // ---- value entry (frmMainValueEntry.cpp) ----
    void valueDisplayControls_MouseDown(QLabel* label);
    void dtpTimeInput_Leave();
    void nudDecimalInput_Leave();
    void txtNameInput_Leave();
    bool txtEditName_KeyDown(QKeyEvent* event);
    bool txtEditName_KeyPress(QChar c);
    void txtEditName_TextChanged();
    void cbInputLanguage_SelectedIndexChanged();
    bool anyEditorVisible() const;
    void hideEditor(QWidget* editor);
    void leaveEditor(QWidget* editor);
    void takeTypedEntry(QWidget* editor);
    QLabel* tagOf(QWidget* editor) const;
    void warnValue(const std::string& message);

    // ---- groups page (frmMainGroups.cpp) ----
    void dgvMenuGroups_SelectionChanged();
    void dgvMenuGroupProducts_SelectionChanged();
    void dgvMenuGroupProducts_CellMouseClick(int row, Qt::MouseButton button);
    void cbGroupLanguage_SelectedIndexChanged();
    void rbGroupEnabled_CheckedChanged();
    void txtGroupName_Leave();
    bool txtGroupName_KeyDown(QKeyEvent* event);
    bool txtGroupName_KeyPress(QChar c);
    bool groupNamePasteFits(const QString& text);
    void drawGroupRowsBold();
    void setGroupControlsEnabled(bool enabled);

    // ---- lanes page (frmMainLanes.cpp) ----
    void lanegroup_SelectedIndexChanged();
    void languageselection_SelectedIndexChanged();
    void laneSelectedIndexChanged(int lane);
    void rebuildLaneLists();

    // ---- pictures (frmMainImages.cpp) ----
    void pbProductImage_Click();
    void btnImageList_Click();
    void showProductPicture(int index);

    ProductLibrary& library() const;
    ProductGroups_Tag& groups() const;

public:
    // ---- controls; every one carries its name as objectName ----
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

    QWidget* pnlMenuProducts = nullptr;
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

    QWidget* pnlMenuGroups = nullptr;
    QLabel* lblGroupSetup = nullptr;
    QLabel* lblInputLanguage = nullptr;
    QComboBox* cbGroupLanguage = nullptr;
    QLabel* lblGroups = nullptr;
    QTableWidget* dgvMenuGroups = nullptr;
    QPushButton* btnAddGroup = nullptr;
    QPushButton* btnDeleteGroup = nullptr;
    QLabel* lblGroupName = nullptr;
    CustomTextBox* txtGroupName = nullptr;
    QFrame* pnlGroupEnable = nullptr;
    QRadioButton* rbGroupEnabled = nullptr;
    QRadioButton* rbGroupDisabled = nullptr;
    QLabel* lblGroupProducts = nullptr;
    QTableWidget* dgvMenuGroupProducts = nullptr;
    LinkLabel* linkLabel1 = nullptr;

    QWidget* pnllanes = nullptr;
    QLabel* lanegrouplabel = nullptr;
    QComboBox* lanegroup = nullptr;
    QLabel* languageselectionlabel = nullptr;
    QComboBox* languageselection = nullptr;
    std::array<QComboBox*, kLaneCount> laneLists{};  // lane1 ... lane12
    LinkLabel* lblMenuProducts = nullptr;

    // The 13 built-in product pictures, "1.png" to "13.png".
    ImageList lstDefaultProductImages;

private:
    struct Placement {
        QWidget* widget;
        QRect design;
        enum Anchor { TopCentred, TopBottomCentred } anchor;
    };
    MenuState state_;
    std::vector<Placement> placements_;
    std::map<QLabel*, ProductValue> valueOf_;
    // The product and language an open editor was opened for: it commits to them.
    int editorProduct_ = 0;
    int editorLanguage_ = 0;
    // True while the page is filled from the record: the switches it sets store nothing.
    bool loadingProduct_ = false;
    // True while the name box is loaded by the program: its text is the stored one, not the
    // operator's change, and is not judged by the name rules.
    bool loadingName_ = false;
    bool committing_ = false;
};
