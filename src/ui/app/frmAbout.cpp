#include "ui/app/frmAbout.h"

#include <QLabel>
#include <QPushButton>

#include "data/Version.h"
#include "ui/app/DialogFrame.h"
#include "ui/style/Fonts.h"

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setUpFixedDialog(this, "frmAbout", QStringLiteral("About RL Vatcraft"), QSize(288, 100));

    lblProductName = new QLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setGeometry(12, 9, 264, 25);
    lblProductName->setFont(Fonts::tahoma(15.75));
    lblProductName->setAlignment(Qt::AlignCenter);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(12, 34, 264, 23);
    lblVersion->setFont(Fonts::tahoma(9.75));
    lblVersion->setAlignment(Qt::AlignCenter);

    btnAccept = new QPushButton(QStringLiteral("OK"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnAccept->setGeometry(97, 60, 94, 28);
    btnAccept->setDefault(true);
    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);

    lblProductName->setText(QStringLiteral("Brightvat RL Vatcraft"));
    lblVersion->setText(QStringLiteral("Version ") + QString::fromLatin1(kProgramVersion));
}

void frmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnParent(this);
}
