// The product page: the list, showing a product, the switches, the pop-up menu and deleting.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>

#include <QAccessible>
#include <QTableWidget>
#include "UiTestSupport.h"
#include "ui/app/frmMain.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/ElidingLabel.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ListGrid.h"

namespace {

QLabel* label(QWidget& w, const char* name) { return control<QLabel>(&w, QString::fromLatin1(name)); }
QRadioButton* radio(QWidget& w, const char* name) { return control<QRadioButton>(&w, QString::fromLatin1(name)); }
QComboBox* basketOption(QWidget& w) { return control<QComboBox>(&w, "cbBasketOption"); }

// Gives `label` the place and the look of `original`, beside it on its page.
void dressAs(QLabel& label, const QLabel* original) {
    // The parent comes first: setParent moves a widget to (0, 0) of its new parent, and the
    // geometry set next is relative to that parent. The callers pass a local label, which is
    // destroyed before the page and so takes itself off the page's list of children.
    label.setParent(original->parentWidget());
    label.setGeometry(original->geometry());
    label.setFont(original->font());
    label.setPalette(original->palette());
    label.setAutoFillBackground(true);
    label.setFrameStyle(original->frameStyle());
    label.setAlignment(original->alignment());
}

}  // namespace

class ProductPageTest : public WindowTest {
    Q_OBJECT
private slots:
    void showsTheRecord();
    void deleteWithYesAndNo();
    void popUpMenuOnARightClick();
    void dragPastTheListScrollsIt();
    void theListKeepsTheProductInViewSelected();
    void invalidImageIndexIsRepairedOnce();
    void switchesStoreOnlyTheOperatorsChoice();
    void tooLongNameIsCutWithAnEllipsis_data();
    void tooLongNameIsCutWithAnEllipsis();
    void valuesArePlacedAsByAFocusableLabel_data();
    void valuesArePlacedAsByAFocusableLabel();
};

void ProductPageTest::showsTheRecord() {
    QWidget& w = window();
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag&) {
        Product& p = lib.products[30];
        std::strcpy(p.name[LangEnglish], "AB\nCD");
        p.cookTemp = 180;
        p.holdTime = 7200;
        p.cookTime = 180;
        lib.config.temperatureUnit = 0;
    });
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));  // reloads the names
    clickRow(productList(w), 30);
    QCOMPARE(productList(w)->item(30, 1)->text(), QStringLiteral("AB CD"));
    QCOMPARE(productList(w)->item(30, 1)->toolTip(), QStringLiteral("AB\nCD"));
    QCOMPARE(label(w, "txtProductName")->text(), QStringLiteral("AB\nCD"));
    QCOMPARE(label(w, "txtCookTemp")->text(), QStringLiteral("180°C"));
    QCOMPARE(label(w, "txtCookTime")->text(), QStringLiteral("03:00"));
    QCOMPARE(label(w, "txtHoldTime")->text(), QStringLiteral("02:00:00"));
    QVERIFY(radio(w, "rbProductDisabled")->isChecked());
    QVERIFY(radio(w, "rbAIFEnabled")->isChecked());
    // Product 32 has no name: an empty cell, its number stays.
    QCOMPARE(productList(w)->item(31, 1)->text(), QString());
    QCOMPARE(productList(w)->item(31, 0)->text(), QStringLiteral("32"));
}

