// The editor's command line: `vatcraft [FILE]`, as the desktop entry starts it for a menu file.
#pragma once

#include <QStringList>
#include <memory>

class frmMain;

// The main window, shown; with `files` not empty, the first of them open as Open leaves it
// once that file is chosen (with the reader's message and the default menu when it cannot be
// read). Further files are left alone: the editor holds one menu.
std::unique_ptr<frmMain> startEditor(const QStringList& files);
