// Start-up, the menu bar, the page links, the Delete key, resizing and the About dialog.
#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <psapi.h>
#else
#include <link.h>
#endif
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWindow>

#include "UiTestSupport.h"
#include "ui/app/frmAbout.h"
#include "ui/app/frmMain.h"
#include "ui/pictures/PictureImages.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ListGrid.h"

namespace {

QComboBox* lane(QWidget& w, int number) { return control<QComboBox>(&w, QStringLiteral("lane%1").arg(number)); }

// Gives the combo box the focus as the operator does, by opening its list and closing it again.
void focusByClick(QComboBox* combo) {
    click(combo);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QApplication::processEvents();
}

// The image-format plugins the process has loaded.
QStringList imagePluginsLoaded() {
    QStringList names;
#ifdef _WIN32
    HMODULE modules[1024];
    DWORD needed = 0;
    if (!::EnumProcessModules(::GetCurrentProcess(), modules, sizeof modules, &needed)) return {QStringLiteral("?")};
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 1024; ++i) {
        wchar_t name[MAX_PATH] = {};
        const DWORD length = ::GetModuleFileNameW(modules[i], name, MAX_PATH);
        const QString path = QString::fromWCharArray(name, int(length)).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (path.contains(QLatin1String("/imageformats/"))) names.append(path);
    }
#else
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const QString name = QString::fromLocal8Bit(info->dlpi_name);
            if (name.contains(QLatin1String("/imageformats/"))) static_cast<QStringList*>(found)->append(name);
            return 0;
        },
        &names);
#endif
    return names;
}

}  // namespace

class StartupTest : public WindowTest {
    Q_OBJECT
private slots:
    // First, so that it runs before any other test of the process has read a picture file.
    void startsWithoutImagePlugins();
    void startsWithTheDefaultMenu();
    void menuBarItems();
    void pageLinksSwitchPages();
    void languageRouteThroughTheGroupsPage();
    void languageStaysOnTheWayFromTheProductPage();
    void deleteKeyOnEachPage();
    void resizingMovesAndGrows();
    void pageBuiltAfterAResizeIsLaidOut();
    void pageLinksNeverCoverEachOther();
    void aboutDialog();
    void exitAsksAndCanBeCancelled();
};

// Qt loads every image-format plugin it has the first time it reads an image file; the window
// reads none before it is drawn (the pictures it shows are the program's own).
void StartupTest::startsWithoutImagePlugins() {
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QApplication::processEvents();
    QVERIFY(!window().grab().isNull());
    QCOMPARE(imagePluginsLoaded(), QStringList());
}

