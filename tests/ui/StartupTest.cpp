// Start-up, the menu bar, the page links, the Delete key, resizing and the About dialog.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "data/KP8Menus.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/frmAbout.h"
#include "ui/frmMain.h"

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheDefaultMenu();
    void menuBarItems();
    void pageLinksSwitchPages();
    void languageRouteThroughTheGroupsPage();
    void deleteKeyOnEachPage();
    void resizingMovesAndGrows();
    void pageLinksNeverCoverEachOther();
    void aboutDialog();
    void exitAsksAndCanBeCancelled();
};

void StartupTest::startsWithTheDefaultMenu() {
    WindowFixture f;
    frmMain& w = *f.window();
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - "));
    QCOMPARE(w.version100000ToolStripMenuItem->text(), QStringLiteral("Version 20.00.007"));
    QCOMPARE(w.dgvMenuItems->rowCount(), 40);
    for (int i = 0; i < 40; ++i) QCOMPARE(w.dgvMenuItems->item(i, 0)->text(), QString::number(i + 1));
    QCOMPARE(w.dgvMenuItems->selectedItems().first()->row(), 0);
    QCOMPARE(w.dgvMenuItems->item(0, 1)->text(), QStringLiteral("FRENCH FRIES"));
    QCOMPARE(w.dgvMenuItems->item(0, 1)->toolTip(), QStringLiteral("FRENCH\nFRIES"));
    QCOMPARE(w.dgvMenuItems->item(17, 1)->text(), QString());
    QCOMPARE(w.cbInputLanguage->currentIndex(), 0);
    QCOMPARE(w.cbGroupLanguage->currentIndex(), -1);
    QCOMPARE(w.languageselection->currentIndex(), -1);
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{14});
    for (int b = 0; b < 24; ++b) QCOMPARE(int(KP8Menus_getProductsMenu()->laneProduct.laneProduct[0][b]), 1);
    QVERIFY(w.pageInView() == frmMain::Page::Products);
    QVERIFY(w.pnlMenuProducts->isVisible() && !w.pnlMenuGroups->isVisible());

    // Product 1 on the page.
    QCOMPARE(w.txtProductName->text(), QStringLiteral("FRENCH\nFRIES"));
    QCOMPARE(w.txtCookTemp->text(), QStringLiteral("350°F"));
    QCOMPARE(w.txtCookTime->text(), QStringLiteral("03:00"));
    QCOMPARE(w.txtHoldTime->text(), QStringLiteral("02:00:00"));
    QCOMPARE(w.txtDrainTimer->text(), QStringLiteral("00:30"));
    QCOMPARE(w.txtCookFlex->text(), QStringLiteral("5"));
    QCOMPARE(w.txtFilterCount->text(), QStringLiteral("0"));
    QVERIFY(w.rbProductEnabled->isChecked());
    QVERIFY(w.rbAIFDisabled->isChecked());
    QCOMPARE(w.cbBasketOption->currentText(), QStringLiteral("FULL"));
    QVERIFY(!w.pbProductImage->pixmap().isNull());
    QVERIFY(!w.txtNameInput->isVisible() && !w.nudDecimalInput->isVisible() && !w.dtpTimeInput->isVisible());
    QVERIFY(f.prompts.shown.isEmpty());
}

