// New, Open, Save, Save As and closing, on real files in a temporary folder.
#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include "FaultyFiles.h"
#include "MenuFiles.h"
#include "Platform.h"
#include "UiTestSupport.h"
#include "file/MenuFile.h"
#include "file/PlatformFiles.h"
#include "ui/app/CommandLine.h"
#include "ui/app/frmMain.h"
#include "ui/document/FileNames.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ListGrid.h"

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the platform says of a file that is not there.
QString notThere() { return QString::fromStdString(platformText("No such file or directory", kWindowsFileNotFound)); }

#ifndef _WIN32
// A folder that not even root can add a file to: immutable for root, read-only for others.
// Returns the platform's text for creating a file there, or nothing when it cannot be arranged.
QString makeUnwritable(const QString& folder) {
    if (::geteuid() == 0) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (fd >= 0) ::close(fd);
        if (!set) return {};
    } else {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        return {};
    }
    return QString::fromLocal8Bit(std::strerror(errno));
}

void makeWritable(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
#endif

// A copy of the menu file `good` with one byte of product 7 changed, so that its CRC fails.
// A copy of the menu file `good`, damaged as `damage` says; empty when it could not be written.
QString damagedCopy(const QString& good, const QString& path,
                    const QString& damage = QStringLiteral("product 7 byte")) {
    QByteArray bytes = contents(good);
    if (damage == QStringLiteral("product 7 byte")) {
        bytes[layout::productAt(6) + 20] = bytes[layout::productAt(6) + 20] ^ 1;
    } else if (damage == QStringLiteral("cut inside image 3")) {
        bytes.truncate(layout::pictureAt(2) + 50);
    } else if (damage == QStringLiteral("empty")) {
        bytes.clear();
    } else if (damage == QStringLiteral("configuration offset 0")) {
        std::memset(bytes.data() + layout::kHeaderConfigOffset, 0, 4);
        Bytes header(bytes.begin(), bytes.begin() + layout::kHeaderSize);
        refreshCrc(header, 0, layout::kHeaderSize);
        std::copy(header.begin(), header.end(), bytes.begin());
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
    return path;
}

// The product the list has selected: the one the product page shows.
int selectedRow(const QWidget& w) { return selectedRow(control<QTableWidget>(&w, "dgvMenuItems")); }

QString only(ScriptedPrompts& prompts) {
    const QList<Prompt> shown = prompts.take();
    return shown.size() == 1 ? shown[0].text : QStringLiteral("<%1 prompts>").arg(shown.size());
}

}  // namespace

class FileCommandsTest : public WindowTest {
    Q_OBJECT
private slots:
    void saveRightAfterStart();
    void saveAfterNewNeedsEveryAllRecipesLane();
    void nameCompletion();
    void yesAtOpenThenCancelledSaveDialog();
    void rejectedFileLeavesTheDefaultMenuInSpanish_data();
    void rejectedFileLeavesTheDefaultMenuInSpanish();
    void closingWithARefusedSave();
    void saveToAFolderThatCannotBeWritten();
    void typedNameGetsTheExtension();
    void editSaveNewOpenFindsEveryEdit();
    void fileGivenOnTheCommandLine_data();
    void fileGivenOnTheCommandLine();
    void menuFileDroppedOnTheWindow();
    void saveWhoseFolderCouldNotBeFlushed();
    void fileDialogsOpenWhereTheirFilesWere();
    void nameThatIsNotUtf8OpensAndSaves();
    void fileNamesComeBackByteForByte();

private:
    QTemporaryDir dir_;
};

void FileCommandsTest::saveRightAfterStart() {
    frmMain& w = window();
    const QString path = dir_.filePath(QStringLiteral("start.cbr"));
    prompts.files << path;
    control<QAction>(&w, "msiSave")->trigger();
    QCOMPARE(prompts.filters, QStringList{QStringLiteral("KP8 CBR Files (*.cbr)")});
    QCOMPARE(QFileInfo(path).size(), 165890);
    QCOMPARE(w.document().menuFileName(), path);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - start.cbr"));
    QVERIFY(prompts.take().isEmpty());

    // The core reader takes it back: the same records.
    ProductLibrary back;
    ProductGroups_Tag groups{};
    ImageList images;
    {
        const Outcome outcome = readMenuFile(path.toStdString(), back, groups, images);
        QVERIFY(outcome.ok);
    }
    QCOMPARE(std::memcmp(back.products, lib().products, sizeof back.products), 0);
    QCOMPARE(int(groups.groupCount), 3);
    QCOMPARE(images.size(), std::size_t{14});

    // Save again goes straight to the same file, without a dialog.
    changeProduct(0, [](Product& p) { p.cookTime = 200; });
    control<QAction>(&w, "msiSave")->trigger();
    QVERIFY(prompts.errors.isEmpty());
    ProductLibrary again;
    QVERIFY(readMenuFile(path.toStdString(), again, groups, images).ok);
    QCOMPARE(int(again.products[0].cookTime), 200);
}

void FileCommandsTest::saveAfterNewNeedsEveryAllRecipesLane() {
    frmMain& w = window();
    prompts.answers << Prompts::Answer::No;
    control<QAction>(&w, "msiNew")->trigger();
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    control<QAction>(&w, "msiSave")->trigger();
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Select Product In All Lanes ", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QVERIFY(prompts.errors.isEmpty());  // no save dialog

    clickLink(control<LinkLabel>(&w, "linkLabel2"));
    for (int k = 0; k < 11; ++k) choose(control<QComboBox>(&w, QStringLiteral("lane%1").arg(k + 1)), k);
    control<QAction>(&w, "msiSave")->trigger();
    QCOMPARE(only(prompts), QStringLiteral("Select Product In All Lanes "));
    choose(control<QComboBox>(&w, "lane12"), 3);
    const QString path = dir_.filePath(QStringLiteral("new.cbr"));
    prompts.files << path;
    control<QAction>(&w, "msiSave")->trigger();
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(QFileInfo(path).size(), 165890);
}

void FileCommandsTest::nameCompletion() {
    frmMain& w = window();
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag&) {
        Product* p = lib.products;
        std::memset(p[17].name, 0, sizeof p[17].name);
        std::strcpy(p[17].name[LangGerman], "BRATWURST");
        p[17].productEnabled = 1;
        std::memset(p[18].name, 0, sizeof p[18].name);
        std::strcpy(p[18].name[LangEnglish], "PIE");
        std::strcpy(p[18].name[LangRussian], "\xD0\x9F\xD0\x98\xD0\xA0\xD0\x9E\xD0\x93");
        p[18].productEnabled = 1;
        p[19].productEnabled = 1;                   // no name anywhere
        std::strcpy(p[25].name[LangItalian], "X");  // disabled: never completed
    });

    prompts.files << QString();  // the save dialog is cancelled
    control<QAction>(&w, "msiSaveAs")->trigger();
    for (int lang = 0; lang < 10; ++lang)
        QCOMPARE(QString::fromUtf8(product(17).name[lang]), QStringLiteral("BRATWURST"));
    QCOMPARE(QString::fromUtf8(product(18).name[LangFrench]), QStringLiteral("PIE"));
    QCOMPARE(QString::fromUtf8(product(18).name[LangRussian]), QStringLiteral("ПИРОГ"));
    QCOMPARE(int(product(19).productEnabled), 0);  // switched off though nothing was saved
    QCOMPARE(QString::fromUtf8(product(25).name[LangEnglish]), QString());
    QVERIFY(w.document().menuFileName().isEmpty());
    QVERIFY(prompts.take().isEmpty());
}

