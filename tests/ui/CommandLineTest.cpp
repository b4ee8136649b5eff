// The editor's command line: read without a window, and the program run as a technician runs it,
// on a machine without a display.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/app/CommandLine.h"

// Checks the command line at two levels, each driven by a table of rows. One test calls
// parseCommandLine in this process and compares the action, files and text it returns. The other
// starts the built program with the display variables removed and compares its exit status and
// what it writes to its two output streams. Qt Test runs each _data function first and then the
// test of the same name once per row, so a new case is a new row. The enum is registered as a
// metatype because a table column holds it.
Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void readsFilesAndLeavesQtItsOptions_data();
    void readsFilesAndLeavesQtItsOptions();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

void CommandLineTest::readsFilesAndLeavesQtItsOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");
    using A = CommandLine::Action;
    QTest::newRow("a file") << QStringList{QStringLiteral("menu.cbr")} << A::Start
                            << QStringList{QStringLiteral("menu.cbr")} << QString();
    QTest::newRow("nothing") << QStringList{} << A::Start << QStringList{} << "";
    QTest::newRow("two files") << QStringList{QStringLiteral("a.cbr"), QStringLiteral("b.cbr")} << A::Start
                               << QStringList{QStringLiteral("a.cbr"), QStringLiteral("b.cbr")} << QString();
    QTest::newRow("Qt's options and their values")
        << QStringList{QStringLiteral("-platform"),        QStringLiteral("offscreen"), QStringLiteral("-style"),
                       QStringLiteral("Fusion"),           QStringLiteral("--reverse"), QStringLiteral("menu.cbr"),
                       QStringLiteral("-qwindowgeometry"), QStringLiteral("800x600")}
        << A::Start << QStringList{QStringLiteral("menu.cbr")} << QString();
    QTest::newRow("-- ends the options") << QStringList{QStringLiteral("--"), QStringLiteral("-menu.cbr")} << A::Start
                                         << QStringList{QStringLiteral("-menu.cbr")} << "";
    QTest::newRow("--help") << QStringList{QStringLiteral("menu.cbr"), QStringLiteral("--help")} << A::Help
                            << QStringList{} << "Usage: vatcraft [options] [FILE]\n";
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << A::Help << QStringList{}
                        << QStringLiteral("Usage: vatcraft [options] [FILE]\n");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << A::Version << QStringList{}
                               << QStringLiteral("Vatcraft 20.00.007\n");
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << A::Version << QStringList{}
                        << QStringLiteral("Vatcraft 20.00.007\n");
    QTest::newRow("an unknown option") << QStringList{QStringLiteral("--colour"), QStringLiteral("menu.cbr")}
                                       << A::Error << QStringList{} << "Unknown option 'colour'.";
    QTest::newRow("Qt's option without its value") << QStringList{QStringLiteral("-style")} << A::Error << QStringList{}
                                                   << QStringLiteral("Missing value after '-style'.");
}

void CommandLineTest::readsFilesAndLeavesQtItsOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    const CommandLine line = parseCommandLine(QStringList{QStringLiteral("vatcraft")} + arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.files, files);
    QVERIFY2(text.isEmpty() ? line.text.isEmpty() : line.text.startsWith(text), qPrintable(line.text));
}

// Run as a program without a display: help, version and errors come on the terminal with their
// exit statuses, and no window is tried. What Qt's options name reaches Qt.
void CommandLineTest::answersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("toFullDisk");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << false << 0
                            << QStringLiteral("Usage: vatcraft [options] [FILE]\n") << "";
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << false << 0
                               << QStringLiteral("Vatcraft 20.00.007\n") << "";
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour")} << false << 2 << QString()
                                    << "vatcraft: Unknown option 'colour'.\nTry 'vatcraft --help'.\n";
    QTest::newRow("--help into a full disk") << QStringList{QStringLiteral("--help")} << true << 2 << QString()
                                             << "vatcraft: cannot write standard output: No space left on device\n";
    QTest::newRow("Qt's platform option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("nosuchplatform"), QStringLiteral("menu.cbr")}
        << false << -1 << QString() << "Could not find the Qt platform plugin \"nosuchplatform\"";
}

void CommandLineTest::answersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, toFullDisk);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    editor.setProcessEnvironment(environment);
    if (toFullDisk) editor.setStandardOutputFile(QStringLiteral("/dev/full"));
    editor.start(QStringLiteral(VATCRAFT_PATH), arguments);
    QVERIFY(editor.waitForFinished(20000));
    QString shown = QString::fromLocal8Bit(editor.readAllStandardOutput());
    QString said = QString::fromLocal8Bit(editor.readAllStandardError());
#ifdef Q_OS_WIN
    // Text to a console ends its lines as Windows does.
    shown.remove(QLatin1Char('\r'));
    said.remove(QLatin1Char('\r'));
#endif
    if (status >= 0) {
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(editor.exitCode(), status);
        QVERIFY2(out.isEmpty() ? shown.isEmpty() : shown.startsWith(out), qPrintable(shown));
        QCOMPARE(said, err);
    } else {
        // Qt ends the program itself when it cannot start the platform it was told to.
        QVERIFY(editor.exitStatus() == QProcess::CrashExit || editor.exitCode() != 0);
        QVERIFY2(said.contains(err), qPrintable(said));
    }
}

REGISTER_UI_TEST(CommandLineTest);
#include "CommandLineTest.moc"
