// The product-name editor: what may be typed and pasted, and the duplicate rule.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "convert/Utf8Fields.h"
#include "ui/app/frmMain.h"
#include "ui/widgets/CustomTextBox.h"

namespace {

QString stored(const Product& product, int language) { return QString::fromUtf8(product.name[language]); }

QLabel* nameLabel(QWidget& w) { return control<QLabel>(&w, "txtProductName"); }
CustomTextBox* nameInput(QWidget& w) { return control<CustomTextBox>(&w, "txtNameInput"); }
QComboBox* language(QWidget& w) { return control<QComboBox>(&w, "cbInputLanguage"); }

// Opens the name editor on product `row` (0-based) and empties it.
CustomTextBox* openEmpty(QWidget& w, int row) {
    clickRow(productList(w), row);
    click(nameLabel(w));
    CustomTextBox* box = nameInput(w);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    return box;
}

void leave(QWidget& w) { click(control<QLabel>(&w, "txtCookFlex")); }

void expectDuplicateMessage(ScriptedPrompts& prompts) {
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Product name is duplicated!", "", Prompts::Buttons::Ok, Prompts::Icon::None);
}

}  // namespace

class NameEditorTest : public WindowTest {
    Q_OBJECT
private slots:
    void lineLimits();
    void enterAndThreeLines();
    void refusedCharacters();
    void duplicates();
    void storedNameBreakingTheRules();
};

void NameEditorTest::lineLimits() {
    QWidget& w = window();
    CustomTextBox* box = openEmpty(w, 17);
    type(box, QStringLiteral("ABCDEFGHIJ"));  // the tenth character is refused
    QCOMPARE(box->boxText(), QStringLiteral("ABCDEFGHI"));
    QTest::keyClick(box, Qt::Key_Return);
    type(box, QStringLiteral("123456789"));  // 19 characters in all, the break counting two
    QCOMPARE(box->boxText(), QStringLiteral("ABCDEFGHI\r\n12345678"));
    QCOMPARE(box->nGetTextLength(), 18);
    leave(w);
    QCOMPARE(stored(product(17), LangEnglish), QStringLiteral("ABCDEFGHI\n12345678"));
    QCOMPARE(nameLabel(w)->text(), QStringLiteral("ABCDEFGHI\n12345678"));
    QCOMPARE(productList(w)->item(17, 1)->text(), QStringLiteral("ABCDEFGHI 12345678"));
    QCOMPARE(productList(w)->item(17, 1)->toolTip(), QStringLiteral("ABCDEFGHI\n12345678"));

    // Katakana: six a line; the seventh is refused, and the caret stays where it was.
    choose(language(w), LangKatakana);
    box = openEmpty(w, 17);
    type(box, QStringLiteral("アイウエオカ"));
    QTest::keyClick(box, Qt::Key_Home);
    type(box, QStringLiteral("キ"));
    QCOMPARE(box->szGetText(), QStringLiteral("アイウエオカ"));
    QCOMPARE(box->textCursor().position(), 0);
    leave(w);
    QCOMPARE(stored(product(17), LangKatakana), QStringLiteral("アイウエオカ"));
    QVERIFY(prompts.take().isEmpty());
}

void NameEditorTest::enterAndThreeLines() {
    QWidget& w = window();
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
    QCOMPARE(stored(product(19), LangEnglish), QStringLiteral("XY\nZ"));
}

void NameEditorTest::refusedCharacters() {
    QWidget& w = window();
    choose(language(w), LangFrench);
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
    QCOMPARE(stored(product(20), LangFrench), QStringLiteral("CAFE\u0416\u30A2"));
}

void NameEditorTest::duplicates() {
    QWidget& w = window();
    // Another product's English name, in English: refused, nothing stored.
    CustomTextBox* box = openEmpty(w, 1);
    type(box, QStringLiteral("FRENCH"));
    QTest::keyClick(box, Qt::Key_Return);
    type(box, QStringLiteral("FRIES"));
    leave(w);
    expectDuplicateMessage(prompts);
    QCOMPARE(stored(product(1), LangEnglish), QStringLiteral("CHICKEN\nNUGGETS"));
    QCOMPARE(nameLabel(w)->text(), QStringLiteral("CHICKEN\nNUGGETS"));

    // The same text on one line is another name; so is another letter case.
    box = openEmpty(w, 1);
    type(box, QStringLiteral("FRENCH FRI"));
    leave(w);
    QVERIFY(prompts.take().isEmpty());
    box = openEmpty(w, 2);
    type(box, QStringLiteral("french"));
    leave(w);
    QVERIFY(prompts.take().isEmpty());

    // Empty names repeat freely; a name may repeat across languages.
    openEmpty(w, 3);
    leave(w);
    openEmpty(w, 4);
    leave(w);
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(stored(product(4), LangEnglish), QString());
    choose(language(w), LangGerman);
    box = openEmpty(w, 4);
    type(box, QStringLiteral("FRENCH"));
    QTest::keyClick(box, Qt::Key_Return);
    type(box, QStringLiteral("FRIES"));
    leave(w);
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(stored(product(4), LangGerman), QStringLiteral("FRENCH\nFRIES"));

    // Leaving without typing stores the same name again, which is a duplicate here too.
    changeProduct(6, [](Product& p) { std::strcpy(p.name[LangGerman], "FRENCH\nFRIES"); });
    clickRow(productList(w), 6);
    click(nameLabel(w));
    leave(w);
    expectDuplicateMessage(prompts);
}

void NameEditorTest::storedNameBreakingTheRules() {
    QWidget& w = window();
    changeProduct(25, [](Product& p) { std::strcpy(p.name[LangEnglish], "ABCDEFGHIJKL"); });  // twelve on one line
    clickRow(productList(w), 25);
    click(nameLabel(w));
    QCOMPARE(nameInput(w)->szGetText(), QStringLiteral("ABCDEFGHIJKL"));  // shown as it is
    QTest::keyClick(nameInput(w), Qt::Key_End);
    type(nameInput(w), QStringLiteral("M"));  // longer still: taken back
    QCOMPARE(nameInput(w)->szGetText(), QStringLiteral("ABCDEFGHIJKL"));
    QTest::keyClick(nameInput(w), Qt::Key_Backspace);  // shorter: taken
    QCOMPARE(nameInput(w)->szGetText(), QStringLiteral("ABCDEFGHIJK"));
    leave(w);
    QCOMPARE(stored(product(25), LangEnglish), QStringLiteral("ABCDEFGHIJK"));

    // Leaving it untouched keeps it exactly, never an earlier text of the editor.
    changeProduct(26, [](Product& p) { std::strcpy(p.name[LangEnglish], "A\nB\nC"); });
    clickRow(productList(w), 26);
    click(nameLabel(w));
    leave(w);
    QCOMPARE(stored(product(26), LangEnglish), QStringLiteral("A\nB\nC"));
}

REGISTER_UI_TEST(NameEditorTest);
#include "NameEditorTest.moc"