void FileCommandsTest::yesAtOpenThenCancelledSaveDialog() {
    frmMain& w = window();
    prompts.answers << Prompts::Answer::Yes;
    prompts.files << QString();  // cancels the save dialog; no open dialog may follow
    control<QAction>(&w, "msiOpen")->trigger();
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    QCOMPARE(prompts.filters.size(), 1);
    QVERIFY(prompts.errors.isEmpty());
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), 0);

    // Cancel at the prompt of New changes nothing either.
    clickRow(control<QTableWidget>(&w, "dgvMenuItems"), 4);
    prompts.answers << Prompts::Answer::Cancel;
    control<QAction>(&w, "msiNew")->trigger();
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    QCOMPARE(selectedRow(w), 4);
}

void FileCommandsTest::rejectedFileLeavesTheDefaultMenuInSpanish_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("CRC") << "product 7 byte"
                         << "File read failed. Product# 7 CRC error!";
    // A file the records cannot speak for says why as well, in the same words as cbrtool check.
    QTest::newRow("cut short") << "cut inside image 3"
                               << "File read failed. The file ends inside the record of image 3 at offset 45588";
    QTest::newRow("empty") << "empty"
                           << "File read failed. The file is shorter than its 336-byte header";
    QTest::newRow("offset 0") << "configuration offset 0"
                              << "File read failed. The header names no configuration record (offset 0)";
}

