// The editor's command line: `vatcraft [OPTIONS] [FILE]`, as the desktop entry starts it for a
// menu file, with Qt's own options (-platform, -style, ...) beside it.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class frmMain;

struct CommandLine {
    enum class Action { Start, Help, Version, Error };
    Action action = Action::Start;
    QStringList files;  // the menu files named, for Start
    QString text;       // the help or the version to print, or what is wrong
};

// The program's arguments as text; a file name among them comes back to the same bytes whatever
// they are (FileNames.h), so that a name that is not UTF-8 opens and saves.
QStringList commandLineArguments(int argc, const char* const* argv);

// Reads the arguments (the program's name first). Qt's own options are known and left for
// QApplication to take; any other option is an error. Needs no application object, so that
// --help and --version answer where there is no display.
CommandLine parseCommandLine(const QStringList& arguments);

// The main window, shown; with `files` not empty, the first of them open as Open leaves it
// once that file is chosen (with the reader's message and the default menu when it cannot be
// read). Further files are left alone: the editor holds one menu.
std::unique_ptr<frmMain> startEditor(const QStringList& files);