void StartupTest::startsWithTheDefaultMenu() {
    QWidget& w = window();
    auto* list = control<QTableWidget>(&w, "dgvMenuItems");
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - "));
    QCOMPARE(control<QLabel>(&w, "version100000ToolStripMenuItem")->text(), QStringLiteral("Version 20.00.007"));
    QCOMPARE(list->rowCount(), 40);
    for (int i = 0; i < 40; ++i) QCOMPARE(list->item(i, 0)->text(), QString::number(i + 1));
    QCOMPARE(selectedRow(list), 0);
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("FRENCH FRIES"));
    QCOMPARE(list->item(0, 1)->toolTip(), QStringLiteral("FRENCH\nFRIES"));
    QCOMPARE(list->item(17, 1)->text(), QString());
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), 0);
    // The groups and lanes pages are built when first shown; their language lists have no
    // selection until then (languageRouteThroughTheGroupsPage shows what follows from it).
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("pnlMenuGroups")) == nullptr);
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("pnllanes")) == nullptr);
    // The white picture, then the 13 built-in ones, exactly as their files decode.
    const ImageList& pictures = window().document().lstProductImages();
    QCOMPARE(pictures.size(), std::size_t{14});
    QVERIFY(pictures[0] == Picture::blank());
    for (int i = 1; i <= 13; ++i) {
        const QImage file(QStringLiteral(VATCRAFT_SOURCE_DIR "/assets/images/%1.png").arg(i));
        QVERIFY(!file.isNull());
        QVERIFY2(pictures[i] == toPicture(file), qPrintable(QString::number(i)));
    }
    // The window's icon, given once the window is drawn; every size of it, pixel for pixel its file.
    QTRY_VERIFY(!w.windowIcon().isNull());
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage file =
            QPixmap(QStringLiteral(VATCRAFT_SOURCE_DIR "/assets/icons/vatcraft-%1.png").arg(side)).toImage();
        QVERIFY(!file.isNull());
        QCOMPARE(w.windowIcon().availableSizes().count(QSize(side, side)), 1);
        QCOMPARE(w.windowIcon().pixmap(QSize(side, side)).toImage(), file);
    }
    for (int b = 0; b < 24; ++b) QCOMPARE(int(lib().laneProduct.laneProduct[0][b]), 1);
    QVERIFY(window().pageInView() == frmMain::Page::Products);
    QVERIFY(control<QWidget>(&w, "pnlMenuProducts")->isVisible());

    // Product 1 on the page.
    QCOMPARE(control<QLabel>(&w, "txtProductName")->text(), QStringLiteral("FRENCH\nFRIES"));
    QCOMPARE(control<QLabel>(&w, "txtCookTemp")->text(), QStringLiteral("350°F"));
    QCOMPARE(control<QLabel>(&w, "txtCookTime")->text(), QStringLiteral("03:00"));
    QCOMPARE(control<QLabel>(&w, "txtHoldTime")->text(), QStringLiteral("02:00:00"));
    QCOMPARE(control<QLabel>(&w, "txtDrainTimer")->text(), QStringLiteral("00:30"));
    QCOMPARE(control<QLabel>(&w, "txtCookFlex")->text(), QStringLiteral("5"));
    QCOMPARE(control<QLabel>(&w, "txtFilterCount")->text(), QStringLiteral("0"));
    QVERIFY(control<QRadioButton>(&w, "rbProductEnabled")->isChecked());
    QVERIFY(control<QRadioButton>(&w, "rbAIFDisabled")->isChecked());
    QCOMPARE(control<QComboBox>(&w, "cbBasketOption")->currentText(), QStringLiteral("FULL"));
    QVERIFY(!control<QLabel>(&w, "pbProductImage")->pixmap().isNull());
    // No editor is open (they are built when first needed).
    for (const char* editor : {"txtNameInput", "nudDecimalInput", "dtpTimeInput"}) {
        const QWidget* built = w.findChild<QWidget*>(QLatin1String(editor));
        QVERIFY2(built == nullptr || !built->isVisible(), editor);
    }
    QVERIFY(prompts.take().isEmpty());
}