void FileCommandsTest::rejectedFileLeavesTheDefaultMenuInSpanish() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    frmMain& w = window();
    // First a good file, opened: product 1 in Spanish, the file's name in the title.
    const QString good = dir_.filePath(QStringLiteral("good.cbr"));
    changeProduct(0, [](Product& p) { p.cookTime = 123; });
    prompts.files << good;
    control<QAction>(&w, "msiSaveAs")->trigger();
    prompts.answers << Prompts::Answer::No;
    prompts.files << good;
    control<QAction>(&w, "msiOpen")->trigger();
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - good.cbr"));
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), int(LangSpanish));
    QCOMPARE(selectedRow(w), 0);
    QCOMPARE(control<QLabel>(&w, "txtProductName")->text(), QStringLiteral("PAPAS\nFRITAS"));
    QCOMPARE(control<QLabel>(&w, "txtCookTime")->text(), QStringLiteral("02:03"));

    // Then a damaged one: its message, and the default menu in place of the open one.
    const QString bad = damagedCopy(good, dir_.filePath(QStringLiteral("bad.cbr")), damage);
    QVERIFY(!bad.isEmpty());
    clickRow(control<QTableWidget>(&w, "dgvMenuItems"), 9);
    prompts.answers << Prompts::Answer::No;
    prompts.files << bad;
    control<QAction>(&w, "msiOpen")->trigger();
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 2);
    EXPECT_PROMPT(shown[1], message, "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - "));
    QVERIFY(w.document().menuFileName().isEmpty());
    QCOMPARE(int(product(0).cookTime), 180);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), int(LangSpanish));
    QCOMPARE(selectedRow(w), 0);
    QCOMPARE(control<QLabel>(&w, "txtProductName")->text(), QStringLiteral("PAPAS\nFRITAS"));
    for (int b = 0; b < 24; b += 2) QCOMPARE(int(lib().laneProduct.laneProduct[0][b]), 0);  // no lane defaults

    // New afterwards: English again.
    prompts.answers << Prompts::Answer::No;
    control<QAction>(&w, "msiNew")->trigger();
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), 0);
    QCOMPARE(control<QLabel>(&w, "txtProductName")->text(), QStringLiteral("FRENCH\nFRIES"));
    // New set the lanes page's language list to English too: the way through the groups page
    // then keeps a language chosen afterwards.
    choose(control<QComboBox>(&w, "cbInputLanguage"), LangFrench);
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    QCOMPARE(control<QComboBox>(&w, "languageselection")->currentIndex(), int(LangFrench));
}

