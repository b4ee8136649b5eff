// The inline editors of the product page: bounds, order-dependent checks, and the ways an entry
// is committed.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "data/KP8Menus.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/frmMain.h"

namespace {

Product& product(int index) { return KP8Menus_getProductsMenu()->products[index]; }

// Opens the label's editor with a click, replaces its value by typing, and leaves it by clicking
// the Filter Count label (or the Sensitivity label when that is the one edited).
void enter(frmMain& w, QLabel* label, const QString& typed) {
    click(label);
    QWidget* editor = w.dtpTimeInput->isVisible() ? static_cast<QWidget*>(w.dtpTimeInput)
                                                  : static_cast<QWidget*>(w.nudDecimalInput);
    QVERIFY(editor->hasFocus());
    if (editor == w.nudDecimalInput) QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    type(editor, typed);
    click(label == w.txtFilterCount ? w.txtCookFlex : w.txtFilterCount);
    // Clicking another label opens its editor; leave that one untouched.
    if (w.nudDecimalInput->isVisible()) click(w.dgvMenuItems->viewport(), Qt::LeftButton,
                                              w.dgvMenuItems->visualItemRect(w.dgvMenuItems->item(w.state().currentProduct, 1)).center());
}

QString warning(ScriptedPrompts& prompts) {
    const QList<Prompt> shown = prompts.take();
    if (shown.isEmpty()) return QString();
    if (shown.size() != 1 || shown[0].caption != QStringLiteral("Warning") || shown[0].icon != Prompts::Icon::Warning ||
        shown[0].buttons != Prompts::Buttons::Ok)
        return QStringLiteral("<unexpected prompts>");
    return shown[0].text;
}

}  // namespace

class ValueEntryTest : public QObject {
    Q_OBJECT
private slots:
    void acceptedAndRefusedBounds_data();
    void acceptedAndRefusedBounds();
    void typedNumberBeyondTheBounds();
    void celsiusBounds();
    void shakeTimesDependOnOrder();
    void cookTimeAgainstTheShakeSum();
    void commitPaths();
    void closingWithARefusedValue();
    void storedValueBeyondTheSpinner();
    void realMessageBoxIsNotLeaving();
};

void ValueEntryTest::acceptedAndRefusedBounds_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");    // label text afterwards
    QTest::addColumn<QString>("message");  // "" when accepted
    const QString range = QStringLiteral("Value is out of valid range! Valid range is from ");
    QTest::newRow("sensitivity 9") << "txtCookFlex" << "9" << "9" << "";
    QTest::newRow("sensitivity 10") << "txtCookFlex" << "10" << "5" << range + "0 to 9";
    QTest::newRow("filter 30") << "txtFilterCount" << "30" << "30" << "";
    QTest::newRow("filter 31") << "txtFilterCount" << "31" << "0" << range + "0 to 30";
    QTest::newRow("temp 32") << "txtCookTemp" << "32" << "32°F" << "";
    QTest::newRow("temp 375") << "txtCookTemp" << "375" << "375°F" << "";
    QTest::newRow("temp 31") << "txtCookTemp" << "31" << "350°F" << range + "32°F to 375°F";
    QTest::newRow("temp 600 becomes 500") << "txtCookTemp" << "600" << "350°F" << range + "32°F to 375°F";
    QTest::newRow("hold 16:40:00") << "txtHoldTime" << "164000" << "16:40:00" << "";
    QTest::newRow("hold 16:40:01") << "txtHoldTime" << "164001" << "02:00:00" << range + "00:00 to 16:40:00";
    QTest::newRow("hold 18:12:16") << "txtHoldTime" << "181216" << "02:00:00" << range + "00:00 to 16:40:00";
    QTest::newRow("instant on 10:00") << "txtInstantOn" << "001000" << "10:00" << "";
    QTest::newRow("instant on 10:01") << "txtInstantOn" << "001001" << "00:00" << range + "00:00 to 10:00";
    QTest::newRow("drain 01:39:00") << "txtDrainTimer" << "013900" << "01:39:00" << "";
    QTest::newRow("drain 01:39:01") << "txtDrainTimer" << "013901" << "00:30" << range + "00:00 to 01:39:00";
    QTest::newRow("cook 01:00:00") << "txtCookTime" << "010000" << "01:00:00" << "";
    QTest::newRow("cook 01:00:01") << "txtCookTime" << "010001" << "03:00" << range + "00:00 to 01:00:00";
}