void StartupTest::menuBarItems() {
    QWidget& w = window();
    QStringList top;
    for (QAction* a : control<QMenuBar>(&w, "msMain")->actions()) top << a->text();
    QCOMPARE(top, (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
    QStringList file;
    for (QAction* a : control<QMenu>(&w, "msiFile")->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(file, (QStringList{QStringLiteral("&New"), QStringLiteral("&Open"), QStringLiteral("&Save"),
                                QStringLiteral("Save &As"), QStringLiteral("-"), QStringLiteral("&Exit")}));
    QCOMPARE(control<QMenu>(&w, "msiHelp")->actions().first()->text(), QStringLiteral("&About"));
    // The version stands at the right end of the bar.
    QVERIFY(control<QLabel>(&w, "version100000ToolStripMenuItem")->mapTo(&w, QPoint(0, 0)).x() > w.width() / 2);
}

void StartupTest::pageLinksSwitchPages() {
    QWidget& w = window();
    auto* list = control<QTableWidget>(&w, "dgvMenuItems");
    auto* productName = control<QLabel>(&w, "txtProductName");
    clickRow(list, 4);
    QCOMPARE(selectedRow(list), 4);
    QCOMPARE(productName->text(), QStringLiteral("CHICKEN\nWINGS"));

    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    QVERIFY(window().pageInView() == frmMain::Page::Groups);
    auto* groups = control<QTableWidget>(&w, "dgvMenuGroups");
    QCOMPARE(groups->rowCount(), 3);
    QCOMPARE(selectedRow(groups), 0);

    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    QVERIFY(window().pageInView() == frmMain::Page::Lanes);
    auto* laneGroup = control<QComboBox>(&w, "lanegroup");
    QCOMPARE(laneGroup->currentIndex(), 3);  // the all-recipes entry
    QCOMPARE(laneGroup->currentText(), QStringLiteral("ALL RECIPE"));
    for (int k = 1; k <= 12; ++k) QCOMPARE(lane(w, k)->currentText(), QStringLiteral("FRENCH FRIES"));

    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    QVERIFY(window().pageInView() == frmMain::Page::Products);
    QCOMPARE(selectedRow(list), 0);  // always product 1
    QCOMPARE(productName->text(), QStringLiteral("FRENCH\nFRIES"));

    clickLink(control<LinkLabel>(&w, "linkLabel2"));
    QVERIFY(window().pageInView() == frmMain::Page::Lanes);
    QCOMPARE(laneGroup->currentIndex(), 3);
    QVERIFY(prompts.take().isEmpty());
}

// The lanes page shows and takes names in the language of its own selector; its lane lists show
// product 1 first in that language.
void StartupTest::languageRouteThroughTheGroupsPage() {
    // Through the groups page the lanes page's selector had no selection yet: English.
    QWidget& w = window();
    auto* productLanguage = control<QComboBox>(&w, "cbInputLanguage");
    choose(productLanguage, 1);
    QCOMPARE(productLanguage->currentIndex(), 1);
    QCOMPARE(control<QTableWidget>(&w, "dgvMenuItems")->item(1, 1)->text(), QStringLiteral("NUGGETS DE POULET"));
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    QCOMPARE(control<QComboBox>(&w, "cbGroupLanguage")->currentIndex(), 1);
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    auto* lanesLanguage = control<QComboBox>(&w, "languageselection");
    QCOMPARE(lanesLanguage->currentIndex(), 0);
    QCOMPARE(lane(w, 1)->itemText(0), QStringLiteral("FRENCH FRIES"));
    // The product page follows: it comes back in English.
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    QCOMPARE(productLanguage->currentIndex(), 0);
    QCOMPARE(control<QLabel>(&w, "txtProductName")->text(), QStringLiteral("FRENCH\nFRIES"));

    // Once that selector shows English, the same way keeps the language.
    choose(productLanguage, 1);
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    QCOMPARE(lanesLanguage->currentIndex(), 1);
    QCOMPARE(lane(w, 1)->itemText(0), QStringLiteral("FRITES MAISON"));
    QVERIFY(prompts.take().isEmpty());
}

void StartupTest::languageStaysOnTheWayFromTheProductPage() {
    QWidget& w = window();
    choose(control<QComboBox>(&w, "cbInputLanguage"), 1);
    clickLink(control<LinkLabel>(&w, "linkLabel2"));
    QCOMPARE(control<QComboBox>(&w, "languageselection")->currentIndex(), 1);
    QCOMPARE(lane(w, 1)->itemText(0), QStringLiteral("FRITES MAISON"));
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), 1);
    QVERIFY(prompts.take().isEmpty());
}

void StartupTest::deleteKeyOnEachPage() {
    QWidget& w = window();
    auto* list = control<QTableWidget>(&w, "dgvMenuItems");
    // Product page: the list has the focus, Delete asks.
    clickRow(list, 2);
    prompts.answers << Prompts::Answer::No;
    QTest::keyClick(list, Qt::Key_Delete);
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Delete selected product?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);

    // ... but not while an editor has the focus: Delete edits there.
    click(control<QLabel>(&w, "txtProductName"));
    auto* nameInput = control<CustomTextBox>(&w, "txtNameInput");
    auto* numberInput = control<QWidget>(&w, "nudDecimalInput");
    auto* timeInput = control<QWidget>(&w, "dtpTimeInput");
    QVERIFY(nameInput->hasFocus());
    QTest::keyClick(nameInput, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(nameInput, Qt::Key_Delete);
    QCOMPARE(nameInput->szGetText(), QStringLiteral("ISH\nFILLET"));
    click(control<QLabel>(&w, "txtCookFlex"));
    QVERIFY(numberInput->hasFocus());
    QTest::keyClick(numberInput, Qt::Key_Home);
    QTest::keyClick(numberInput, Qt::Key_Delete);
    click(control<QLabel>(&w, "txtCookTime"));
    QVERIFY(timeInput->hasFocus());
    QTest::keyClick(timeInput, Qt::Key_Delete);
    QVERIFY(prompts.take().isEmpty());
    // While the time editor is shown, even without the focus, Delete deletes nothing. No input
    // leaves it open without the focus, so the focus is moved from here.
    list->setFocus();   // the editor closes on the way ...
    timeInput->show();  // ... and is opened again, with the focus still on the list
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(prompts.take().isEmpty());
    timeInput->hide();

    // Groups page: Delete asks to delete the group, unless the name box has the focus.
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    auto* groups = control<QTableWidget>(&w, "dgvMenuGroups");
    auto* groupName = control<CustomTextBox>(&w, "txtGroupName");
    clickRow(groups, 1);
    prompts.answers << Prompts::Answer::No;
    QTest::keyClick(groups, Qt::Key_Delete);
    shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Delete selected group?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    click(groupName);
    QVERIFY(groupName->hasFocus());
    QTest::keyClick(groupName, Qt::Key_Home);
    QTest::keyClick(groupName, Qt::Key_Delete);
    QCOMPARE(groupName->szGetText(), QStringLiteral("UNCH"));

    // Lanes page: nothing.
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    QComboBox* lane1 = lane(w, 1);
    focusByClick(lane1);
    QVERIFY(lane1->hasFocus());
    QTest::keyClick(lane1, Qt::Key_Delete);
    QCOMPARE(lane1->currentText(), QStringLiteral("FRENCH FRIES"));
    QVERIFY(prompts.take().isEmpty());
}

void StartupTest::resizingMovesAndGrows() {
    QWidget& w = window();
    QCOMPARE(w.size(), QSize(588, 700));
    // Every page once, so that all three are built.
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    // The two "Lane Products" links move with the rest, so that no link covers another.
    const QStringList moving = {
        QStringLiteral("lblSettings"),   QStringLiteral("dgvMenuItems"),    QStringLiteral("cbInputLanguage"),
        QStringLiteral("txtCookTemp"),   QStringLiteral("btnImageList"),    QStringLiteral("lblMenuGroups"),
        QStringLiteral("dgvMenuGroups"), QStringLiteral("txtGroupName"),    QStringLiteral("lanegroup"),
        QStringLiteral("lane12"),        QStringLiteral("lblMenuProducts"), QStringLiteral("dgvMenuGroupProducts"),
        QStringLiteral("linkLabel1"),    QStringLiteral("linkLabel2")};
    const QStringList growing = {QStringLiteral("dgvMenuItems"), QStringLiteral("dgvMenuGroupProducts")};
    QList<QRect> before;
    for (const QString& name : moving) before << control<QWidget>(&w, name)->geometry();
    w.resize(688, 800);
    QApplication::processEvents();
    for (int i = 0; i < moving.size(); ++i) {
        const QWidget* c = control<QWidget>(&w, moving[i]);
        const QRect b = before[i];
        QCOMPARE(c->pos(), b.topLeft() + QPoint(50, 0));
        QCOMPARE(c->size(), growing.contains(moving[i]) ? b.size() + QSize(0, 100) : b.size());
    }
    QCOMPARE(control<QWidget>(&w, "pnlMenuProducts")->size(), QSize(688, 800));
    QCOMPARE(control<QWidget>(&w, "pnlMenuGroups")->size(), QSize(688, 800));
    QCOMPARE(control<QWidget>(&w, "pnllanes")->size(), QSize(688, 800));
    // It cannot be made smaller than its minimum.
    w.resize(300, 300);
    QApplication::processEvents();
    QVERIFY(w.width() >= 588 && w.height() >= 492);
}

// A page first shown after the window was resized is placed for the window's size.
void StartupTest::pageBuiltAfterAResizeIsLaidOut() {
    QWidget& w = window();
    w.resize(688, 800);
    QApplication::processEvents();
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    QCOMPARE(control<QWidget>(&w, "pnlMenuGroups")->size(), QSize(688, 800));
    QCOMPARE(control<QWidget>(&w, "dgvMenuGroups")->geometry(), QRect(62, 104, 275, 143));
    QCOMPARE(control<QWidget>(&w, "dgvMenuGroupProducts")->geometry(), QRect(351, 78, 275, 503));
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    QCOMPARE(control<QWidget>(&w, "pnllanes")->size(), QSize(688, 800));
    QCOMPARE(control<QWidget>(&w, "lane12")->geometry(), QRect(510, 225, 100, 24));
}

// At any width each link is readable and a click on its text opens what it says.
void StartupTest::pageLinksNeverCoverEachOther() {
    QWidget& w = window();
    auto* menuGroups = control<LinkLabel>(&w, "lblMenuGroups");
    auto* laneProducts = control<LinkLabel>(&w, "linkLabel2");
    // Where a link's text is drawn, in window coordinates: from its left edge, one line high.
    const auto textRect = [&w](LinkLabel* link, const char* text) {
        const QFontMetrics metrics(link->font());
        return QRect(link->mapTo(&w, QPoint(0, 0)),
                     QSize(metrics.horizontalAdvance(QLatin1String(text)), metrics.height()));
    };
    const auto backToProducts = [&w] {
        clickLink(control<LinkLabel>(&w, "linkLabel1"));
        clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    };
    for (int width : {588, 888, 1024, 1188}) {
        w.resize(width, 700);
        QApplication::processEvents();
        const QRect groupsText = textRect(menuGroups, "Menu Groups");
        const QRect lanesText = textRect(laneProducts, "Lane Products");
        QVERIFY2(!groupsText.intersects(lanesText), qPrintable(QString::number(width)));
        click(&w, Qt::LeftButton, groupsText.center());
        QVERIFY2(window().pageInView() == frmMain::Page::Groups, qPrintable(QString::number(width)));
        backToProducts();
        click(&w, Qt::LeftButton, lanesText.center());
        QVERIFY(window().pageInView() == frmMain::Page::Lanes);
        clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
    }
    QVERIFY(prompts.take().isEmpty());
}

void StartupTest::aboutDialog() {
    QWidget& w = window();
    bool isAbout = false;
    QString title, product, version;
    QSize size;
    bool modal = false;
    onNextModal([&](QWidget* dialog) {
        isAbout = qobject_cast<frmAbout*>(dialog) != nullptr;
        title = dialog->windowTitle();
        product = control<QLabel>(dialog, "lblProductName")->text();
        version = control<QLabel>(dialog, "lblVersion")->text();
        modal = dialog->isModal();
        size = dialog->size();
        QTest::keyClick(dialog, Qt::Key_Return);  // OK is the default button
    });
    control<QAction>(&w, "msiAbout")->trigger();
    QVERIFY(isAbout);
    QCOMPARE(title, QStringLiteral("About RL Vatcraft"));
    QCOMPARE(product, QStringLiteral("Brightvat RL Vatcraft"));
    QCOMPARE(version, QStringLiteral("Version 20.00.007"));
    QCOMPARE(version, control<QLabel>(&w, "version100000ToolStripMenuItem")->text());
    QCOMPARE(size, QSize(288, 100));
    QVERIFY(modal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(prompts.take().isEmpty());
}

void StartupTest::exitAsksAndCanBeCancelled() {
    QWidget& w = window();
    auto* exit = control<QAction>(&w, "msiExit");
    prompts.answers << Prompts::Answer::Cancel;
    exit->trigger();
    QVERIFY(w.isVisible());
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Save menu file?", "Save...", Prompts::Buttons::YesNoCancel, Prompts::Icon::None);
    prompts.answers << Prompts::Answer::No;
    exit->trigger();
    QVERIFY(!w.isVisible());
    shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Save menu file?", "Save...", Prompts::Buttons::YesNoCancel, Prompts::Icon::None);
}

REGISTER_UI_TEST(StartupTest);
#include "StartupTest.moc"