void FileCommandsTest::closingWithARefusedSave() {
    frmMain& w = window();
    prompts.answers << Prompts::Answer::No;
    control<QAction>(&w, "msiNew")->trigger();  // the all-recipes lanes are empty now: a save is refused
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    prompts.answers << Prompts::Answer::Yes;
    w.close();
    QVERIFY(w.isVisible());
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QStringLiteral("Save menu file?"));
    QCOMPARE(shown[1].text, QStringLiteral("Select Product In All Lanes "));
    prompts.answers << Prompts::Answer::No;
    w.close();
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    QVERIFY(!w.isVisible());
}

void FileCommandsTest::saveToAFolderThatCannotBeWritten() {
    frmMain& w = window();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("menu.cbr"));
    prompts.files << path;
    control<QAction>(&w, "msiSaveAs")->trigger();
    const QByteArray before = contents(path);
    QCOMPARE(before.size(), 165890);

#ifndef _WIN32  // a folder's write access is its access list there, which Wine does not enforce
    const QString denied = makeUnwritable(folder.path());
    if (denied.isEmpty()) QSKIP("this file system cannot make a folder unwritable here");
    changeProduct(0, [](Product& p) { p.cookTime = 99; });
    control<QAction>(&w, "msiSave")->trigger();
    makeWritable(folder.path());
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], denied, "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(contents(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("menu.cbr")});
    QCOMPARE(w.document().menuFileName(), path);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - menu.cbr"));
#endif

    // Save As into a folder that does not exist: the platform's text, nothing else changes.
    prompts.files << folder.filePath(QStringLiteral("missing/other.cbr"));
    control<QAction>(&w, "msiSaveAs")->trigger();
    QCOMPARE(only(prompts), notThere());
    QCOMPARE(w.document().menuFileName(), path);
}

void FileCommandsTest::typedNameGetsTheExtension() {
    DialogPrompts real;
    QString chosen;
    onNextModal([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        // It opens in the folder it is given.
        QCOMPARE(files->directory().absolutePath(), QDir(dir_.path()).absolutePath());
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("typed"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    chosen = real.saveFile(nullptr, QStringLiteral("KP8 CBR Files (*.cbr)"), dir_.path());
    QCOMPARE(chosen, dir_.filePath(QStringLiteral("typed.cbr")));
}

void FileCommandsTest::editSaveNewOpenFindsEveryEdit() {
    frmMain& w = window();
    // Product page: a cook time.
    click(control<QLabel>(&w, "txtCookTime"));
    type(control<QWidget>(&w, "dtpTimeInput"), QStringLiteral("000410"));
    clickRow(control<QTableWidget>(&w, "dgvMenuItems"), 0);
    // Groups page: a name and a member.
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    click(control<CustomTextBox>(&w, "txtGroupName"));
    QTest::keyClick(control<CustomTextBox>(&w, "txtGroupName"), Qt::Key_A, Qt::ControlModifier);
    type(control<CustomTextBox>(&w, "txtGroupName"), QStringLiteral("MORNING"));
    clickRow(control<QTableWidget>(&w, "dgvMenuGroupProducts"), 3, Qt::LeftButton, 2);
    // Lanes page: lane 7 of the all-recipes entry.
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    choose(control<QComboBox>(&w, "lane7"), 5);

    const QString path = dir_.filePath(QStringLiteral("edited.cbr"));
    prompts.files << path;
    control<QAction>(&w, "msiSaveAs")->trigger();
    prompts.answers << Prompts::Answer::No;
    control<QAction>(&w, "msiNew")->trigger();
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    QCOMPARE(int(product(0).cookTime), 180);
    prompts.answers << Prompts::Answer::No;
    prompts.files << path;
    control<QAction>(&w, "msiOpen")->trigger();
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));

    QCOMPARE(control<QLabel>(&w, "txtCookTime")->text(), QStringLiteral("04:10"));
    choose(control<QComboBox>(&w, "cbInputLanguage"), LangEnglish);
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    QCOMPARE(control<CustomTextBox>(&w, "txtGroupName")->szGetText(), QStringLiteral("MORNING"));
    QCOMPARE(control<QTableWidget>(&w, "dgvMenuGroupProducts")->item(3, 1)->checkState(), Qt::Checked);
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    QCOMPARE(control<QComboBox>(&w, "lane7")->currentText(), QStringLiteral("HASH BROWNS"));
    QCOMPARE(control<QComboBox>(&w, "lane6")->currentText(), QStringLiteral("FRENCH FRIES"));
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
}

// `vatcraft FILE`: started as main starts it, the window is what a successful or a failed Open
// leaves, without the save prompt; without a file nothing differs from a plain start.
void FileCommandsTest::fileGivenOnTheCommandLine_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("opened");   // the file the menu comes from, if any
    QTest::addColumn<QString>("message");  // what the operator is told, if anything
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("cookTime");
    QTest::addColumn<int>("allRecipesLane1");
    QTest::newRow("a good file") << QStringList{QStringLiteral("given.cbr")} << QStringLiteral("given.cbr") << ""
                                 << int(LangSpanish) << "02:03" << 1;
    // Only the first file is opened.
    QTest::newRow("two files") << QStringList{QStringLiteral("given.cbr"), QStringLiteral("damaged.cbr")}
                               << QStringLiteral("given.cbr") << "" << int(LangSpanish) << "02:03" << 1;
    // Started from the desktop or a terminal, the message names the file as it was given.
    QTest::newRow("a damaged file") << QStringList{QStringLiteral("damaged.cbr")} << QString()
                                    << "damaged.cbr: File read failed. Product# 7 CRC error!" << int(LangSpanish)
                                    << "03:00" << 0;
    QTest::newRow("a missing file") << QStringList{QStringLiteral("missing.cbr")} << QString()
                                    << QStringLiteral("missing.cbr: ") + notThere() << int(LangSpanish) << "03:00" << 0;
    QTest::newRow("no file") << QStringList{} << ""
                             << "" << int(LangEnglish) << "03:00" << 1;
}

