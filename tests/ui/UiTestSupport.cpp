#include "UiTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "MenuAsFile.h"
#include "file/MenuFile.h"
#include "ui/app/frmMain.h"
#include "ui/widgets/LinkLabel.h"

Prompts::Answer ScriptedPrompts::message(QWidget*, const QString& text, const QString& caption, Buttons buttons,
                                         Icon icon) {
    // Recorded before any answer is chosen, so an unexpected question shows up here as well as in
    // the errors.
    shown.push_back({text, caption, buttons, icon});
    // A plain notice takes nothing from the queue; only real questions use up answers.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (answers.isEmpty()) {
        errors << QStringLiteral("unexpected question: ") + text;
        // The negative answer lets the test run on to cleanup(), where the recorded error fails
        // it.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    return answers.takeFirst();
}

namespace {
// The next queued answer of a file dialog; a dialog nobody expected is an error and a cancel.
template <typename T>
T nextAnswer(QList<T>& queue, QStringList& errors, const char* dialog) {
    if (queue.isEmpty()) {
        errors << QStringLiteral("unexpected %1").arg(QLatin1String(dialog));
        // An empty string or list, which is what a cancelled dialog returns.
        return {};
    }
    return queue.takeFirst();
}
}  // namespace

QString ScriptedPrompts::openFile(QWidget*, const QString& filter, const QString& folder) {
    filters << filter;
    folders << folder;
    return nextAnswer(files, errors, "open dialog");
}

QStringList ScriptedPrompts::openFiles(QWidget*, const QString& filter, const QString& folder) {
    filters << filter;
    folders << folder;
    return nextAnswer(fileChoices, errors, "open-files dialog");
}

QString ScriptedPrompts::saveFile(QWidget*, const QString& filter, const QString& folder) {
    filters << filter;
    folders << folder;
    // Shares its queue with openFile(), so a test queues names in the order the dialogs will open,
    // whichever kind they are.
    return nextAnswer(files, errors, "save dialog");
}

QList<Prompt> ScriptedPrompts::take() {
    QList<Prompt> all = shown;
    shown.clear();
    return all;
}

WindowTest::~WindowTest() = default;

