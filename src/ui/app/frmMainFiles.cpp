// The file commands New, Open, Save and Save As, a menu file dropped on the window, and closing.
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "data/MenuRules.h"
#include "file/MenuFile.h"
#include "ui/app/Prompts.h"
#include "ui/app/frmMain.h"
#include "ui/document/FileNames.h"
#include "ui/pages/GroupsPage.h"
#include "ui/pages/LanesPage.h"
#include "ui/pages/ProductPage.h"

namespace {
const QString kMenuFilter = QStringLiteral("KP8 CBR Files (*.cbr)");

Prompts::Answer askToSave(QWidget* parent) {
    return Prompts::current().message(parent, QStringLiteral("Save menu file?"), QStringLiteral("Save..."),
                                      Prompts::Buttons::YesNoCancel, Prompts::Icon::None);
}

std::string nativePath(const QString& path) { return fileNameBytes(path).toStdString(); }

// The first menu file among what was dragged: a local file named *.cbr (in any letter case, as a
// USB stick written elsewhere may have it).
QString droppedMenuFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (const QString file = fileNameFromUrl(url); file.endsWith(QLatin1String(".cbr"), Qt::CaseInsensitive))
            return file;
    return {};
}
}  // namespace

bool frmMain::writeMenuFile(const QString& fileName) {
    WriteOptions options;
    options.currentInputLanguage = static_cast<std::uint8_t>(selection_.currentInputLanguage());
    const Outcome outcome = document_.writeMenuFile(nativePath(fileName), options);
    // The new file took the old one's place although its folder could not be flushed: the save
    // is done, and the operator hears that a power cut could still take it back.
    return Prompts::current().report(this, outcome) || outcome.inPlace;
}

bool frmMain::readMenuFile(const QString& fileName, const QString& named) {
    Outcome outcome = document_.readMenuFile(nativePath(fileName));
    if (!outcome.ok && !outcome.message.empty() && !named.isEmpty())
        outcome.message = shownFileName(named).toStdString() + ": " + outcome.message;
    return Prompts::current().report(this, outcome);
}

QString frmMain::menuFolder() const { return menuFolder_.isEmpty() ? QDir::currentPath() : menuFolder_; }

void frmMain::noteMenuFolder(const QString& path) { menuFolder_ = QFileInfo(path).absolutePath(); }

bool frmMain::isAnyGroupNameEmpty() {
    std::string message;
    if (!::isAnyGroupNameEmpty(document_.groups(), static_cast<std::uint8_t>(selection_.currentInputLanguage()),
                               &message))
        return false;
    Prompts::current().report(this, Outcome::refused(message, Outcome::Kind::SaveWarning));
    return true;
}

// Names completed, lanes completed, and the all-recipes lanes checked; false (after saying why)
// when a lane of all recipes is still empty.
bool frmMain::prepareForSave() { return Prompts::current().report(this, document_.prepareForSave()); }

bool frmMain::saveMenuFile() {
    if (!prepareForSave()) return false;
    if (!document_.menuFileName().isEmpty()) {
        if (!writeMenuFile(document_.menuFileName())) return false;
        noteMenuFolder(document_.menuFileName());
        return true;
    }
    return saveAsNewMenuFile();
}

bool frmMain::saveAsNewMenuFile() {
    if (!prepareForSave()) return false;
    if (isAnyGroupNameEmpty()) return false;
    const QString path = Prompts::current().saveFile(this, kMenuFilter, menuFolder());
    if (path.isEmpty()) return false;
    if (!writeMenuFile(path)) return false;
    document_.setMenuFileName(path);
    noteMenuFolder(path);
    setTitle();
    return true;
}

void frmMain::newMenuFile() {
    switch (askToSave(this)) {
        case Prompts::Answer::Cancel: return;
        case Prompts::Answer::Yes:
            if (isAnyGroupNameEmpty() || !saveMenuFile()) return;
            break;
        default: break;
    }
    loadDefaultMenu();
    document_.setMenuFileName(QString());
    showMenuFromTheStart(LangEnglish);
    setTitle();
}

void frmMain::showMenuFromTheStart(int language) {
    selection_.setCurrentInputLanguage(language);
    pnlMenuProducts->showLanguage(language);
    // The lanes page's language list follows; a page not built yet takes it when it is.
    if (pnllanes) pnllanes->selectLanguage(language);
    else pendingLaneLanguage_ = language;
    selection_.setCurrentProduct(0);
    pnlMenuProducts->scrollListToTop();
    pnlMenuProducts->loadProductNames();
    pnlMenuProducts->loadSelectedProduct();
    showPage(Page::Products);
}

bool frmMain::saveBeforeReplacing() {
    switch (askToSave(this)) {
        case Prompts::Answer::Cancel: return false;
        case Prompts::Answer::Yes: return saveMenuFile();
        default: return true;
    }
}

bool frmMain::openMenuFile() {
    if (!saveBeforeReplacing()) return false;
    const QString path = Prompts::current().openFile(this, kMenuFilter, menuFolder());
    if (path.isEmpty()) return false;
    return openChosenMenuFile(path);
}

bool frmMain::openDroppedMenuFile(const QString& path) {
    if (!saveBeforeReplacing()) return false;
    return openChosenMenuFile(path, QFileInfo(path).fileName());
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedMenuFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
    const QString path = droppedMenuFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // What is being typed is committed as the menu bar commits it. The save prompt waits until the
    // drop is over: the program the file came from waits for the drop to end.
    commitOpenEditors();
    QMetaObject::invokeMethod(
        this, [this, path] { openDroppedMenuFile(path); }, Qt::QueuedConnection);
}

bool frmMain::openChosenMenuFile(const QString& path, const QString& named) {
    const bool read = readMenuFile(path, named);
    if (read) {
        document_.setMenuFileName(path);
        noteMenuFolder(path);
    } else {
        // What the failed read left behind is half a menu: the default menu replaces it.
        document_.setMenuFileName(QString());
        loadDefaultMenu();
    }
    setTitle();
    showMenuFromTheStart(LangSpanish);  // Spanish after Open, English after New
    return read;
}

void frmMain::frmMain_FormClosing(QCloseEvent* event) {
    bool cancel = false;
    if (pageInView() == Page::Products) {
        cancel = !pnlMenuProducts->commitOpenEditorsForClose();
    } else if (pageInView() == Page::Groups && pnlMenuGroups->nameBoxHasFocus()) {
        // The close box takes no focus: a group name still being typed is stored here, so that
        // the save below has it.
        pnlMenuGroups->saveGroupName();
    }
    repaint();
    if (!cancel) {
        switch (askToSave(this)) {
            case Prompts::Answer::Cancel: cancel = true; break;
            case Prompts::Answer::Yes: cancel = !saveMenuFile(); break;
            default: break;
        }
    }
    if (cancel) event->ignore();
    else event->accept();
}
