// The inline editors of the product page: bounds, order-dependent checks, and the ways an entry
// is committed.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QWindow>

#include "UiTestSupport.h"
#include "ui/app/frmMain.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/DecimalSpinBox.h"
#include "ui/widgets/ListGrid.h"
#include "ui/widgets/TimePicker.h"

namespace {

QLabel* label(QWidget& w, const char* name) { return control<QLabel>(&w, QString::fromLatin1(name)); }
DecimalSpinBox* spinner(QWidget& w) { return control<DecimalSpinBox>(&w, "nudDecimalInput"); }
TimePicker* picker(QWidget& w) { return control<TimePicker>(&w, "dtpTimeInput"); }

// Opens the label's editor with a click, replaces its value by typing, and leaves it by clicking
// the Filter Count label (or the Sensitivity label when that is the one edited).
void enter(QWidget& w, QLabel* value, const QString& typed) {
    click(value);
    QWidget* editor = picker(w)->isVisible() ? static_cast<QWidget*>(picker(w)) : static_cast<QWidget*>(spinner(w));
    QVERIFY(editor->hasFocus());
    if (editor == spinner(w)) QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    type(editor, typed);
    click(label(w, value->objectName() == QStringLiteral("txtFilterCount") ? "txtCookFlex" : "txtFilterCount"));
    // Clicking another label opens its editor; leave that one untouched, by the row in view.
    if (spinner(w)->isVisible()) clickRow(productList(w), selectedRow(productList(w)));
}

// The one message shown since the last look, which must be a value warning; "" when none was.
QString warning(ScriptedPrompts& prompts) {
    const QList<Prompt> shown = prompts.take();
    if (shown.isEmpty()) return QString();
    if (shown.size() != 1 || shown[0].caption != QStringLiteral("Warning") || shown[0].icon != Prompts::Icon::Warning ||
        shown[0].buttons != Prompts::Buttons::Ok)
        return QStringLiteral("<unexpected prompts>");
    return shown[0].text;
}

// What the window system sends when the close box is clicked; no control takes the focus.
void clickCloseBox(QWidget& w) {
    QCloseEvent close;
    QApplication::sendEvent(w.windowHandle(), &close);
    QApplication::processEvents();
}

}  // namespace

class ValueEntryTest : public WindowTest {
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
    QTest::newRow("sensitivity 9") << "txtCookFlex"
                                   << "9"
                                   << "9"
                                   << "";
    QTest::newRow("sensitivity 10") << "txtCookFlex"
                                    << "10"
                                    << "5" << range + QStringLiteral("0 to 9");
    QTest::newRow("filter 30") << "txtFilterCount"
                               << "30"
                               << "30"
                               << "";
    QTest::newRow("filter 31") << "txtFilterCount"
                               << "31"
                               << "0" << range + QStringLiteral("0 to 30");
    QTest::newRow("temp 32") << "txtCookTemp"
                             << "32"
                             << "32°F"
                             << "";
    QTest::newRow("temp 375") << "txtCookTemp"
                              << "375"
                              << "375°F"
                              << "";
    QTest::newRow("temp 31") << "txtCookTemp"
                             << "31"
                             << "350°F" << range + QStringLiteral("32°F to 375°F");
    QTest::newRow("temp 600 becomes 500") << "txtCookTemp"
                                          << "600"
                                          << "350°F" << range + QStringLiteral("32°F to 375°F");
    QTest::newRow("hold 16:40:00") << "txtHoldTime"
                                   << "164000"
                                   << "16:40:00"
                                   << "";
    QTest::newRow("hold 16:40:01") << "txtHoldTime"
                                   << "164001"
                                   << "02:00:00" << range + QStringLiteral("00:00 to 16:40:00");
    QTest::newRow("hold 18:12:16") << "txtHoldTime"
                                   << "181216"
                                   << "02:00:00" << range + QStringLiteral("00:00 to 16:40:00");
    QTest::newRow("instant on 10:00") << "txtInstantOn"
                                      << "001000"
                                      << "10:00"
                                      << "";
    QTest::newRow("instant on 10:01") << "txtInstantOn"
                                      << "001001"
                                      << "00:00" << range + QStringLiteral("00:00 to 10:00");
    QTest::newRow("drain 01:39:00") << "txtDrainTimer"
                                    << "013900"
                                    << "01:39:00"
                                    << "";
    QTest::newRow("drain 01:39:01") << "txtDrainTimer"
                                    << "013901"
                                    << "00:30" << range + QStringLiteral("00:00 to 01:39:00");
    QTest::newRow("cook 01:00:00") << "txtCookTime"
                                   << "010000"
                                   << "01:00:00"
                                   << "";
    QTest::newRow("cook 01:00:01") << "txtCookTime"
                                   << "010001"
                                   << "03:00" << range + QStringLiteral("00:00 to 01:00:00");
}