void FileCommandsTest::fileGivenOnTheCommandLine() {
    QFETCH(QStringList, files);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    QFETCH(int, language);
    QFETCH(QString, cookTime);
    QFETCH(int, allRecipesLane1);
    const QString good = dir_.filePath(QStringLiteral("given.cbr"));
    changeProduct(0, [](Product& p) { p.cookTime = 123; });
    prompts.files << good;
    control<QAction>(&window(), "msiSaveAs")->trigger();
    QCOMPARE(QFileInfo(good).size(), 165890);
    QVERIFY(!damagedCopy(good, dir_.filePath(QStringLiteral("damaged.cbr"))).isEmpty());
    // The names are relative to where the editor starts; they are made absolute.
    struct Restore {
        QString folder = QDir::currentPath();
        ~Restore() { QDir::setCurrent(folder); }
    } restore;
    QDir::setCurrent(dir_.path());

    const std::unique_ptr<frmMain> started = startEditor(files);
    const frmMain& w = *started;
    const QString expectedFile = opened.isEmpty() ? QString() : dir_.filePath(opened);
    QCOMPARE(w.document().menuFileName(), expectedFile);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - ") + opened);
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) EXPECT_PROMPT(shown[0], message, "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), language);
    QCOMPARE(selectedRow(w), 0);
    QCOMPARE(control<QLabel>(&w, "txtCookTime")->text(), cookTime);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
    QCOMPARE(int(lib().laneProduct.laneProduct[0][0]), allRecipesLane1);
    QVERIFY(w.pageInView() == frmMain::Page::Products);
    if (files.size() == 1 && !opened.isEmpty()) {
        // Save goes to the file given, without a dialog.
        ::changeProduct(*started, 1, [](Product& p) { p.cookTime = 77; });
        control<QAction>(&w, "msiSave")->trigger();
        QCOMPARE(contents(good).at(layout::productAt(1) + 586), char(77));  // its cook time
    }
}

