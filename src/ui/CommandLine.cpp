#include "ui/CommandLine.h"

#include <QFileInfo>

#include "ui/frmMain.h"

std::unique_ptr<frmMain> startEditor(const QStringList& files) {
    auto window = std::make_unique<frmMain>();
    window->show();
    // Opened after the window is shown, so that a message about the file stands over it. The path
    // is made absolute as the open dialog gives it: Save goes to the same file wherever the
    // editor was started.
    if (!files.isEmpty()) window->openChosenMenuFile(QFileInfo(files.first()).absoluteFilePath());
    return window;
}