void ValueEntryTest::acceptedAndRefusedBounds() {
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QWidget& w = window();
    auto* value = control<QLabel>(&w, label);
    enter(w, value, typed);
    QCOMPARE(warning(prompts), message);
    QCOMPARE(value->text(), shown);
    QVERIFY(!picker(w)->isVisible() && !spinner(w)->isVisible());
    if (label == QStringLiteral("txtHoldTime")) QCOMPARE(int(product(0).holdTime), message.isEmpty() ? 60000 : 7200);
}

void ValueEntryTest::typedNumberBeyondTheBounds() {
    QWidget& w = window();
    click(label(w, "txtCookTemp"));
    QTest::keyClick(spinner(w), Qt::Key_A, Qt::ControlModifier);
    type(spinner(w), QStringLiteral("600"));
    QCOMPARE(spinner(w)->text(), QStringLiteral("600"));  // typing is not stopped at the bound
    clickRow(productList(w), 0);
    QCOMPARE(spinner(w)->value(), 500);  // the spinner took the nearest bound on leaving
    QCOMPARE(warning(prompts), QStringLiteral("Value is out of valid range! Valid range is from 32°F to 375°F"));
    QCOMPARE(int(product(0).cookTemp), 350);
}

void ValueEntryTest::celsiusBounds() {
    QWidget& w = window();
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag&) { lib.config.temperatureUnit = 0; });
    QLabel* cookTemp = label(w, "txtCookTemp");
    for (const auto& [typed, accepted] : {std::pair{"0", true}, std::pair{"190", true}, std::pair{"191", false}}) {
        enter(w, cookTemp, QString::fromLatin1(typed));
        QCOMPARE(
            warning(prompts),
            accepted ? QString() : QStringLiteral("Value is out of valid range! Valid range is from 0°C to 190°C"));
        if (accepted) QCOMPARE(cookTemp->text(), QString::fromLatin1(typed) + QStringLiteral("°C"));
    }
    QCOMPARE(int(product(0).cookTemp), 190);
}

void ValueEntryTest::shakeTimesDependOnOrder() {
    QWidget& w = window();
    QLabel* shake1 = label(w, "txtShakeTime1");
    QLabel* shake2 = label(w, "txtShakeTime2");
    // Product 18 has cook time 0: no shake time at all, not even 00:00:00.
    clickRow(productList(w), 17);
    enter(w, shake1, QStringLiteral("000000"));
    QCOMPARE(warning(prompts), QStringLiteral("Value is out of valid range! Value must be less than cook time"));

    clickRow(productList(w), 0);  // cook time 03:00, both shakes 0
    enter(w, shake1, QStringLiteral("000100"));
    QCOMPARE(warning(prompts), QString());
    enter(w, shake2, QStringLiteral("000100"));
    QCOMPARE(
        warning(prompts),
        QStringLiteral("Value is out of valid range! Value must be less than cook time\nand more than shake 1 time"));
    enter(w, shake2, QStringLiteral("000200"));
    QCOMPARE(warning(prompts), QString());
    enter(w, shake2, QStringLiteral("000000"));
    QCOMPARE(warning(prompts), QString());
    enter(w, shake2, QStringLiteral("000200"));
    enter(w, shake1, QStringLiteral("000300"));
    QCOMPARE(
        warning(prompts),
        QStringLiteral("Value is out of valid range! Value must be less than cook time\nand less than shake 2 time"));
    QCOMPARE(int(product(0).shakeTime1), 60);
    QCOMPARE(int(product(0).shakeTime2), 120);
    QCOMPARE(shake2->text(), QStringLiteral("02:00"));
}