// A menu file dropped on the window opens as Open opens the file chosen, after the save prompt; a
// message about it names it. Other files are not taken.
void FileCommandsTest::menuFileDroppedOnTheWindow() {
    frmMain& w = window();
    const QString path = dir_.filePath(QStringLiteral("dropped.cbr"));
    changeProduct(0, [](Product& p) { p.cookTime = 123; });
    prompts.files << path;
    control<QAction>(&w, "msiSaveAs")->trigger();
    QVERIFY(!damagedCopy(path, dir_.filePath(QStringLiteral("dropped-damaged.CBR"))).isEmpty());
    const QString notes = dir_.filePath(QStringLiteral("notes.txt"));
    QVERIFY(QFile(notes).open(QIODevice::WriteOnly));
    changeMenu([](ProductLibrary& library, ProductGroups_Tag&) {
        library.products[0].cookTime = 99;
        library.laneProduct.laneProduct[0][0] = 5;
    });
    auto* grid = control<QTableWidget>(&w, "dgvMenuItems");

    QVERIFY(!dropFiles(grid, {notes}));

    // What is being typed is stored first; Cancel at the prompt keeps everything.
    click(control<QLabel>(&w, "txtCookTemp"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(QApplication::focusWidget(), QStringLiteral("305"));
    prompts.answers << Prompts::Answer::Cancel;
    QVERIFY(dropFiles(control<QWidget>(&w, "txtFilterCount"), {notes, path}));
    QTRY_VERIFY(prompts.answers.isEmpty());
    QCOMPARE(prompts.take().value(0).text, QStringLiteral("Save menu file?"));
    QCOMPARE(int(product(0).cookTemp), 305);
    QCOMPARE(int(product(0).cookTime), 99);
    QCOMPARE(w.document().menuFileName(), path);

    prompts.answers << Prompts::Answer::No;
    QVERIFY(dropFiles(grid, {path}));
    QTRY_VERIFY(prompts.answers.isEmpty());
    prompts.take();
    QCOMPARE(w.document().menuFileName(), path);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - dropped.cbr"));
    QCOMPARE(int(product(0).cookTime), 123);
    QCOMPARE(control<QComboBox>(&w, "cbInputLanguage")->currentIndex(), int(LangSpanish));
    QCOMPARE(control<QLabel>(&w, "txtCookTime")->text(), QStringLiteral("02:03"));

    prompts.answers << Prompts::Answer::No;
    QVERIFY(dropFiles(grid, {dir_.filePath(QStringLiteral("dropped-damaged.CBR"))}));
    QTRY_VERIFY(prompts.shown.size() == 2);
    const QList<Prompt> shown = prompts.take();
    EXPECT_PROMPT(shown[1], "dropped-damaged.CBR: File read failed. Product# 7 CRC error!", "", Prompts::Buttons::Ok,
                  Prompts::Icon::None);
    QCOMPARE(w.document().menuFileName(), QString());
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - "));
}

// The new file took the old one's place, but its folder could not be flushed to the disk: the
// operator hears so, and the save counts as done (the title, the file the next Save goes to, the
// command that asked for it goes on).
void FileCommandsTest::saveWhoseFolderCouldNotBeFlushed() {
#ifdef _WIN32
    QSKIP("Windows flushes no folder: its rename is written through instead");
#else
    frmMain& w = window();
    FaultyFiles faulty;
    faulty.failing = "flushFolder";
    const files::FilesReplaced replaced(faulty);
    const QString path = dir_.filePath(QStringLiteral("flushed.cbr"));
    const QString said = QStringLiteral(
        "\"flushed.cbr\" was saved, but may not survive a power cut: its folder could not be "
        "flushed to the disk (Input/output error).");
    prompts.files << path;
    control<QAction>(&w, "msiSaveAs")->trigger();
    QCOMPARE(only(prompts), said);
    QCOMPARE(QFileInfo(path).size(), 165890);
    QCOMPARE(w.document().menuFileName(), path);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - flushed.cbr"));

    // Yes at New's prompt: the save is done, so New goes on.
    changeProduct(0, [](Product& p) { p.cookTime = 77; });
    prompts.answers << Prompts::Answer::Yes;
    control<QAction>(&w, "msiNew")->trigger();
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].text, said);
    QCOMPARE(contents(path).at(layout::productAt(0) + 586), char(77));
    QCOMPARE(w.document().menuFileName(), QString());
#endif
}

