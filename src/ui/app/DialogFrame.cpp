#include "ui/app/DialogFrame.h"

#include <QDialog>

#include "ui/style/DesignedPalette.h"
#include "ui/style/Fonts.h"

void setUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QSize clientSize) {
    useDesignedPalette(dialog);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setFont(Fonts::sans(8.25));
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(clientSize);
    dialog->setModal(true);
}

void centreOnParent(QDialog* dialog) {
    if (QWidget* parent = dialog->parentWidget()) dialog->move(parent->geometry().center() - dialog->rect().center());
}
