// What the operator does most, each measured until the window has painted the result: showing
// another product, another input language, another page, and opening the image list dialog with
// a full list of 40 pictures. Everything should stay well within a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <memory>
#include "ui/CommandLine.h"
#include "ui/LinkLabel.h"
#include "ui/frmImageList.h"
#include "ui/frmMain.h"

namespace {

frmMain* window = nullptr;

template <typename T>
T* control(const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Lets the window handle what is queued and paint.
void settle(QWidget* widget) {
    QApplication::processEvents();
    widget->repaint();
}

void SwitchProduct(benchmark::State& state) {
    auto* list = control<QTableWidget>("dgvMenuItems");
    int row = 0;
    for (auto _ : state) {
        row = row == 0 ? 4 : 0;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
        settle(window);
    }
}
BENCHMARK(SwitchProduct)->Unit(benchmark::kMillisecond);

void SwitchLanguage(benchmark::State& state) {
    auto* language = control<QComboBox>("cbInputLanguage");
    int index = 0;
    for (auto _ : state) {
        index = index == 0 ? 1 : 0;
        language->setCurrentIndex(index);  // as the operator's pick from the list does
        settle(window);
    }
    language->setCurrentIndex(0);
    settle(window);
}
BENCHMARK(SwitchLanguage)->Unit(benchmark::kMillisecond);

// Products, groups, lanes and back: three page changes an iteration.
void SwitchPageThreeTimes(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* link : {"lblMenuGroups", "linkLabel1", "lblMenuProducts"}) {
            emit control<LinkLabel>(link)->linkClicked();
            settle(window);
        }
    }
}
BENCHMARK(SwitchPageThreeTimes)->Unit(benchmark::kMillisecond);

void OpenImageListWith40Pictures(benchmark::State& state) {
    MenuDocument& document = window->document();
    ImageList full = document.lstProductImages();
    while (full.size() < 40) full.push_back(full.back());
    document.replaceMenu(document.library(), document.groups(), full);
    for (auto _ : state) {
        frmImageList dialog(document, false, window);
        dialog.show();
        settle(&dialog);
        benchmark::DoNotOptimize(dialog.findChild<QListWidget*>(QStringLiteral("lvImages"))->count());
        dialog.close();
    }
}
BENCHMARK(OpenImageListWith40Pictures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::unique_ptr<frmMain> editor = startEditor({});
    window = editor.get();
    if (!QTest::qWaitForWindowExposed(window)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