void WindowTest::init() {
    // Warnings fail the test; the offscreen platform's notices about what it cannot do do not, nor
    // does the windowsvista style's that it has no native window there for its tree view theme.
    QTest::failOnWarning(QRegularExpression(
        QStringLiteral("^(?!This plugin does not support (raise\\(\\)|grabbing the keyboard|propagateSizeHints\\(\\))$"
                       "|Unable to create the treeview helper window\\.$)")));
    prompts = ScriptedPrompts();
    Prompts::install(&prompts);
    window_ = std::make_unique<frmMain>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowTest::cleanup() {
    // Closing would ask to save; the window simply goes.
    window_.reset();
    QApplication::processEvents();
    Prompts::install(nullptr);
    QStringList left = prompts.errors;
    for (const Prompt& shown : prompts.shown) left << QStringLiteral("a message nobody looked at: ") + shown.text;
    if (!prompts.answers.isEmpty()) left << QStringLiteral("%1 answer(s) left unused").arg(prompts.answers.size());
    if (!prompts.files.isEmpty())
        left << QStringLiteral("file(s) left unused: ") + prompts.files.join(QLatin1Char(' '));
    if (!prompts.fileChoices.isEmpty())
        left << QStringLiteral("%1 file choice(s) left unused").arg(prompts.fileChoices.size());
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
}

// The changed menu is written as a file and opened through the document, as a file made elsewhere
// comes in.
void changeMenu(frmMain& window, const std::function<void(ProductLibrary&, ProductGroups_Tag&)>& change) {
    MenuDocument& document = window.document();
    const auto library = std::make_unique<ProductLibrary>(document.library());
    const auto groups = std::make_unique<ProductGroups_Tag>(document.groups());
    change(*library, *groups);
    const Outcome read = readAsFile(document, *library, *groups, document.lstProductImages());
    QVERIFY2(read.ok, read.reason.c_str());
}

void changeProduct(frmMain& window, int index, const std::function<void(Product&)>& change) {
    // The index counts from 0 and is not checked here: product 18 is index 17.
    changeMenu(window, [&](ProductLibrary& library, ProductGroups_Tag&) { change(library.products[index]); });
}

void WindowTest::changeMenu(const std::function<void(ProductLibrary&, ProductGroups_Tag&)>& change) {
    ::changeMenu(window(), change);
}

void WindowTest::changeProduct(int index, const std::function<void(Product&)>& change) {
    ::changeProduct(window(), index, change);
}

std::vector<std::uint8_t> menuBytes(const frmMain& window) {
    // The writer fills in the header, the CRCs and the all-recipes names: it writes a copy.
    const MenuDocument& document = window.document();
    const auto library = std::make_unique<ProductLibrary>(document.library());
    const auto groups = std::make_unique<ProductGroups_Tag>(document.groups());
    MemoryStream out;
    // QVERIFY cannot be used in a function that returns a value, so a failed write ends the run.
    if (!writeMenuStream(out, *library, *groups, document.lstProductImages())) qFatal("the menu could not be written");
    return out.bytes();
}

void click(QWidget* widget, Qt::MouseButton button, QPoint at) {
    // QPoint(0, 0) counts as null, so a click on the exact top left corner cannot be asked for. In
    // a 100 by 20 widget the default lands on (49, 9).
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseClick(widget, button, Qt::NoModifier, at);
    QApplication::processEvents();
}

void clickLink(LinkLabel* link) {
    // The link is the label's text, which starts at its left edge.
    const QFontMetrics metrics(link->font());
    // Top-aligned text is hit in the middle of its first line: a font height of 16 gives y = 9.
    // Otherwise the label's middle is used.
    const int y = (link->alignment() & Qt::AlignTop) ? metrics.height() / 2 + 1 : link->height() / 2;
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(4, y));
    QApplication::processEvents();
}

QTableWidget* productList(QWidget& window) { return control<QTableWidget>(&window, "dgvMenuItems"); }

void clickRow(QTableWidget* grid, int row, Qt::MouseButton button, int column) {
    // Scrolling comes first because the cell's rectangle is relative to the viewport and moves
    // with it. That is also why the viewport gets the click.
    grid->scrollToItem(grid->item(row, 0));
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, cell.center());
    QApplication::processEvents();
}

void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // A test can put control characters in the text: "\b7" presses Backspace, then 7. A
        // character such as é (0xE9) takes the other branch.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            // Beyond ASCII there is no key code; the key event carries the character as its text.
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QApplication::processEvents();
}

bool dropFiles(QWidget* onto, const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    return dropData(onto, data);
}

bool dropData(QWidget* onto, QMimeData& data) {
    QWidget* top = onto->window();
    const QPoint at = onto->mapTo(top, onto->rect().center());
    QWindow* window = top->windowHandle();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(window, &leave);
        return false;
    }
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QApplication::processEvents();
    return drop.isAccepted();
}

void choose(QComboBox* combo, int index) {
    click(combo);
    QAbstractItemView* view = combo->view();
    // On a timeout this returns from choose() only; the failure is recorded, but the calling test
    // function carries on.
    QTRY_VERIFY2(view->isVisible(), qPrintable(combo->objectName() + QStringLiteral(": the list did not open")));
    // This only moves the highlight; the Return key makes the combo box take the entry.
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
}

// Call this before the step that opens the dialog: a modal dialog blocks its caller, and the timer
// fires from the dialog's own event loop. The check has to dismiss the dialog itself, for instance
// by pressing Return, or that step does not come back.
void onNextModal(std::function<void(QWidget*)> check) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the check runs, as the check may process events and another tick
            // would call it a second time. Deletion is deferred because this lambda is still
            // running from the timer's signal.
            timer->stop();
            timer->deleteLater();
            check(modal);
        }
    });
    timer->start();
}
