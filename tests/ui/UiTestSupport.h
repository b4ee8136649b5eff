// What the window tests share: scripted answers to every prompt, and a fresh main window.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/app/Prompts.h"
#include "ui/app/frmMain.h"
#include "ui/widgets/ListGrid.h"

class QLabel;
class QMimeData;
class QWidget;

struct Prompt {
    QString text;
    QString caption;
    Prompts::Buttons buttons = Prompts::Buttons::Ok;
    Prompts::Icon icon = Prompts::Icon::None;
};

// Records every message and answers it from the queue. A question with no answer queued, or a
// file dialog with no file queued, is an error that the fixture reports.
class ScriptedPrompts final : public Prompts {
public:
    Answer message(QWidget* parent, const QString& text, const QString& caption, Buttons buttons, Icon icon) override;
    QString openFile(QWidget* parent, const QString& filter, const QString& folder) override;
    QStringList openFiles(QWidget* parent, const QString& filter, const QString& folder) override;
    QString saveFile(QWidget* parent, const QString& filter, const QString& folder) override;

    QList<Prompt> shown;             // every message, in order
    QList<Answer> answers;           // for questions, in order
    QStringList files;               // for open and save dialogs; "" is a cancelled dialog
    QList<QStringList> fileChoices;  // for the several-files dialog
    QStringList filters;             // the filter each file dialog was given
    QStringList folders;             // the folder each file dialog was to open in
    QStringList errors;              // what the script did not expect

    // Removes and returns the messages shown so far.
    QList<Prompt> take();
};

// The base of the window tests: every test function (and every row of a data-driven one) gets
// fresh scripted prompts and a new main window, shown and active. A test fails when a message box
// or file dialog opened that it did not expect or did not look at (take()), when an answer it
// queued was left unused, or when Qt printed a warning (the offscreen platform's own notices
// aside).
class WindowTest : public QObject {
    Q_OBJECT
public:
    ~WindowTest() override;

protected:
    frmMain& window() const { return *window_; }
    ScriptedPrompts prompts;

    // The window's menu, as its document holds it.
    const MenuDocument& document() const { return window_->document(); }
    const ProductLibrary& lib() const { return document().library(); }
    const Product& product(int index) const { return document().product(index); }
    const ProductGroups_Tag& groups() const { return document().groups(); }
    // A menu made elsewhere, as opening a file would bring it (see changeMenu below).
    void changeMenu(const std::function<void(ProductLibrary&, ProductGroups_Tag&)>& change);
    void changeProduct(int index, const std::function<void(Product&)>& change);

protected slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<frmMain> window_;
};

// Changes the menu of `window` as a file made elsewhere would bring it: the whole menu replaced
// through the window's document, which starts its history again. The pages show it when they next
// load it, as after a file was read.
void changeMenu(frmMain& window, const std::function<void(ProductLibrary&, ProductGroups_Tag&)>& change);
void changeProduct(frmMain& window, int index, const std::function<void(Product&)>& change);

// The bytes the writer makes of the window's menu, written to memory.
std::vector<std::uint8_t> menuBytes(const frmMain& window);

// The control named `name` under `root`, as a user finds it on screen. A name that is not there
// ends the run: every later step of the test would act on nothing.
template <typename T = QWidget>
T* control(const QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (found == nullptr) qFatal("no %s named \"%s\"", T::staticMetaObject.className(), qPrintable(name));
    return found;
}
// Object names are plain ASCII, as they stand in the code.
template <typename T = QWidget>
T* control(const QObject* root, const char* name) {
    return control<T>(root, QString::fromLatin1(name));
}

// The product page's list of products.
class QTableWidget* productList(QWidget& window);

// A message text as a test writes it: a UTF-8 literal, or a QString made already.
inline QString expectedText(const char* text) { return QString::fromUtf8(text); }
inline QString expectedText(const QString& text) { return text; }

// Real mouse and keyboard.
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint());
void clickLink(class LinkLabel* link);
void clickRow(class QTableWidget* grid, int row, Qt::MouseButton button = Qt::LeftButton, int column = 1);
void type(QWidget* widget, const QString& text);
// Drags `files` from a file manager onto the middle of `onto` and lets them go there, as the window
// system hands a drop to the window: the window finds the control under the pointer that takes
// drops. True when the drop was taken.
bool dropFiles(QWidget* onto, const QStringList& files);
// The same with what the file manager put in the drop as it is (its text/uri-list, say).
bool dropData(QWidget* onto, QMimeData& data);
// Opens the combo box's list and picks `index` with the keyboard, as an operator would.
void choose(class QComboBox* combo, int index);

// Runs `check` on the next modal dialog that opens, then closes it with `close`.
void onNextModal(std::function<void(QWidget*)> check);

// Checks one message: text, caption, buttons, icon.
#define EXPECT_PROMPT(prompt, expectedText_, expectedCaption, expectedButtons, expectedIcon) \
    do {                                                                                     \
        const Prompt shownPrompt = (prompt);                                                 \
        QCOMPARE(shownPrompt.text, expectedText(expectedText_));                             \
        QCOMPARE(shownPrompt.caption, expectedText(expectedCaption));                        \
        QVERIFY(shownPrompt.buttons == (expectedButtons));                                   \
        QVERIFY(shownPrompt.icon == (expectedIcon));                                         \
    } while (0)

// Each test file registers its class under a name that ctest passes to the runner.
std::map<std::string, std::function<std::unique_ptr<QObject>()>>& testClasses();
#define REGISTER_UI_TEST(Class)                                                                     \
    static const bool registered##Class = [] {                                                      \
        testClasses()[#Class] = [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); }; \
        return true;                                                                                \
    }()