void ValueEntryTest::acceptedAndRefusedBounds() {
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    WindowFixture f;
    frmMain& w = *f.window();
    auto* value = w.findChild<QLabel*>(label);
    QVERIFY(value);
    enter(w, value, typed);
    QCOMPARE(warning(f.prompts), message);
    QCOMPARE(value->text(), shown);
    QVERIFY(!w.dtpTimeInput->isVisible() && !w.nudDecimalInput->isVisible());
    if (label == "txtHoldTime") QCOMPARE(int(product(0).holdTime), message.isEmpty() ? 60000 : 7200);
}

void ValueEntryTest::typedNumberBeyondTheBounds() {
    WindowFixture f;
    frmMain& w = *f.window();
    click(w.txtCookTemp);
    QTest::keyClick(w.nudDecimalInput, Qt::Key_A, Qt::ControlModifier);
    type(w.nudDecimalInput, QStringLiteral("600"));
    QCOMPARE(w.nudDecimalInput->text(), QStringLiteral("600"));  // typing is not stopped at the bound
    clickRow(w.dgvMenuItems, 0);
    QCOMPARE(w.nudDecimalInput->value(), 500);  // the spinner took the nearest bound on leaving
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! Valid range is from 32°F to 375°F"));
    QCOMPARE(int(product(0).cookTemp), 350);
}

void ValueEntryTest::celsiusBounds() {
    WindowFixture f;
    frmMain& w = *f.window();
    KP8Menus_getProductsMenu()->config.temperatureUnit = 0;
    for (const auto& [typed, accepted] : {std::pair{"0", true}, std::pair{"190", true}, std::pair{"191", false}}) {
        enter(w, w.txtCookTemp, typed);
        QCOMPARE(warning(f.prompts), accepted ? QString() : QStringLiteral("Value is out of valid range! Valid range is from 0°C to 190°C"));
        if (accepted) QCOMPARE(w.txtCookTemp->text(), QString::fromLatin1(typed) + QStringLiteral("°C"));
    }
    QCOMPARE(int(product(0).cookTemp), 190);
}

void ValueEntryTest::shakeTimesDependOnOrder() {
    WindowFixture f;
    frmMain& w = *f.window();
    // Product 18 has cook time 0: no shake time at all, not even 00:00:00.
    clickRow(w.dgvMenuItems, 17);
    enter(w, w.txtShakeTime1, "000000");
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! Value must be less than cook time"));

    clickRow(w.dgvMenuItems, 0);  // cook time 03:00, both shakes 0
    enter(w, w.txtShakeTime1, "000100");
    QCOMPARE(warning(f.prompts), QString());
    enter(w, w.txtShakeTime2, "000100");
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! Value must be less than cook time\nand more than shake 1 time"));
    enter(w, w.txtShakeTime2, "000200");
    QCOMPARE(warning(f.prompts), QString());
    enter(w, w.txtShakeTime2, "000000");
    QCOMPARE(warning(f.prompts), QString());
    enter(w, w.txtShakeTime2, "000200");
    enter(w, w.txtShakeTime1, "000300");
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! Value must be less than cook time\nand less than shake 2 time"));
    QCOMPARE(int(product(0).shakeTime1), 60);
    QCOMPARE(int(product(0).shakeTime2), 120);
    QCOMPARE(w.txtShakeTime2->text(), QStringLiteral("02:00"));
}

void ValueEntryTest::cookTimeAgainstTheShakeSum() {
    WindowFixture f;
    frmMain& w = *f.window();
    enter(w, w.txtCookTime, "010000");
    enter(w, w.txtShakeTime1, "002000");
    enter(w, w.txtShakeTime2, "005000");
    QCOMPARE(warning(f.prompts), QString());  // the sum may exceed the cook time
    enter(w, w.txtCookTime, "010959");
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! cook time must not be less than\nshake 1 time + shake 2 time"));
    enter(w, w.txtCookTime, "011000");
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! Valid range is from 00:00 to 01:00:00"));
    QCOMPARE(int(product(0).cookTime), 3600);
}

