// The product-name editor: what may be typed and pasted, and the duplicate rule.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "convert/Utf8Fields.h"
#include "data/KP8Menus.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/frmMain.h"

namespace {

Product& product(int index) { return KP8Menus_getProductsMenu()->products[index]; }
QString stored(int index, int language) { return QString::fromUtf8(product(index).name[language]); }

// Opens the name editor on product `row` (0-based) and empties it.
CustomTextBox* openEmpty(frmMain& w, int row) {
    clickRow(w.dgvMenuItems, row);
    click(w.txtProductName);
    QTest::keyClick(w.txtNameInput, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.txtNameInput, Qt::Key_Backspace);
    return w.txtNameInput;
}

void leave(frmMain& w) { click(w.txtCookFlex); }

}  // namespace

class NameEditorTest : public QObject {
    Q_OBJECT
private slots:
    void lineLimits();
    void enterAndThreeLines();
    void refusedCharacters();
    void duplicates();
    void storedNameBreakingTheRules();
};

void NameEditorTest::lineLimits() {
    WindowFixture f;
    frmMain& w = *f.window();
    CustomTextBox* box = openEmpty(w, 17);
    type(box, QStringLiteral("ABCDEFGHIJ"));  // the tenth character is refused
    QCOMPARE(box->boxText(), QStringLiteral("ABCDEFGHI"));
    QTest::keyClick(box, Qt::Key_Return);
    type(box, QStringLiteral("123456789"));  // 19 characters in all, the break counting two
    QCOMPARE(box->boxText(), QStringLiteral("ABCDEFGHI\r\n12345678"));
    QCOMPARE(box->nGetTextLength(), 18);
    leave(w);
    QCOMPARE(stored(17, LangEnglish), QStringLiteral("ABCDEFGHI\n12345678"));
    QCOMPARE(w.txtProductName->text(), QStringLiteral("ABCDEFGHI\n12345678"));
    QCOMPARE(w.dgvMenuItems->item(17, 1)->text(), QStringLiteral("ABCDEFGHI 12345678"));
    QCOMPARE(w.dgvMenuItems->item(17, 1)->toolTip(), QStringLiteral("ABCDEFGHI\n12345678"));

    // Katakana: six a line; the seventh is refused, and the caret stays where it was.
    choose(w.cbInputLanguage, LangKatakana);
    box = openEmpty(w, 17);
    type(box, QStringLiteral("アイウエオカ"));
    QTest::keyClick(box, Qt::Key_Home);
    type(box, QStringLiteral("キ"));
    QCOMPARE(box->szGetText(), QStringLiteral("アイウエオカ"));
    QCOMPARE(box->textCursor().position(), 0);
    leave(w);
    QCOMPARE(stored(17, LangKatakana), QStringLiteral("アイウエオカ"));
    QVERIFY(f.prompts.take().isEmpty());
}

