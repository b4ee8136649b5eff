// What the operator does most, each measured until the window has painted the result: showing
// another product, another input language, another page, opening the image list dialog with a
// full list of 40 pictures, and taking a step back with Ctrl+Z and bringing it again with
// Ctrl+Shift+Z. Everything should stay well within a frame (16 ms). Last, what 1,000 steps of the
// largest kind hold in memory.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "MenuAsFile.h"
#include "ui/app/CommandLine.h"
#include "ui/app/frmMain.h"
#include "ui/pictures/frmImageList.h"
#include "ui/widgets/LinkLabel.h"

namespace {

frmMain* window = nullptr;

// The menu the editor started with: each history below starts from it.
struct StartMenu {
    std::unique_ptr<ProductLibrary> library;
    std::unique_ptr<ProductGroups_Tag> groups;
    ImageList pictures;
};
StartMenu startMenu;

// The menu opened as a file, as File, Open brings it in: the history starts again.
void openMenu(const ProductLibrary& library, const ProductGroups_Tag& groups, const ImageList& pictures) {
    if (!readAsFile(window->document(), library, groups, pictures).ok) std::abort();
}

void startAgain(const ImageList& pictures, bool noProductShowsAPicture) {
    auto library = std::make_unique<ProductLibrary>(*startMenu.library);
    if (noProductShowsAPicture)
        for (Product& p : library->products) p.imageIndex = 0;
    openMenu(*library, *startMenu.groups, pictures);
}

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
    openMenu(document.library(), document.groups(), full);
    for (auto _ : state) {
        frmImageList dialog(document, false, window);
        dialog.show();
        settle(&dialog);
        benchmark::DoNotOptimize(dialog.findChild<QListWidget*>(QStringLiteral("lvImages"))->count());
        dialog.close();
    }
}
BENCHMARK(OpenImageListWith40Pictures)->Unit(benchmark::kMillisecond);

// Ctrl+Z, or Ctrl+Shift+Z, as the keyboard gives it, until the window has painted the step shown.
void pressHistoryKey(bool undo) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, Qt::Key_Z,
                    undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    settle(window);
}

// Times the undo (or the redo) of the one step in the history, key press to paint; the other
// direction runs between, untimed.
void timeHistoryKey(benchmark::State& state, bool undo) {
    // The keys are the window's shortcuts: they work while it is the active window, which a
    // dialog closed before took away (offscreen nothing gives it back).
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) state.SkipWithError("the window is not active");
    if (!undo) pressHistoryKey(true);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pressHistoryKey(undo);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        pressHistoryKey(!undo);
    }
    if (!undo) pressHistoryKey(false);
}

// The history holds one step: deleting product 4, on the product page.
void productDeletion() {
    startAgain(startMenu.pictures, false);
    emit control<LinkLabel>("lblMenuGroups")->linkClicked();
    emit control<LinkLabel>("linkLabel1")->linkClicked();
    emit control<LinkLabel>("lblMenuProducts")->linkClicked();
    window->document().deleteProduct(3);
    settle(window);
}
void UndoProductDeletion(benchmark::State& state) {
    productDeletion();

    timeHistoryKey(state, true);
}
void RedoProductDeletion(benchmark::State& state) {
    productDeletion();
    timeHistoryKey(state, false);
}
BENCHMARK(UndoProductDeletion)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RedoProductDeletion)->UseManualTime()->Unit(benchmark::kMillisecond);

// The history holds one step: lane 5 of all recipes set to product 3, on the lanes page.
void laneChoice() {
    startAgain(startMenu.pictures, false);
    emit control<LinkLabel>("linkLabel2")->linkClicked();
    window->document().saveLaneChoice(startMenu.groups->groupCount, 2, 5);
    settle(window);
}
void UndoLaneChoice(benchmark::State& state) {
    laneChoice();
    timeHistoryKey(state, true);
}
void RedoLaneChoice(benchmark::State& state) {
    laneChoice();
    timeHistoryKey(state, false);
}
BENCHMARK(UndoLaneChoice)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RedoLaneChoice)->UseManualTime()->Unit(benchmark::kMillisecond);

ImageList distinctPictures(int count) {
    ImageList pictures;
    for (int i = 0; i < count; ++i) {
        Picture picture;
        for (int y = 0; y < kIconSide; ++y)
            for (int x = 0; x < kIconSide; ++x)
                picture.setPixel(x, y, Colour::opaque(std::uint8_t(i * 6), std::uint8_t(x * 3), std::uint8_t(y * 3)));
        pictures.push_back(picture);
    }
    return pictures;
}

// The history holds one step: an import that fills the list to 40 pictures (39 beside the blank
// one), made from the product page.
void pictureImport() {
    MenuDocument& document = window->document();
    emit control<LinkLabel>("lblMenuGroups")->linkClicked();
    emit control<LinkLabel>("linkLabel1")->linkClicked();
    emit control<LinkLabel>("lblMenuProducts")->linkClicked();
    startAgain({Picture::blank()}, true);
    {
        MenuDocument::PictureImportStep step = document.importPictures();
        for (const Picture& picture : distinctPictures(39)) step.add(picture);
    }
    settle(window);
}
void UndoImportOf40Pictures(benchmark::State& state) {
    pictureImport();

    timeHistoryKey(state, true);
}
void RedoImportOf40Pictures(benchmark::State& state) {
    pictureImport();
    timeHistoryKey(state, false);
}
BENCHMARK(UndoImportOf40Pictures)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RedoImportOf40Pictures)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1,000 steps of pictures, the largest there are: an import filling the list to 40, then each of
// those pictures deleted again, one step each, over and over. Each import keeps its pictures and
// each deletion the one picture it took away.
void historyOfPictures() {
    MenuDocument& document = window->document();
    startAgain(startMenu.pictures, true);
    const ImageList pictures = distinctPictures(26);
    const std::size_t heldBefore = mallinfo2().uordblks;
    int steps = 0;
    while (steps < MenuDocument::kHistoryLimit) {
        {
            MenuDocument::PictureImportStep step = document.importPictures();
            for (const Picture& picture : pictures) step.add(picture);
        }
        ++steps;
        while (steps < MenuDocument::kHistoryLimit && document.lstProductImages().size() > 14) {
            document.removePicture(int(document.lstProductImages().size()) - 1);
            ++steps;
        }
    }
    // What the list itself holds at the end is not the history's.
    const double listBytes =
        double(document.lstProductImages().size() - 14) * sizeof(std::uint32_t) * kIconSide * kIconSide;
    const double held = double(mallinfo2().uordblks - heldBefore) - listBytes;
    std::printf("History of %d picture steps (imports of 26, deletions of 1): %.1f MB\n", steps, held / 1e6);
    startAgain(startMenu.pictures, false);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::unique_ptr<frmMain> editor = startEditor({});
    window = editor.get();
    if (!QTest::qWaitForWindowExposed(window)) return 1;
    startMenu = {std::make_unique<ProductLibrary>(window->document().library()),
                 std::make_unique<ProductGroups_Tag>(window->document().groups()),
                 window->document().lstProductImages()};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    historyOfPictures();
    return 0;
}