void ProductPageTest::deleteWithYesAndNo() {
    QWidget& w = window();
    clickRow(productList(w), 0);
    const Product before = product(0);
    prompts.answers << Prompts::Answer::No;
    QTest::keyClick(productList(w), Qt::Key_Delete);
    QCOMPARE(std::memcmp(&before, &product(0), sizeof(Product)), 0);
    QCOMPARE(label(w, "txtProductName")->text(), QStringLiteral("FRENCH\nFRIES"));

    changeProduct(0, [](Product& p) { p.instantOn = 30; });
    prompts.answers << Prompts::Answer::Yes;
    QTest::keyClick(productList(w), Qt::Key_Delete);
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 2);  // the one answered No, then this one
    for (const Prompt& asked : shown)
        EXPECT_PROMPT(asked, "Delete selected product?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    QCOMPARE(label(w, "txtProductName")->text(), QString());
    QCOMPARE(productList(w)->item(0, 1)->text(), QString());
    QCOMPARE(productList(w)->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(label(w, "txtCookTemp")->text(), QStringLiteral("32°F"));
    for (const char* time : {"txtCookTime", "txtHoldTime", "txtShakeTime1", "txtShakeTime2"})
        QCOMPARE(label(w, time)->text(), QStringLiteral("00:00"));
    QCOMPARE(label(w, "txtCookFlex")->text(), QStringLiteral("4"));
    QCOMPARE(label(w, "txtFilterCount")->text(), QStringLiteral("0"));
    QVERIFY(radio(w, "rbProductDisabled")->isChecked());
    QVERIFY(radio(w, "rbAIFEnabled")->isChecked());
    QCOMPARE(label(w, "txtDrainTimer")->text(), QStringLiteral("00:30"));
    QCOMPARE(label(w, "txtInstantOn")->text(), QStringLiteral("00:30"));
    QCOMPARE(basketOption(w)->currentText(), QStringLiteral("FULL"));
    QCOMPARE(int(product(0).groupMask), 1);
    QCOMPARE(int(product(0).imageIndex), 0);
    // The blank picture, as the menu holds it (a file keeps it in 16-bit colour).
    const Colour blank = document().lstProductImages()[0].pixel(10, 10);
    QCOMPARE(label(w, "pbProductImage")->pixmap().toImage().pixelColor(10, 10),
             QColor(blank.red, blank.green, blank.blue));
}

void ProductPageTest::popUpMenuOnARightClick() {
    QWidget& w = window();
    auto* popUp = control<QMenu>(&w, "menuDeleteProduct");
    auto* deleteProduct = control<QAction>(&w, "deleteProductToolStripMenuItem");
    clickRow(productList(w), 6, Qt::RightButton);
    // The clicked row became the current product.
    QCOMPARE(selectedRow(productList(w)), 6);
    QCOMPARE(label(w, "txtProductName")->text(), QString::fromUtf8(product(6).name[LangEnglish]));
    QVERIFY(popUp->isVisible());
    // Comparing whole lists also proves that the menu has no second entry.
    QCOMPARE(popUp->actions(), QList<QAction*>{deleteProduct});
    QCOMPARE(deleteProduct->text(), QStringLiteral("Delete Product"));
    prompts.answers << Prompts::Answer::Yes;
    // Clicks the entry where the menu has drawn it instead of triggering the action, so the way
    // from the mouse to the deletion is covered too. This needs the menu to be open.
    click(popUp, Qt::LeftButton, popUp->actionGeometry(deleteProduct).center());
    QCOMPARE(product(6).productEnabled, 0);
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Delete selected product?", "Delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    QCOMPARE(label(w, "txtProductName")->text(), QString());

    // Not while an editor has the focus.
    click(label(w, "txtCookTime"));
    auto* timeInput = control<QWidget>(&w, "dtpTimeInput");
    QVERIFY(timeInput->hasFocus());
    // The right click must be ignored as a whole: no menu opens, the time editor stays, and row 6
    // stays selected. The name is empty because that product was deleted above.
    clickRow(productList(w), 2, Qt::RightButton);
    QVERIFY(!popUp->isVisible());
    QCOMPARE(selectedRow(productList(w)), 6);
    QCOMPARE(label(w, "txtProductName")->text(), QString());  // product 3 has a name
    QVERIFY(timeInput->isVisible());
}

// A drag down the list follows the pointer, and held at its lower edge it scrolls on, the row under
// the pointer chosen as it goes; at the upper edge it comes back. Let go, it stays.
void ProductPageTest::dragPastTheListScrollsIt() {
    QWidget& w = window();
    QTableWidget* list = productList(w);
    QWidget* rows = list->viewport();
    QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2, 1)).center());
    QTest::mouseMove(rows, list->visualItemRect(list->item(6, 1)).center());
    QCOMPARE(selectedRow(list), 6);
    // A hand held at the edge still moves a pixel now and then.
    int x = 100;
    const auto holdAt = [&](int y) {
        QTest::mouseMove(rows, QPoint(x ^= 1, y));
        return true;
    };
    QTRY_VERIFY(holdAt(rows->height() - 3) && selectedRow(list) >= 25);
    QVERIFY(list->verticalScrollBar()->value() > 0);
    QTRY_VERIFY(holdAt(3) && selectedRow(list) < 20 && list->verticalScrollBar()->value() == selectedRow(list));
    QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, QPoint(x, 3));
    const int released = selectedRow(list);
    QTest::qWait(300);
    QCOMPARE(selectedRow(list), released);
    QCOMPARE(list->currentRow(), released);
}

