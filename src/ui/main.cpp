// Vatcraft, the menu editor of the RL ZR7100 fryer controller.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "ui/CommandLine.h"
#include "ui/frmMain.h"

int main(int argc, char** argv) {
    // Qt takes its own options out of the arguments; what remains is the menu file to open.
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Vatcraft"));
    application.setDesktopFileName(QStringLiteral("vatcraft"));
    QStringList files;
    for (int i = 1; i < argc; ++i) files << QFile::decodeName(argv[i]);
    if (files.size() > 1) std::fprintf(stderr, "vatcraft: one menu at a time: only %s is opened\n", argv[1]);
    const std::unique_ptr<frmMain> window = startEditor(files);
    application.exec();
    return 0;
}