void ValueEntryTest::cookTimeAgainstTheShakeSum() {
    QWidget& w = window();
    QLabel* cookTime = label(w, "txtCookTime");
    enter(w, cookTime, QStringLiteral("010000"));
    enter(w, label(w, "txtShakeTime1"), QStringLiteral("002000"));
    enter(w, label(w, "txtShakeTime2"), QStringLiteral("005000"));
    QCOMPARE(warning(prompts), QString());  // the sum may exceed the cook time
    enter(w, cookTime, QStringLiteral("010959"));
    QCOMPARE(
        warning(prompts),
        QStringLiteral("Value is out of valid range! cook time must not be less than\nshake 1 time + shake 2 time"));
    enter(w, cookTime, QStringLiteral("011000"));
    QCOMPARE(warning(prompts), QStringLiteral("Value is out of valid range! Valid range is from 00:00 to 01:00:00"));
    QCOMPARE(int(product(0).cookTime), 3600);
}

void ValueEntryTest::commitPaths() {
    QWidget& w = window();
    auto* menuBar = control<QMenuBar>(&w, "msMain");
    auto* file = control<QMenu>(&w, "msiFile");
    // Another label.
    click(label(w, "txtCookFlex"));
    DecimalSpinBox* number = spinner(w);
    auto* nameInput = control<CustomTextBox>(&w, "txtNameInput");
    type(number, QStringLiteral("\b7"));
    click(label(w, "txtFilterCount"));
    QCOMPARE(int(product(0).cookFlex), 7);
    QVERIFY(number->isVisible());  // now open on the filter count
    QCOMPARE(number->maximum(), 100);

    // The list: the entry goes to the product it was opened for, then the other one shows.
    type(number, QStringLiteral("\b12"));
    clickRow(productList(w), 3);
    QCOMPARE(int(product(0).filterCount), 12);
    QCOMPARE(int(product(3).filterCount), 0);
    QCOMPARE(selectedRow(productList(w)), 3);
    QCOMPARE(label(w, "txtFilterCount")->text(), QStringLiteral("0"));
    QVERIFY(!number->isVisible());

    // The language selector: the name goes in under the language it was typed in.
    click(label(w, "txtProductName"));
    type(nameInput, QStringLiteral("RINGS"));
    choose(control<QComboBox>(&w, "cbInputLanguage"), 3);
    QCOMPARE(QString::fromUtf8(product(3).name[LangEnglish]), QStringLiteral("RINGS"));
    QCOMPARE(QString::fromUtf8(product(3).name[LangSpanish]), QStringLiteral("AROS DE\nCEBOLLA"));
    QCOMPARE(label(w, "txtProductName")->text(), QStringLiteral("AROS DE\nCEBOLLA"));

    // The menu bar.
    click(label(w, "txtCookTemp"));
    type(number, QStringLiteral("\b\b\b340"));
    click(menuBar, Qt::LeftButton, menuBar->actionGeometry(file->menuAction()).center());
    QCOMPARE(int(product(3).cookTemp), 340);
    QVERIFY(!number->isVisible());
    file->close();
    QVERIFY(prompts.take().isEmpty());

    // The menu bar from the keyboard.
    click(label(w, "txtCookFlex"));
    type(number, QStringLiteral("\b8"));
    QTest::keyClick(number, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(int(product(3).cookFlex), 8);
    QVERIFY(!number->isVisible());
    QTRY_VERIFY(file->isVisible());
    file->close();

    // A pop-up menu over the editor is not leaving it.
    click(label(w, "txtProductName"));
    QTest::mouseClick(nameInput->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QVERIFY(nameInput->isVisible());
    QApplication::activePopupWidget()->close();
    QVERIFY(nameInput->isVisible());
    click(label(w, "txtCookFlex"));
    QVERIFY(!nameInput->isVisible());

    // A refused entry is lost and the editor closes.
    click(label(w, "txtCookFlex"));
    type(number, QStringLiteral("\b55"));
    click(label(w, "txtCookTemp"));
    QCOMPARE(warning(prompts), QStringLiteral("Value is out of valid range! Valid range is from 0 to 9"));
    QCOMPARE(int(product(3).cookFlex), 8);
}

void ValueEntryTest::closingWithARefusedValue() {
    QWidget& w = window();
    click(label(w, "txtCookFlex"));
    DecimalSpinBox* number = spinner(w);
    type(number, QStringLiteral("\b44"));
    clickCloseBox(w);
    QVERIFY(w.isVisible());
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);  // the refusal, and no save prompt
    EXPECT_PROMPT(shown[0], "Value is out of valid range! Valid range is from 0 to 9", "Warning", Prompts::Buttons::Ok,
                  Prompts::Icon::Warning);
    QVERIFY(number->isVisible());
    // With a good value the close goes on to the save prompt.
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    type(number, QStringLiteral("3"));
    prompts.answers << Prompts::Answer::Cancel;
    clickCloseBox(w);
    QCOMPARE(int(product(0).cookFlex), 3);
    shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Save menu file?"));
    QVERIFY(w.isVisible());
}

void ValueEntryTest::storedValueBeyondTheSpinner() {
    QWidget& w = window();
    changeProduct(0, [](Product& p) { p.cookTemp = 900; });  // only a file made elsewhere holds such a value
    clickRow(productList(w), 1);
    clickRow(productList(w), 0);
    QCOMPARE(label(w, "txtCookTemp")->text(), QStringLiteral("900°F"));
    click(label(w, "txtCookTemp"));
    QCOMPARE(spinner(w)->value(), 500);
    click(label(w, "txtCookFlex"));
    QCOMPARE(warning(prompts), QStringLiteral("Value is out of valid range! Valid range is from 32°F to 375°F"));
    QCOMPARE(int(product(0).cookTemp), 900);  // not stored: the clamped value was never accepted
}

void ValueEntryTest::realMessageBoxIsNotLeaving() {
    QWidget& w = window();
    DialogPrompts real;
    Prompts::install(&real);
    // The scripted prompts come back however the test ends.
    struct Restore {
        ScriptedPrompts* scripted;
        ~Restore() { Prompts::install(scripted); }
    } restore{&prompts};
    click(label(w, "txtCookTime"));
    TimePicker* time = picker(w);
    QCOMPARE(time->text(), QStringLiteral("       00:03:00"));
    type(time, QStringLiteral("020000"));
    QString shown;
    onNextModal([&](QWidget* box) {
        shown = control<QLabel>(box, "qt_msgbox_label")->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    click(label(w, "txtCookFlex"));  // leaving: the refusal opens a real message box over the editor
    QCOMPARE(shown, QStringLiteral("Value is out of valid range! Valid range is from 00:00 to 01:00:00"));
    // The box took the focus and gave it back: that was not a second leave, so no second box.
    QApplication::processEvents();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!time->isVisible());
    QCOMPARE(int(product(0).cookTime), 180);
}

REGISTER_UI_TEST(ValueEntryTest);
#include "ValueEntryTest.moc"