void NameEditorTest::enterAndThreeLines() {
    WindowFixture f;
    frmMain& w = *f.window();
    CustomTextBox* box = openEmpty(w, 18);
    type(box, QStringLiteral("AB"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);  // a line break whatever the modifiers
    type(box, QStringLiteral("CD"));
    QTest::keyClick(box, Qt::Key_Return);  // already two lines: nothing
    QCOMPARE(box->boxText(), QStringLiteral("AB\r\nCD"));

    // A paste that would make three lines is taken back, and the caret goes to the end.
    box = openEmpty(w, 19);
    QApplication::clipboard()->setText(QStringLiteral("A\nB\nC"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->boxText(), QString());
    type(box, QStringLiteral("XY"));
    QApplication::clipboard()->setText(QStringLiteral("1\r\n2\n3"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->boxText(), QStringLiteral("XY"));
    QCOMPARE(box->textCursor().position(), 2);
    // Two lines paste fine.
    QApplication::clipboard()->setText(QStringLiteral("\nZ"));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->boxText(), QStringLiteral("XY\r\nZ"));
    leave(w);
    QCOMPARE(stored(19, LangEnglish), QStringLiteral("XY\nZ"));
}

void NameEditorTest::refusedCharacters() {
    WindowFixture f;
    frmMain& w = *f.window();
    choose(w.cbInputLanguage, LangFrench);
    CustomTextBox* box = openEmpty(w, 20);
    type(box, QStringLiteral("CAF\u00E9E"));  // the accented letter does not go in
    QCOMPARE(box->boxText(), QStringLiteral("CAFE"));
    for (const QString& refused : {QStringLiteral("D\u00E9J\u00C0"), QStringLiteral("A\tB")}) {
        QApplication::clipboard()->setText(refused);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->boxText(), QStringLiteral("CAFE"));
    }
    // Cyrillic and kana are shown in every language.
    type(box, QStringLiteral("\u0416\u30A2"));
    QCOMPARE(box->boxText(), QStringLiteral("CAFE\u0416\u30A2"));
    leave(w);
    QCOMPARE(stored(20, LangFrench), QStringLiteral("CAFE\u0416\u30A2"));
}

void NameEditorTest::duplicates() {
    WindowFixture f;
    frmMain& w = *f.window();
    // Another product's English name, in English: refused, nothing stored.
    CustomTextBox* box = openEmpty(w, 1);
    type(box, QStringLiteral("FRENCH"));
    QTest::keyClick(box, Qt::Key_Return);
    type(box, QStringLiteral("FRIES"));
    leave(w);
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Product name is duplicated!", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(stored(1, LangEnglish), QStringLiteral("CHICKEN\nNUGGETS"));
    QCOMPARE(w.txtProductName->text(), QStringLiteral("CHICKEN\nNUGGETS"));

    // The same text on one line is another name; so is another letter case.
    box = openEmpty(w, 1);
    type(box, QStringLiteral("FRENCH FRI"));
    leave(w);
    QVERIFY(f.prompts.take().isEmpty());
    box = openEmpty(w, 2);
    type(box, QStringLiteral("french"));
    leave(w);
    QVERIFY(f.prompts.take().isEmpty());

    // Empty names repeat freely; a name may repeat across languages.
    openEmpty(w, 3);
    leave(w);
    openEmpty(w, 4);
    leave(w);
    QVERIFY(f.prompts.take().isEmpty());
    QCOMPARE(stored(4, LangEnglish), QString());
    choose(w.cbInputLanguage, LangGerman);
    box = openEmpty(w, 4);
    type(box, QStringLiteral("FRENCH"));
    QTest::keyClick(box, Qt::Key_Return);
    type(box, QStringLiteral("FRIES"));
    leave(w);
    QVERIFY(f.prompts.take().isEmpty());
    QCOMPARE(stored(4, LangGerman), QStringLiteral("FRENCH\nFRIES"));

    // Leaving without typing stores the same name again, which is a duplicate here too.
    std::strcpy(product(6).name[LangGerman], "FRENCH\nFRIES");
    clickRow(w.dgvMenuItems, 6);
    click(w.txtProductName);
    leave(w);
    QCOMPARE(f.prompts.take().size(), 1);
}

void NameEditorTest::storedNameBreakingTheRules() {
    WindowFixture f;
    frmMain& w = *f.window();
    std::strcpy(product(25).name[LangEnglish], "ABCDEFGHIJKL");  // twelve on one line
    clickRow(w.dgvMenuItems, 25);
    click(w.txtProductName);
    QCOMPARE(w.txtNameInput->szGetText(), QStringLiteral("ABCDEFGHIJKL"));  // shown as it is
    QTest::keyClick(w.txtNameInput, Qt::Key_End);
    type(w.txtNameInput, QStringLiteral("M"));  // longer still: taken back
    QCOMPARE(w.txtNameInput->szGetText(), QStringLiteral("ABCDEFGHIJKL"));
    QTest::keyClick(w.txtNameInput, Qt::Key_Backspace);  // shorter: taken
    QCOMPARE(w.txtNameInput->szGetText(), QStringLiteral("ABCDEFGHIJK"));
    leave(w);
    QCOMPARE(stored(25, LangEnglish), QStringLiteral("ABCDEFGHIJK"));

    // Leaving it untouched keeps it exactly, never an earlier text of the editor.
    std::strcpy(product(26).name[LangEnglish], "A\nB\nC");
    clickRow(w.dgvMenuItems, 26);
    click(w.txtProductName);
    leave(w);
    QCOMPARE(stored(26, LangEnglish), QStringLiteral("A\nB\nC"));
}

REGISTER_UI_TEST(NameEditorTest);
#include "NameEditorTest.moc"
