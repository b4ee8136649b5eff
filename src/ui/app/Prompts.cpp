#include "ui/app/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/app/ActiveWindowRestorer.h"

namespace {
Prompts* installed = nullptr;
}

Prompts& Prompts::current() {
    static DialogPrompts dialogs;
    return installed ? *installed : dialogs;
}

void Prompts::install(Prompts* prompts) { installed = prompts; }

bool Prompts::report(QWidget* parent, const Outcome& outcome) {
    if (outcome.ok) return true;
    const QString text = QString::fromUtf8(outcome.message.data(), static_cast<qsizetype>(outcome.message.size()));
    if (text.isEmpty()) return false;
    switch (outcome.kind) {
        case Outcome::Kind::Plain: plain(parent, text); break;
        case Outcome::Kind::ValueWarning: warning(parent, text, QStringLiteral("Warning")); break;
        case Outcome::Kind::SaveWarning: warning(parent, text, QStringLiteral("Warning...")); break;
        case Outcome::Kind::Silent: break;
    }
    return false;
}

Prompts::Answer DialogPrompts::message(QWidget* parent, const QString& text, const QString& caption, Buttons buttons,
                                       Icon icon) {
    const ActiveWindowRestorer back;
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, caption, text,
                    QMessageBox::NoButton, parent);
    switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Ok: return Answer::Ok;
        default: return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

QString DialogPrompts::openFile(QWidget* parent, const QString& filter, const QString& folder) {
    const ActiveWindowRestorer back;
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QStringList DialogPrompts::openFiles(QWidget* parent, const QString& filter, const QString& folder) {
    const ActiveWindowRestorer back;
    return QFileDialog::getOpenFileNames(parent, QString(), folder, filter);
}

QString DialogPrompts::saveFile(QWidget* parent, const QString& filter, const QString& folder) {
    const ActiveWindowRestorer back;
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the filter's one, as operators expect; the
    // overwrite question is the toolkit's own, asked for the name with the extension.
    const QString suffix =
        filter.section(QStringLiteral("*."), 1, 1).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0);
    if (!suffix.isEmpty() && !suffix.contains(QLatin1Char('*'))) dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}
