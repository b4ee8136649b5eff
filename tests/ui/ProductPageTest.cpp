// The product page: the list, showing a product, the switches, the pop-up menu and deleting.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "data/KP8Menus.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/frmMain.h"

namespace {
Product& product(int index) { return KP8Menus_getProductsMenu()->products[index]; }
}

class ProductPageTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheRecord();
    void deleteWithYesAndNo();
    void popUpMenuOnARightClick();
    void invalidImageIndexIsRepairedOnce();
    void switchesStoreOnlyTheOperatorsChoice();
    void tooLongNameIsCutWithAnEllipsis();
};

void ProductPageTest::showsTheRecord() {
    WindowFixture f;
    frmMain& w = *f.window();
    std::strcpy(product(30).name[LangEnglish], "AB\nCD");
    product(30).cookTemp = 180;
    product(30).holdTime = 7200;
    product(30).cookTime = 180;
    KP8Menus_getProductsMenu()->config.temperatureUnit = 0;
    clickLink(w.lblMenuGroups);
    clickLink(w.linkLabel1);
    clickLink(w.lblMenuProducts);  // reloads the names
    clickRow(w.dgvMenuItems, 30);
    QCOMPARE(w.dgvMenuItems->item(30, 1)->text(), QStringLiteral("AB CD"));
    QCOMPARE(w.dgvMenuItems->item(30, 1)->toolTip(), QStringLiteral("AB\nCD"));
    QCOMPARE(w.txtProductName->text(), QStringLiteral("AB\nCD"));
    QCOMPARE(w.txtCookTemp->text(), QStringLiteral("180°C"));
    QCOMPARE(w.txtCookTime->text(), QStringLiteral("03:00"));
    QCOMPARE(w.txtHoldTime->text(), QStringLiteral("02:00:00"));
    QVERIFY(w.rbProductDisabled->isChecked());
    QVERIFY(w.rbAIFEnabled->isChecked());
    // Product 32 has no name: an empty cell, its number stays.
    QCOMPARE(w.dgvMenuItems->item(31, 1)->text(), QString());
    QCOMPARE(w.dgvMenuItems->item(31, 0)->text(), QStringLiteral("32"));
}

