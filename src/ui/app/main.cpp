// Vatcraft, the menu editor of the RL ZR7100 fryer controller.
#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "ui/app/CommandLine.h"
#include "ui/app/frmMain.h"
#include "ui/document/FileNames.h"

namespace {

// The editor is a program of Windows' graphical subsystem, which starts without a console: from a
// command prompt its help, version and errors go to the console of the prompt it was started
// from, where there is one and the output was not sent elsewhere (a pipe, a file). Started from
// Explorer there is none, and nothing is shown: the help is for the command line.
void useTheStartersConsole() {
#ifdef Q_OS_WIN
    const bool outGiven = ::GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
    const bool errGiven = ::GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if ((outGiven && errGiven) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outGiven) std::freopen("CONOUT$", "w", stdout);
    if (!errGiven) std::freopen("CONOUT$", "w", stderr);
#endif
}

// Prints the help or the version; 0, or 2 when standard output did not take it all.
int print(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (written && flushed && std::fclose(stdout) == 0) return 0;
    std::fprintf(stderr, "vatcraft: cannot write standard output: %s\n",
                 std::strerror(written && flushed ? errno : error));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before the application exists: --help and --version need no display.
    const CommandLine line = parseCommandLine(commandLineArguments(argc, argv));
    if (line.action != CommandLine::Action::Start) useTheStartersConsole();
    switch (line.action) {
        case CommandLine::Action::Help:
        case CommandLine::Action::Version: return print(line.text);
        case CommandLine::Action::Error:
            std::fprintf(stderr, "vatcraft: %s\nTry 'vatcraft --help'.\n", qPrintable(line.text));
            return 2;
        case CommandLine::Action::Start: break;
    }

    // Qt takes its own options out of the arguments; the files were read above.
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Vatcraft"));
    application.setDesktopFileName(QStringLiteral("vatcraft"));
    if (line.files.size() > 1)
        std::fprintf(stderr, "vatcraft: one menu at a time: only %s is opened\n",
                     fileNameBytes(line.files.first()).constData());
    const std::unique_ptr<frmMain> window = startEditor(line.files);
    application.exec();
    return 0;
}
