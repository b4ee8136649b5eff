// Runs one of the window test classes, named as the first argument, headless.
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <cstdio>

#include "UiTestSupport.h"
#include "ui/style/ApplicationStyle.h"

std::map<std::string, std::function<std::unique_ptr<QObject>()>>& testClasses() {
    static std::map<std::string, std::function<std::unique_ptr<QObject>()>> classes;
    return classes;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    // The window is tested in the style the editor starts with.
    ApplicationStyle::install();
    if (argc < 2 || testClasses().find(argv[1]) == testClasses().end()) {
        std::fprintf(stderr, "usage: ui_tests CLASS [QtTest options]; classes:");
        for (const auto& entry : testClasses()) std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::unique_ptr<QObject> tests = testClasses().at(argv[1])();
    argv[1] = argv[0];
    return QTest::qExec(tests.get(), argc - 1, argv + 1);
}