void StartupTest::menuBarItems() {
    WindowFixture f;
    frmMain& w = *f.window();
    QStringList top;
    for (QAction* a : w.msMain->actions()) top << a->text();
    QCOMPARE(top, (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
    QStringList file;
    for (QAction* a : w.msiFile->actions()) file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(file, (QStringList{"&New", "&Open", "&Save", "Save &As", "-", "&Exit"}));
    QCOMPARE(w.msiHelp->actions().first()->text(), QStringLiteral("&About"));
    // The version stands at the right end of the bar.
    QVERIFY(w.version100000ToolStripMenuItem->mapTo(&w, QPoint(0, 0)).x() > w.width() / 2);
}

void StartupTest::pageLinksSwitchPages() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickRow(w.dgvMenuItems, 4);
    QCOMPARE(w.state().currentProduct, 4);

    clickLink(w.lblMenuGroups);
    QVERIFY(w.pageInView() == frmMain::Page::Groups);
    QCOMPARE(w.dgvMenuGroups->rowCount(), 3);
    QCOMPARE(w.dgvMenuGroups->selectedItems().first()->row(), 0);

    clickLink(w.linkLabel1);
    QVERIFY(w.pageInView() == frmMain::Page::Lanes);
    QCOMPARE(w.lanegroup->currentIndex(), 3);  // the all-recipes entry
    QCOMPARE(w.lanegroup->currentText(), QStringLiteral("ALL RECIPE"));
    for (QComboBox* lane : w.laneLists) QCOMPARE(lane->currentText(), QStringLiteral("FRENCH FRIES"));

    clickLink(w.lblMenuProducts);
    QVERIFY(w.pageInView() == frmMain::Page::Products);
    QCOMPARE(w.state().currentProduct, 0);  // always product 1
    QCOMPARE(w.txtProductName->text(), QStringLiteral("FRENCH\nFRIES"));

    clickLink(w.linkLabel2);
    QVERIFY(w.pageInView() == frmMain::Page::Lanes);
    QCOMPARE(w.lanegroup->currentIndex(), 3);
    QVERIFY(f.prompts.shown.isEmpty());
}

void StartupTest::languageRouteThroughTheGroupsPage() {
    {
        // Through the groups page the lanes page's list had no selection yet: English.
        WindowFixture f;
        frmMain& w = *f.window();
        choose(w.cbInputLanguage, 1);
        QCOMPARE(w.state().currentInputLanguage, 1);
        QCOMPARE(w.dgvMenuItems->item(1, 1)->text(), QStringLiteral("NUGGETS DE POULET"));
        clickLink(w.lblMenuGroups);
        QCOMPARE(w.cbGroupLanguage->currentIndex(), 1);
        clickLink(w.linkLabel1);
        QCOMPARE(w.state().currentInputLanguage, 0);
        QCOMPARE(w.languageselection->currentIndex(), 0);
        // Once that list shows English, the same way keeps the language.
        clickLink(w.lblMenuProducts);
        choose(w.cbInputLanguage, 1);
        clickLink(w.lblMenuGroups);
        clickLink(w.linkLabel1);
        QCOMPARE(w.state().currentInputLanguage, 1);
    }
    {
        // Straight from the product page the language stays.
        WindowFixture f;
        frmMain& w = *f.window();
        choose(w.cbInputLanguage, 1);
        clickLink(w.linkLabel2);
        QCOMPARE(w.state().currentInputLanguage, 1);
        QCOMPARE(w.languageselection->currentIndex(), 1);
    }
}

void StartupTest::deleteKeyOnEachPage() {
    WindowFixture f;
    frmMain& w = *f.window();
    // Product page: the list has the focus, Delete asks.
    clickRow(w.dgvMenuItems, 2);
    f.prompts.answers << Prompts::Answer::No;
    QTest::keyClick(w.dgvMenuItems, Qt::Key_Delete);
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Delete selected product?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);

    // ... but not while the name editor or the number editor has the focus: Delete edits there.
    click(w.txtProductName);
    QVERIFY(w.txtNameInput->hasFocus());
    QTest::keyClick(w.txtNameInput, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(w.txtNameInput, Qt::Key_Delete);
    QCOMPARE(w.txtNameInput->szGetText(), QStringLiteral("ISH\nFILLET"));
    click(w.txtCookFlex);
    QVERIFY(w.nudDecimalInput->hasFocus());
    QTest::keyClick(w.nudDecimalInput, Qt::Key_Home);
    QTest::keyClick(w.nudDecimalInput, Qt::Key_Delete);
    QVERIFY(f.prompts.take().isEmpty());
    // While the time editor is shown, even without the focus, Delete deletes nothing.
    click(w.txtCookTime);
    QVERIFY(w.dtpTimeInput->isVisible());
    w.dgvMenuItems->setFocus();  // focus elsewhere without committing
    w.dtpTimeInput->show();
    QTest::keyClick(w.dgvMenuItems, Qt::Key_Delete);
    QVERIFY(f.prompts.take().isEmpty());
    w.dtpTimeInput->hide();

    // Groups page: Delete asks to delete the group, unless the name box has the focus.
    clickLink(w.lblMenuGroups);
    clickRow(w.dgvMenuGroups, 1);
    f.prompts.answers << Prompts::Answer::No;
    QTest::keyClick(w.dgvMenuGroups, Qt::Key_Delete);
    shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Delete selected group?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    click(w.txtGroupName);
    QTest::keyClick(w.txtGroupName, Qt::Key_Home);
    QTest::keyClick(w.txtGroupName, Qt::Key_Delete);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("UNCH"));

    // Lanes page: nothing.
    clickLink(w.linkLabel1);
    w.laneLists[0]->setFocus();
    QTest::keyClick(w.laneLists[0], Qt::Key_Delete);
    QVERIFY(f.prompts.take().isEmpty());
}