// The menu's dialogs open where the menu was last opened from or saved to (at first where the
// editor was started), whatever folder pictures were added from; the pictures' dialog opens where
// pictures were last added from.
void FileCommandsTest::fileDialogsOpenWhereTheirFilesWere() {
    frmMain& w = window();
    QTemporaryDir menus, pictures, others;
    prompts.files << QString();
    control<QAction>(&w, "msiSaveAs")->trigger();
    QCOMPARE(prompts.folders.takeLast(), QDir::currentPath());

    prompts.files << menus.filePath(QStringLiteral("saved.cbr"));
    control<QAction>(&w, "msiSaveAs")->trigger();

    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(pictures.filePath(QStringLiteral("red.png"))));
    for (int round = 0; round < 2; ++round) {
        prompts.fileChoices << QStringList{pictures.filePath(QStringLiteral("red.png"))};
        onNextModal([](QWidget* dialog) {
            click(control<QPushButton>(dialog, "btnAddImage"));
            static_cast<QDialog*>(dialog)->reject();
        });
        click(control<QPushButton>(&w, "btnImageList"));
        if (round == 1) QCOMPARE(prompts.folders.takeLast(), pictures.path());
        else prompts.folders.takeLast();
    }
    prompts.files << QString();
    control<QAction>(&w, "msiSaveAs")->trigger();
    QCOMPARE(prompts.folders.takeLast(), menus.path());

    QVERIFY(QFile::copy(menus.filePath(QStringLiteral("saved.cbr")), others.filePath(QStringLiteral("other.cbr"))));
    prompts.answers << Prompts::Answer::No;
    prompts.files << others.filePath(QStringLiteral("other.cbr"));
    control<QAction>(&w, "msiOpen")->trigger();
    QCOMPARE(prompts.folders.takeLast(), menus.path());
    prompts.take();
    prompts.files << QString();
    control<QAction>(&w, "msiSaveAs")->trigger();
    QCOMPARE(prompts.folders.takeLast(), others.path());
}

