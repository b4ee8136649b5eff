// The file commands New, Open, Save and Save As, and closing the window.
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QTableWidget>

#include "data/MenuRules.h"
#include "file/MenuFile.h"
#include "ui/GroupsPage.h"
#include "ui/LanesPage.h"
#include "ui/ProductPage.h"
#include "ui/Prompts.h"
#include "ui/Text.h"
#include "ui/frmMain.h"

namespace {
const QString kMenuFilter = QStringLiteral("KP8 CBR Files (*.cbr)");

Prompts::Answer askToSave(QWidget* parent) {
    return Prompts::current().message(parent, QStringLiteral("Save menu file?"), QStringLiteral("Save..."),
                                      Prompts::Buttons::YesNoCancel, Prompts::Icon::None);
}

std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }
}  // namespace

bool frmMain::writeMenuFile(const QString& fileName) {
    WriteOptions options;
    options.currentInputLanguage = static_cast<std::uint8_t>(selection_.currentInputLanguage);
    return Prompts::current().report(this, document_.writeMenuFile(nativePath(fileName), options));
}

bool frmMain::readMenuFile(const QString& fileName) {
    return Prompts::current().report(this, document_.readMenuFile(nativePath(fileName)));
}

// Names completed, lanes completed, and the all-recipes lanes checked; false (after saying why)
// when a lane of all recipes is still empty.
bool frmMain::isAnyGroupNameEmpty() {
    std::string message;
    if (!::isAnyGroupNameEmpty(document_.groups(), static_cast<std::uint8_t>(selection_.currentInputLanguage), &message))
        return false;
    Prompts::current().report(this, Outcome::refused(message, Outcome::Kind::SaveWarning));
    return true;
}

bool frmMain::prepareForSave() {
    return Prompts::current().report(this, document_.prepareForSave());
}

bool frmMain::saveMenuFile() {
    if (!prepareForSave()) return false;
    if (!document_.menuFileName().isEmpty()) return writeMenuFile(document_.menuFileName());
    return saveAsNewMenuFile();
}

bool frmMain::saveAsNewMenuFile() {
    if (!prepareForSave()) return false;
    if (isAnyGroupNameEmpty()) return false;
    const QString path = Prompts::current().saveFile(this, kMenuFilter);
    if (path.isEmpty()) return false;
    if (!writeMenuFile(path)) return false;
    document_.setMenuFileName(path);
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
    selection_.currentInputLanguage = language;
    pnlMenuProducts->showLanguage(language);
    // The lanes page's language list follows; a page not built yet takes it when it is.
    if (pnllanes) pnllanes->selectLanguage(language);
    else pendingLaneLanguage_ = language;
    selection_.currentProduct = 0;
    pnlMenuProducts->scrollListToTop();
    pnlMenuProducts->loadProductNames();
    pnlMenuProducts->loadSelectedProduct();
    showPage(Page::Products);
}

bool frmMain::openMenuFile() {
    switch (askToSave(this)) {
        case Prompts::Answer::Cancel: return false;
        case Prompts::Answer::Yes:
            if (!saveMenuFile()) return false;
            break;
        default: break;
    }
    const QString path = Prompts::current().openFile(this, kMenuFilter);
    if (path.isEmpty()) return false;
    return openChosenMenuFile(path);
}

bool frmMain::openChosenMenuFile(const QString& path) {
    const bool read = readMenuFile(path);
    if (read) {
        document_.setMenuFileName(path);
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