void StartupTest::resizingMovesAndGrows() {
    WindowFixture f;
    frmMain& w = *f.window();
    QCOMPARE(w.size(), QSize(588, 700));
    // The two "Lane Products" links move with the rest, so that no link covers another.
    const QList<QWidget*> moving = {w.lblSettings, w.dgvMenuItems, w.cbInputLanguage, w.txtCookTemp, w.btnImageList,
                                    w.lblMenuGroups, w.dgvMenuGroups, w.txtGroupName, w.lanegroup, w.laneLists[11],
                                    w.lblMenuProducts, w.dgvMenuGroupProducts, w.linkLabel1, w.linkLabel2};
    QList<QRect> before;
    for (QWidget* c : moving) before << c->geometry();
    w.resize(688, 800);
    QApplication::processEvents();
    for (int i = 0; i < moving.size(); ++i) {
        QWidget* c = moving[i];
        const QRect b = before[i];
        QCOMPARE(c->pos(), b.topLeft() + QPoint(50, 0));
        const bool grows = c == w.dgvMenuItems || c == w.dgvMenuGroupProducts;
        QCOMPARE(c->size(), grows ? b.size() + QSize(0, 100) : b.size());
    }
    QCOMPARE(w.pnlMenuProducts->size(), QSize(688, 800));
    // It cannot be made smaller than its minimum.
    w.resize(300, 300);
    QApplication::processEvents();
    QVERIFY(w.width() >= 588 && w.height() >= 492);
}

// At any width each link is readable and a click on its text opens what it says.
void StartupTest::pageLinksNeverCoverEachOther() {
    WindowFixture f;
    QWidget& w = *f.window();
    auto* menuGroups = control<QLabel>(&w, "lblMenuGroups");
    auto* laneProducts = control<QLabel>(&w, "linkLabel2");
    // Where a link's text is drawn, in window coordinates: from its left edge, one line high.
    const auto textRect = [&w](QLabel* link, const char* text) {
        const QFontMetrics metrics(link->font());
        return QRect(link->mapTo(&w, QPoint(0, 0)), QSize(metrics.horizontalAdvance(QLatin1String(text)), metrics.height()));
    };
    const auto backToProducts = [&w] {
        clickLink(control<QLabel>(&w, "linkLabel1"));
        clickLink(control<QLabel>(&w, "lblMenuProducts"));
    };
    for (int width : {588, 888, 1024, 1188}) {
        w.resize(width, 700);
        QApplication::processEvents();
        const QRect groupsText = textRect(menuGroups, "Menu Groups");
        const QRect lanesText = textRect(laneProducts, "Lane Products");
        QVERIFY2(!groupsText.intersects(lanesText), qPrintable(QString::number(width)));
        click(&w, Qt::LeftButton, groupsText.center());
        QVERIFY2(w.findChild<QWidget*>("pnlMenuGroups")->isVisible(), qPrintable(QString::number(width)));
        backToProducts();
        click(&w, Qt::LeftButton, lanesText.center());
        QVERIFY(!w.findChild<QWidget*>("pnlMenuGroups")->isVisible() && !w.findChild<QWidget*>("pnlMenuProducts")->isVisible());
        clickLink(control<QLabel>(&w, "lblMenuProducts"));
    }
    QVERIFY(f.prompts.take().isEmpty());
}

void StartupTest::aboutDialog() {
    WindowFixture f;
    frmMain& w = *f.window();
    QString title, product, version;
    bool modal = false;
    onNextModal([&](QWidget* dialog) {
        auto* about = qobject_cast<frmAbout*>(dialog);
        QVERIFY(about);
        title = about->windowTitle();
        product = about->lblProductName->text();
        version = about->lblVersion->text();
        modal = about->isModal();
        QCOMPARE(about->size(), QSize(288, 100));
        QTest::keyClick(about, Qt::Key_Return);  // OK is the default button
    });
    w.msiAbout->trigger();
    QCOMPARE(title, QStringLiteral("About RL Vatcraft"));
    QCOMPARE(product, QStringLiteral("Brightvat RL Vatcraft"));
    QCOMPARE(version, QStringLiteral("Version 20.00.007"));
    QCOMPARE(version, w.version100000ToolStripMenuItem->text());
    QVERIFY(modal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void StartupTest::exitAsksAndCanBeCancelled() {
    WindowFixture f;
    frmMain& w = *f.window();
    f.prompts.answers << Prompts::Answer::Cancel;
    w.msiExit->trigger();
    QVERIFY(w.isVisible());
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Save menu file?", "Save...", Prompts::Buttons::YesNoCancel, Prompts::Icon::None);
    f.prompts.answers << Prompts::Answer::No;
    w.msiExit->trigger();
    QVERIFY(!w.isVisible());
}

REGISTER_UI_TEST(StartupTest);
#include "StartupTest.moc"