// A menu whose name is not UTF-8 (written by an older system, say): opened from the command line
// and from a drop, its title readable, and saved back to the very same name.
void FileCommandsTest::nameThatIsNotUtf8OpensAndSaves() {
#ifdef _WIN32
    QSKIP("Windows names are UTF-16: none holds bytes that are not UTF-8");
#else
    frmMain& w = window();
    const QString plain = dir_.filePath(QStringLiteral("plain.cbr"));
    changeProduct(0, [](Product& p) { p.cookTime = 123; });
    prompts.files << plain;
    control<QAction>(&w, "msiSaveAs")->trigger();
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QByteArray bytes = folder + "/bad\xff\xfe.cbr";
    QCOMPARE(::rename(QFile::encodeName(plain).constData(), bytes.constData()), 0);
    const auto cookTimeInFile = [&] {
        ProductLibrary library;
        ProductGroups_Tag groups{};
        ImageList images;
        return readMenuFile(bytes.toStdString(), library, groups, images).ok ? int(library.products[0].cookTime) : -1;
    };
    const QString title = QStringLiteral("RL ZR7100 Vatcraft - bad\uFFFD\uFFFD.cbr");

    // `vatcraft FILE`, the arguments read as main() reads them.
    const char* const arguments[] = {"vatcraft", bytes.constData()};
    const CommandLine line = parseCommandLine(commandLineArguments(2, arguments));
    QCOMPARE(line.files.size(), 1);
    {
        const std::unique_ptr<frmMain> started = startEditor(line.files);
        QVERIFY(prompts.take().isEmpty());
        QCOMPARE(fileNameBytes(started->document().menuFileName()), bytes);
        QCOMPARE(started->windowTitle(), title);
        QCOMPARE(int(product(0).cookTime), 123);
        ::changeProduct(*started, 0, [](Product& p) { p.cookTime = 77; });
        control<QAction>(started.get(), "msiSave")->trigger();
        QVERIFY(prompts.take().isEmpty());
        QCOMPARE(cookTimeInFile(), 77);
    }

    // Dropped from a file manager, which names it in its URI list by its bytes.
    changeProduct(0, [](Product& p) { p.cookTime = 5; });
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), "file://" + bytes.toPercentEncoding("/") + "\r\n");
    prompts.answers << Prompts::Answer::No;
    QVERIFY(dropData(control<QTableWidget>(&w, "dgvMenuItems"), data));
    QTRY_VERIFY(prompts.answers.isEmpty());
    QCOMPARE(only(prompts), QStringLiteral("Save menu file?"));
    QCOMPARE(fileNameBytes(w.document().menuFileName()), bytes);
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(int(product(0).cookTime), 77);
    changeProduct(0, [](Product& p) { p.cookTime = 88; });
    control<QAction>(&w, "msiSave")->trigger();
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(cookTimeInFile(), 88);
    QVERIFY(!QFileInfo::exists(plain));  // saved under no other name
    QVERIFY(QDir(dir_.path()).entryList({QStringLiteral(".*vatcraft-*")}, QDir::Files | QDir::Hidden).isEmpty());
#endif
}

// Whatever bytes a name holds, the editor's text of it gives them back; valid UTF-8 reads as its
// characters, and each byte of what is not shows as U+FFFD.
void FileCommandsTest::fileNamesComeBackByteForByte() {
    const struct {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"plain.cbr", QStringLiteral("plain.cbr")},
        {"caf\xc3\xa9 \xf0\x9f\x8d\x9f.cbr", QStringLiteral("caf\u00e9 \U0001F35F.cbr")},
        {"bad\xff\xfe.cbr", QStringLiteral("bad\uFFFD\uFFFD.cbr")},
        {"latin1 \xe9t\xe9", QStringLiteral("latin1 \uFFFDt\uFFFD")},
        {"overlong \xc0\xaf", QStringLiteral("overlong \uFFFD\uFFFD")},
        {"surrogate \xed\xa0\x80", QStringLiteral("surrogate \uFFFD\uFFFD\uFFFD")},
        {"cut \xe2\x82", QStringLiteral("cut \uFFFD\uFFFD")},
        {"past \xf4\x90\x80\x80", QStringLiteral("past \uFFFD\uFFFD\uFFFD\uFFFD")},
        {"lone \x80 and \xbf", QStringLiteral("lone \uFFFD and \uFFFD")},
    };
    for (const auto& c : cases) {
        const QString name = fileNameFromBytes(c.bytes);
        QCOMPARE(fileNameBytes(name), c.bytes);
        QCOMPARE(shownFileName(name), c.shown);
    }
    // Every byte after every lead byte, and names as Qt gives them (no lone surrogates) unchanged.
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int next = 0; next <= 0xFF; ++next) {
            const QByteArray bytes = QByteArray(1, char(lead)) + char(next) + "x";
            QCOMPARE(fileNameBytes(fileNameFromBytes(bytes)), bytes);
        }
    const QString typed = QStringLiteral("Men\u00fc \u65e5\u672c.cbr");
    QCOMPARE(fileNameBytes(typed), typed.toUtf8());
    QCOMPARE(fileNameFromBytes(typed.toUtf8()), typed);
}

REGISTER_UI_TEST(FileCommandsTest);
#include "FileCommandsTest.moc"
