// A menu brought into the editor as a file made elsewhere comes in: for the window tests and the
// interaction benchmarks, which start their menus over through the document.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <filesystem>

#include "MenuFiles.h"
#include "ui/document/MenuDocument.h"

// Writes the menu to a file in a temporary folder and reads it through `document`, as File, Open
// does: the whole menu replaced, the history started again. The reader's outcome.
inline Outcome readAsFile(MenuDocument& document, const ProductLibrary& library, const ProductGroups_Tag& groups,
                          const ImageList& images) {
    TestMenu menu;
    *menu.library = library;
    *menu.groups = groups;
    menu.images = images;
    const QTemporaryDir folder;
    const std::filesystem::path path = folder.filePath(QStringLiteral("menu.cbr")).toStdString();
    writeFileBytes(path, writeToBytes(menu));
    return document.readMenuFile(path.string());
}