// Ctrl+click on the selected row would leave the list without a selection: the product in view
// stays selected.
void ProductPageTest::theListKeepsTheProductInViewSelected() {
    QWidget& w = window();
    QTableWidget* list = productList(w);
    clickRow(list, 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(3, 1)).center());
    QTRY_COMPARE(selectedRow(list), 3);
    QCOMPARE(window().selection().currentProduct(), 3);
}

void ProductPageTest::invalidImageIndexIsRepairedOnce() {
    QWidget& w = window();
    // Valid indexes run from 0 to 13, so 20 points past the end.
    changeProduct(4, [](Product& p) { p.imageIndex = 20; });  // 14 pictures in the list
    clickRow(productList(w), 4);
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Image index is invalid", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    // The replacement index 0 is written to the record and not just shown, which is why the second
    // visit to this product asks nothing.
    QCOMPARE(int(product(4).imageIndex), 0);
    // Selecting another row first makes the next click a real change of product, so the index is
    // checked again.
    clickRow(productList(w), 3);
    clickRow(productList(w), 4);
    QVERIFY(prompts.take().isEmpty());
}

void ProductPageTest::switchesStoreOnlyTheOperatorsChoice() {
    QWidget& w = window();
    // 0x06 sets bits 1 and 2 but not bit 0, so the mask of 1 found below can only come from the
    // switch.
    changeProduct(1, [](Product& p) { p.groupMask = 0x06; });
    clickRow(productList(w), 1);
    click(radio(w, "rbProductDisabled"));
    QCOMPARE(int(product(1).productEnabled), 0);
    QCOMPARE(int(product(1).groupMask), 1);  // leaves every user group
    // Switching the product on again does not bring the old groups back: the mask stays 1 and not
    // 0x06.
    click(radio(w, "rbProductEnabled"));
    QCOMPARE(int(product(1).productEnabled), 1);
    QCOMPARE(int(product(1).groupMask), 1);

    // Showing a disabled product after an enabled one changes nothing in either.
    changeProduct(25, [](Product& p) { p.groupMask = 0x04; });
    clickRow(productList(w), 25);
    QVERIFY(radio(w, "rbProductDisabled")->isChecked());
    // Showing this product checks the "disabled" button from code. If that counted as the
    // operator's choice, the mask would have dropped from 4 to 1.
    QCOMPARE(int(product(25).groupMask), 4);
    QCOMPARE(int(product(1).groupMask), 1);

    click(radio(w, "rbAIFDisabled"));
    QCOMPARE(int(product(25).aifEnabled), 0);
    choose(basketOption(w), 1);
    QCOMPARE(int(product(25).basketOption), 1);

    // A basket option no item stands for: nothing selected, the value kept.
    changeProduct(26, [](Product& p) { p.basketOption = 7; });
    clickRow(productList(w), 26);
    // Index -1 is QComboBox's "no selection". Choosing an item afterwards stores its index as
    // usual.
    QCOMPARE(basketOption(w)->currentIndex(), -1);
    QCOMPARE(int(product(26).basketOption), 7);
    choose(basketOption(w), 0);
    QCOMPARE(int(product(26).basketOption), 0);
}

