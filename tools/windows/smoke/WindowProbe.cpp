// Shows a small window with a label and a table on the platform the program was started with,
// prints "shown" once it is on the screen and closes after the seconds given (default 5), so that a
// script can take a screenshot meanwhile.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int seconds = arguments.size() > 1 ? arguments.at(1).toInt() : 5;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Vatcraft on Windows"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(
        new QLabel(QStringLiteral("Pommes frites 350°F — フライドポテト (%1)").arg(QApplication::style()->name())));
    auto* table = new QTableWidget(3, 2);
    const char* names[] = {"FRIES", "NUGGETS", "ONION RINGS"};
    for (int row = 0; row < 3; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(names[row])));
        table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("%1 s").arg(180 + 15 * row)));
    }
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    window.resize(420, 220);
    window.move(20, 20);
    window.show();
    QTimer::singleShot(0, [] {
        std::puts("shown");
        std::fflush(stdout);
    });
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
