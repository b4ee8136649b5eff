#include "ui/app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "data/Version.h"
#include "ui/app/frmMain.h"
#include "ui/document/FileNames.h"
#include "ui/style/ApplicationStyle.h"

namespace {

// The options that QGuiApplication, QApplication and the X11 platform take out of the arguments
// themselves (Qt accepts each with one dash or two). Known here so that they are not refused,
// and their values are not taken for files.
const char* const kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "geometry",
    "qwindowtitle",    "title",
    "qwindowicon",     "icon",
    "display",         "name",
    "visual",          "style",
    "stylesheet",      "session",
    "qmljsdebugger",
};
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

}  // namespace

QStringList commandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << fileNameFromBytes(QByteArray(argv[i]));
    return arguments;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vatcraft, the editor of the RL ZR7100 fryer's recipe menu."));
    // As Qt reads its own: "-platform offscreen" is one option with its value, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The menu file (.cbr) to open; of several, only the first is opened."),
                                 QStringLiteral("[FILE]"));

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Error;
        line.text = parser.errorText();
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        // The usage line under the program's name, which Qt takes from the application object
        // (there is none yet) or from the path it was started by.
        const QString text = parser.helpText();
        line.text = QStringLiteral("Usage: vatcraft [options] [FILE]") + text.mid(text.indexOf(QLatin1Char('\n'))) +
                    QStringLiteral("\nQt's own options (-platform, -style, ...) are taken as Qt documents them.\n");
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = QStringLiteral("Vatcraft %1\n").arg(QString::fromLatin1(kProgramVersion));
        return line;
    }
    line.files = parser.positionalArguments();
    return line;
}

std::unique_ptr<frmMain> startEditor(const QStringList& files) {
    ApplicationStyle::install();
    auto window = std::make_unique<frmMain>();
    window->show();
    // Opened after the window is shown, so that a message about the file stands over it. The path
    // is made absolute as the open dialog gives it: Save goes to the same file wherever the
    // editor was started. A message about the file names it as it was given.
    if (!files.isEmpty()) window->openChosenMenuFile(QFileInfo(files.first()).absoluteFilePath(), files.first());
    return window;
}