// A file made elsewhere can hold a name wider than the label: it is cut with an ellipsis, line by
// line.
void ProductPageTest::tooLongNameIsCutWithAnEllipsis_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstLineStart");
    QTest::addColumn<QString>("secondLine");  // "" for a name of one line
    QTest::newRow("one line") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                              << "ABCDEFG"
                              << "";
    QTest::newRow("a long line, then a short one") << "WWWWWWWWWWWWWW\nSHORT"
                                                   << "WWWW"
                                                   << "SHORT";
}

void ProductPageTest::tooLongNameIsCutWithAnEllipsis() {
    QFETCH(QString, name);
    QFETCH(QString, firstLineStart);
    QFETCH(QString, secondLine);
    QWidget& w = window();
    changeProduct(1, [&](Product& p) { std::strcpy(p.name[LangEnglish], name.toUtf8().constData()); });
    auto* grid = productList(w);
    auto* nameLabel = control<ElidingLabel>(&w, "txtProductName");
    const int room = nameLabel->contentsRect().width();
    const QFontMetrics metrics(nameLabel->font());
    clickRow(grid, 1);
    QCOMPARE(nameLabel->fullText(), name);
    const QStringList lines = nameLabel->text().split(QLatin1Char('\n'));
    QVERIFY(lines[0].startsWith(firstLineStart));
    QVERIFY2(lines[0].endsWith(QChar(0x2026)), qPrintable(lines[0]));
    for (const QString& line : lines) QVERIFY(metrics.horizontalAdvance(line) <= room);
    if (!secondLine.isEmpty()) QCOMPARE(lines.value(1), secondLine);  // a line that fits stays whole
    // A screen reader hears the whole name.
    QCOMPARE(QAccessible::queryAccessibleInterface(nameLabel)->text(QAccessible::Value),
             QString(name).replace(QLatin1Char('\n'), QLatin1Char(' ')));

    clickRow(grid, 0);
    QCOMPARE(nameLabel->text(), nameLabel->fullText());  // a name that fits is drawn whole
}

// The value labels place their lines as a QLabel that takes the focus does (through a text
// document), which is a pixel higher than a plain label for some heights.
void ProductPageTest::valuesArePlacedAsByAFocusableLabel_data() {
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("name");
    QTest::newRow("a one-line name") << "txtProductName"
                                     << "CHURROS";
    QTest::newRow("a two-line name") << "txtProductName"
                                     << "FRENCH\nFRIES";
    QTest::newRow("a name of two empty lines") << "txtProductName"
                                               << "\n";
    QTest::newRow("a temperature") << "txtCookTemp"
                                   << "";
    QTest::newRow("a time") << "txtHoldTime"
                            << "";
}

void ProductPageTest::valuesArePlacedAsByAFocusableLabel() {
    QFETCH(QString, labelName);
    QFETCH(QString, name);
    QWidget& w = window();
    changeProduct(1, [&](Product& p) { std::strcpy(p.name[LangEnglish], name.toUtf8().constData()); });
    clickRow(productList(w), 1);
    auto* value = control<ElidingLabel>(&w, labelName);
    QLabel focusable;
    // Set before the text, because QLabel decides when it takes the text whether to lay it out
    // through a text document.
    focusable.setFocusPolicy(Qt::ClickFocus);
    dressAs(focusable, value);
    // Without this QLabel would guess from the text itself whether it is rich text.
    focusable.setTextFormat(Qt::PlainText);
    focusable.setText(value->text());
    QCOMPARE(value->grab().toImage(), focusable.grab().toImage());
}

REGISTER_UI_TEST(ProductPageTest);
#include "ProductPageTest.moc"