void ValueEntryTest::commitPaths() {
    WindowFixture f;
    frmMain& w = *f.window();
    // Another label.
    click(w.txtCookFlex);
    type(w.nudDecimalInput, QStringLiteral("\b7"));
    click(w.txtFilterCount);
    QCOMPARE(int(product(0).cookFlex), 7);
    QVERIFY(w.nudDecimalInput->isVisible());  // now open on the filter count
    QCOMPARE(w.nudDecimalInput->maximum(), 100);

    // The list: the entry goes to the product it was opened for, then the other one shows.
    type(w.nudDecimalInput, QStringLiteral("\b12"));
    clickRow(w.dgvMenuItems, 3);
    QCOMPARE(int(product(0).filterCount), 12);
    QCOMPARE(int(product(3).filterCount), 0);
    QCOMPARE(w.state().currentProduct, 3);
    QVERIFY(!w.nudDecimalInput->isVisible());

    // The language selector: the name goes in under the language it was typed in.
    click(w.txtProductName);
    type(w.txtNameInput, QStringLiteral("RINGS"));
    choose(w.cbInputLanguage, 3);
    QCOMPARE(QString::fromUtf8(product(3).name[LangEnglish]), QStringLiteral("RINGS"));
    QCOMPARE(QString::fromUtf8(product(3).name[LangSpanish]), QStringLiteral("AROS DE\nCEBOLLA"));
    QCOMPARE(w.txtProductName->text(), QStringLiteral("AROS DE\nCEBOLLA"));

    // The menu bar.
    click(w.txtCookTemp);
    type(w.nudDecimalInput, QStringLiteral("\b\b\b340"));
    click(w.msMain, Qt::LeftButton, w.msMain->actionGeometry(w.msiFile->menuAction()).center());
    QCOMPARE(int(product(3).cookTemp), 340);
    QVERIFY(!w.nudDecimalInput->isVisible());
    w.msiFile->close();
    QVERIFY(f.prompts.take().isEmpty());

    // The menu bar from the keyboard.
    click(w.txtCookFlex);
    type(w.nudDecimalInput, QStringLiteral("\b8"));
    QTest::keyClick(w.nudDecimalInput, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(int(product(3).cookFlex), 8);
    QVERIFY(!w.nudDecimalInput->isVisible());
    QTRY_VERIFY(w.msiFile->isVisible());
    w.msiFile->close();

    // A pop-up menu over the editor, or a message box, is not leaving it.
    click(w.txtProductName);
    QTest::mouseClick(w.txtNameInput->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QVERIFY(w.txtNameInput->isVisible());
    QApplication::activePopupWidget()->close();
    QVERIFY(w.txtNameInput->isVisible());
    click(w.txtCookFlex);

    // A refused entry is lost and the editor closes.
    click(w.txtCookFlex);
    type(w.nudDecimalInput, QStringLiteral("\b55"));
    click(w.txtCookTemp);
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! Valid range is from 0 to 9"));
    QCOMPARE(int(product(3).cookFlex), 8);
}

void ValueEntryTest::closingWithARefusedValue() {
    WindowFixture f;
    frmMain& w = *f.window();
    click(w.txtCookFlex);
    type(w.nudDecimalInput, QStringLiteral("\b44"));
    w.close();  // the window's close box: no focus change
    QVERIFY(w.isVisible());
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! Valid range is from 0 to 9"));
    QVERIFY(f.prompts.take().isEmpty());  // and no save prompt
    // With a good value the close goes on to the save prompt.
    QTest::keyClick(w.nudDecimalInput, Qt::Key_A, Qt::ControlModifier);
    type(w.nudDecimalInput, QStringLiteral("3"));
    f.prompts.answers << Prompts::Answer::Cancel;
    w.close();
    QCOMPARE(int(product(0).cookFlex), 3);
    const QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Save menu file?"));
    QVERIFY(w.isVisible());
}

void ValueEntryTest::storedValueBeyondTheSpinner() {
    WindowFixture f;
    frmMain& w = *f.window();
    product(0).cookTemp = 900;  // only a file made elsewhere holds such a value
    clickRow(w.dgvMenuItems, 1);
    clickRow(w.dgvMenuItems, 0);
    QCOMPARE(w.txtCookTemp->text(), QStringLiteral("900°F"));
    click(w.txtCookTemp);
    QCOMPARE(w.nudDecimalInput->value(), 500);
    click(w.txtCookFlex);
    QCOMPARE(warning(f.prompts), QStringLiteral("Value is out of valid range! Valid range is from 32°F to 375°F"));
    QCOMPARE(int(product(0).cookTemp), 900);  // not stored: the clamped value was never accepted
}


void ValueEntryTest::realMessageBoxIsNotLeaving() {
    WindowFixture f;
    frmMain& w = *f.window();
    DialogPrompts real;
    Prompts::install(&real);
    click(w.txtCookTime);
    QCOMPARE(w.dtpTimeInput->text(), QStringLiteral("       00:03:00"));
    type(w.dtpTimeInput, QStringLiteral("020000"));
    QString shown;
    onNextModal([&](QWidget* box) {
        shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    click(w.txtCookFlex);  // leaving: the refusal opens a real message box over the editor
    QCOMPARE(shown, QStringLiteral("Value is out of valid range! Valid range is from 00:00 to 01:00:00"));
    // The box took the focus and gave it back: that was not a second leave, so no second box.
    QApplication::processEvents();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!w.dtpTimeInput->isVisible());
    QCOMPARE(int(product(0).cookTime), 180);
    Prompts::install(&f.prompts);
}

REGISTER_UI_TEST(ValueEntryTest);
#include "ValueEntryTest.moc"
