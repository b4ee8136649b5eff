// Renders every page and dialog to PNG files (the README shows them): screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include "ui/app/frmAbout.h"
#include "ui/app/frmMain.h"
#include "ui/pictures/frmImageList.h"
#include "ui/style/ApplicationStyle.h"
#include "ui/widgets/LinkLabel.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(folder);
    ApplicationStyle::install();
    frmMain window;
    window.show();
    QApplication::processEvents();
    auto save = [&](QWidget* w, const char* name) {
        QApplication::processEvents();
        w->grab().save(folder + QLatin1Char('/') + QLatin1String(name));
    };
    const auto follow = [&window](const char* link) {
        emit window.findChild<LinkLabel*>(QLatin1String(link))->linkClicked();
    };
    save(&window, "product-page.png");
    follow("lblMenuGroups");
    save(&window, "groups-page.png");
    follow("linkLabel1");
    save(&window, "lanes-page.png");
    follow("lblMenuProducts");

    frmAbout about(&window);
    about.show();
    save(&about, "about.png");
    about.close();

    for (bool select : {true, false}) {
        frmImageList dialog(window.document(), select, &window);
        dialog.show();
        dialog.findChild<QListWidget*>(QStringLiteral("lvImages"))->setCurrentRow(3);
        save(&dialog, select ? "image-list-select.png" : "image-list-edit.png");
        dialog.close();
    }
    return 0;
}