void ProductPageTest::deleteWithYesAndNo() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickRow(w.dgvMenuItems, 0);
    const Product before = product(0);
    f.prompts.answers << Prompts::Answer::No;
    QTest::keyClick(w.dgvMenuItems, Qt::Key_Delete);
    QCOMPARE(std::memcmp(&before, &product(0), sizeof(Product)), 0);
    QCOMPARE(w.txtProductName->text(), QStringLiteral("FRENCH\nFRIES"));

    product(0).instantOn = 30;
    f.prompts.answers << Prompts::Answer::Yes;
    QTest::keyClick(w.dgvMenuItems, Qt::Key_Delete);
    const QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 2);
    EXPECT_PROMPT(shown[1], "Delete selected product?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    QCOMPARE(w.txtProductName->text(), QString());
    QCOMPARE(w.dgvMenuItems->item(0, 1)->text(), QString());
    QCOMPARE(w.dgvMenuItems->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(w.txtCookTemp->text(), QStringLiteral("32°F"));
    for (QLabel* time : {w.txtCookTime, w.txtHoldTime, w.txtShakeTime1, w.txtShakeTime2})
        QCOMPARE(time->text(), QStringLiteral("00:00"));
    QCOMPARE(w.txtCookFlex->text(), QStringLiteral("4"));
    QCOMPARE(w.txtFilterCount->text(), QStringLiteral("0"));
    QVERIFY(w.rbProductDisabled->isChecked());
    QVERIFY(w.rbAIFEnabled->isChecked());
    QCOMPARE(w.txtDrainTimer->text(), QStringLiteral("00:30"));
    QCOMPARE(w.txtInstantOn->text(), QStringLiteral("00:30"));
    QCOMPARE(w.cbBasketOption->currentText(), QStringLiteral("FULL"));
    QCOMPARE(int(product(0).groupMask), 1);
    QCOMPARE(int(product(0).imageIndex), 0);
    QCOMPARE(w.pbProductImage->pixmap().toImage().pixelColor(10, 10), QColor(Qt::white));
}

void ProductPageTest::popUpMenuOnARightClick() {
    WindowFixture f;
    frmMain& w = *f.window();
    clickRow(w.dgvMenuItems, 6, Qt::RightButton);
    QCOMPARE(w.state().currentProduct, 6);  // the clicked row became the current product
    QVERIFY(w.menuDeleteProduct->isVisible());
    QCOMPARE(w.menuDeleteProduct->actions().size(), 1);
    QCOMPARE(w.deleteProductToolStripMenuItem->text(), QStringLiteral("Delete Product"));
    f.prompts.answers << Prompts::Answer::Yes;
    click(w.menuDeleteProduct, Qt::LeftButton, w.menuDeleteProduct->actionGeometry(w.deleteProductToolStripMenuItem).center());
    QCOMPARE(product(6).productEnabled, 0);
    QCOMPARE(f.prompts.take().size(), 1);

    // Not while an editor has the focus.
    click(w.txtCookTime);
    QVERIFY(w.dtpTimeInput->hasFocus());
    clickRow(w.dgvMenuItems, 2, Qt::RightButton);
    QVERIFY(!w.menuDeleteProduct->isVisible());
    QCOMPARE(w.state().currentProduct, 6);
    QVERIFY(w.dtpTimeInput->isVisible());
}

void ProductPageTest::invalidImageIndexIsRepairedOnce() {
    WindowFixture f;
    frmMain& w = *f.window();
    product(4).imageIndex = 20;  // 14 pictures in the list
    clickRow(w.dgvMenuItems, 4);
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Image index is invalid", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(int(product(4).imageIndex), 0);
    clickRow(w.dgvMenuItems, 3);
    clickRow(w.dgvMenuItems, 4);
    QVERIFY(f.prompts.take().isEmpty());
}

void ProductPageTest::switchesStoreOnlyTheOperatorsChoice() {
    WindowFixture f;
    frmMain& w = *f.window();
    product(1).groupMask = 0x06;
    clickRow(w.dgvMenuItems, 1);
    click(w.rbProductDisabled);
    QCOMPARE(int(product(1).productEnabled), 0);
    QCOMPARE(int(product(1).groupMask), 1);  // leaves every user group
    click(w.rbProductEnabled);
    QCOMPARE(int(product(1).productEnabled), 1);
    QCOMPARE(int(product(1).groupMask), 1);

    // Showing a disabled product after an enabled one changes nothing in either.
    product(25).groupMask = 0x04;
    clickRow(w.dgvMenuItems, 25);
    QVERIFY(w.rbProductDisabled->isChecked());
    QCOMPARE(int(product(25).groupMask), 4);
    QCOMPARE(int(product(1).groupMask), 1);

    click(w.rbAIFDisabled);
    QCOMPARE(int(product(25).aifEnabled), 0);
    choose(w.cbBasketOption, 1);
    QCOMPARE(int(product(25).basketOption), 1);

    // A basket option no item stands for: nothing selected, the value kept.
    product(26).basketOption = 7;
    clickRow(w.dgvMenuItems, 26);
    QCOMPARE(w.cbBasketOption->currentIndex(), -1);
    QCOMPARE(int(product(26).basketOption), 7);
    choose(w.cbBasketOption, 0);
    QCOMPARE(int(product(26).basketOption), 0);
}

// A file made elsewhere can hold a name wider than the label: it is cut with an ellipsis, line by
// line, and drawn just as a label showing the cut text would be.
void ProductPageTest::tooLongNameIsCutWithAnEllipsis() {
    WindowFixture f;
    QWidget& w = *f.window();
    std::strcpy(product(1).name[LangEnglish], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::strcpy(product(2).name[LangEnglish], "WWWWWWWWWWWWWW\nSHORT");
    auto* grid = control<QTableWidget>(&w, "dgvMenuItems");
    auto* label = control<ElidingLabel>(&w, "txtProductName");
    const int room = label->contentsRect().width();
    const QFontMetrics metrics(label->font());
    const struct {
        int row;
        const char* firstLineStart;
        const char* secondLine;
    } cases[] = {{1, "ABCDEFG", nullptr}, {2, "WWWW", "SHORT"}};
    for (const auto& c : cases) {
        clickRow(grid, c.row);
        QCOMPARE(label->text(), QString::fromUtf8(product(c.row).name[LangEnglish]));
        const QStringList lines = label->shownText().split(QLatin1Char('\n'));
        QVERIFY(lines[0].startsWith(QLatin1String(c.firstLineStart)));
        QVERIFY2(lines[0].endsWith(QChar(0x2026)), qPrintable(lines[0]));
        for (const QString& line : lines) QVERIFY(metrics.horizontalAdvance(line) <= room);
        if (c.secondLine) QCOMPARE(lines.value(1), QString::fromLatin1(c.secondLine));  // a line that fits stays whole

        ElidingLabel same;
        same.setParent(label->parentWidget());
        same.setGeometry(label->geometry());
        same.setFont(label->font());
        same.setPalette(label->palette());
        same.setAutoFillBackground(true);
        same.setFrameStyle(label->frameStyle());
        same.setAlignment(label->alignment());
        same.setText(label->shownText());
        QCOMPARE(same.grab().toImage(), label->grab().toImage());
    }
    clickRow(grid, 0);
    QCOMPARE(label->shownText(), label->text());  // a name that fits is drawn whole
}

REGISTER_UI_TEST(ProductPageTest);
#include "ProductPageTest.moc"
