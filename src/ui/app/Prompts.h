// Every message box and file dialog of the program goes through here, so that tests can answer
// them and check each text, caption, icon and set of buttons.
#pragma once

#include <QString>
#include <QStringList>

#include "data/Outcome.h"

class QWidget;

class Prompts {
public:
    enum class Icon { None, Warning };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Prompts() = default;

    virtual Answer message(QWidget* parent, const QString& text, const QString& caption, Buttons buttons,
                           Icon icon) = 0;
    // An empty result: the dialog was cancelled. A file dialog opens in `folder`; where that is
    // empty, where the toolkit would (the last folder any file dialog was in).
    virtual QString openFile(QWidget* parent, const QString& filter, const QString& folder) = 0;
    virtual QStringList openFiles(QWidget* parent, const QString& filter, const QString& folder) = 0;
    virtual QString saveFile(QWidget* parent, const QString& filter, const QString& folder) = 0;

    // Shorthands for the program's kinds of message.
    void plain(QWidget* parent, const QString& text, const QString& caption = QString()) {
        message(parent, text, caption, Buttons::Ok, Icon::None);
    }
    void warning(QWidget* parent, const QString& text, const QString& caption) {
        message(parent, text, caption, Buttons::Ok, Icon::Warning);
    }

    // Tells the operator what became of a request, the way its kind says (caption, icon, or
    // nothing); returns whether it was done. Every refusal and failure of the core is shown here.
    bool report(QWidget* parent, const Outcome& outcome);

    // The prompts in use: the real dialogs unless a test installed its own. The installed object
    // stays owned by the caller; null puts the real dialogs back.
    static Prompts& current();
    static void install(Prompts* prompts);
};

// The real thing: QMessageBox and QFileDialog.
class DialogPrompts final : public Prompts {
public:
    Answer message(QWidget* parent, const QString& text, const QString& caption, Buttons buttons, Icon icon) override;
    QString openFile(QWidget* parent, const QString& filter, const QString& folder) override;
    QStringList openFiles(QWidget* parent, const QString& filter, const QString& folder) override;
    QString saveFile(QWidget* parent, const QString& filter, const QString& folder) override;
};
