// New, Open, Save, Save As and closing, on real files in a temporary folder.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "UiTestSupport.h"
#include "data/KP8Menus.h"
#include "file/Crc16.h"
#include "file/MenuFile.h"
#include "ui/CommandLine.h"
#include "ui/Controls.h"
#include "ui/CustomTextBox.h"
#include "ui/frmMain.h"

namespace {

ProductLibrary& lib() { return *KP8Menus_getProductsMenu(); }
Product& product(int index) { return lib().products[index]; }
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

// A copy of the menu file `good` with one byte of product 7 changed, so that its CRC fails.
// A copy of the menu file `good`, damaged as `damage` says; empty when it could not be written.
QString damagedCopy(const QString& good, const QString& path, const QString& damage = QStringLiteral("product 7 byte")) {
    QByteArray bytes = contents(good);
    if (damage == "product 7 byte") {
        bytes[352 + 640 * 6 + 20] = bytes[352 + 640 * 6 + 20] ^ 1;
    } else if (damage == "cut inside image 3") {
        bytes.truncate(25952 + 9818 * 2 + 50);
    } else if (damage == "empty") {
        bytes.clear();
    } else if (damage == "configuration offset 0") {
        std::memset(bytes.data() + 4, 0, 4);
        const std::uint16_t crc = Utility_getCRC16(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + 2, 334);
        bytes[0] = char(crc & 0xFF);
        bytes[1] = char(crc >> 8);
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
    return path;
}

QString only(ScriptedPrompts& prompts) {
    const QList<Prompt> shown = prompts.take();
    return shown.size() == 1 ? shown[0].text : QStringLiteral("<%1 prompts>").arg(shown.size());
}

}  // namespace

class FileCommandsTest : public QObject {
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
    void fileGivenOnTheCommandLine();

private:
    QTemporaryDir dir_;
};

void FileCommandsTest::saveRightAfterStart() {
    WindowFixture f;
    frmMain& w = *f.window();
    const QString path = dir_.filePath(QStringLiteral("start.cbr"));
    f.prompts.files << path;
    w.msiSave->trigger();
    QCOMPARE(f.prompts.filters, QStringList{QStringLiteral("KP8 CBR Files (*.cbr)")});
    QCOMPARE(QFileInfo(path).size(), 165890);
    QCOMPARE(w.state().menuFileName, path);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - start.cbr"));
    QVERIFY(f.prompts.take().isEmpty());

    // The core reader takes it back: the same records.
    ProductLibrary back;
    ProductGroups_Tag groups{};
    ImageList images;
    {
        const MenuFileOutcome outcome = readMenuFile(path.toStdString(), back, groups, images);
        QVERIFY(outcome.ok);
    }
    QCOMPARE(std::memcmp(back.products, lib().products, sizeof back.products), 0);
    QCOMPARE(int(groups.groupCount), 3);
    QCOMPARE(images.size(), std::size_t{14});

    // Save again goes straight to the same file, without a dialog.
    product(0).cookTime = 200;
    w.msiSave->trigger();
    QVERIFY(f.prompts.errors.isEmpty());
    ProductLibrary again;
    QVERIFY(readMenuFile(path.toStdString(), again, groups, images).ok);
    QCOMPARE(int(again.products[0].cookTime), 200);
}

void FileCommandsTest::saveAfterNewNeedsEveryAllRecipesLane() {
    WindowFixture f;
    frmMain& w = *f.window();
    f.prompts.answers << Prompts::Answer::No;
    w.msiNew->trigger();
    QCOMPARE(only(f.prompts), QStringLiteral("Save menu file?"));
    w.msiSave->trigger();
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Select Product In All Lanes ", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QVERIFY(f.prompts.errors.isEmpty());  // no save dialog

    clickLink(w.linkLabel2);
    for (int k = 0; k < 11; ++k) choose(w.laneLists[k], k);
    w.msiSave->trigger();
    QCOMPARE(only(f.prompts), QStringLiteral("Select Product In All Lanes "));
    choose(w.laneLists[11], 3);
    const QString path = dir_.filePath(QStringLiteral("new.cbr"));
    f.prompts.files << path;
    w.msiSave->trigger();
    QVERIFY(f.prompts.take().isEmpty());
    QCOMPARE(QFileInfo(path).size(), 165890);
}

void FileCommandsTest::nameCompletion() {
    WindowFixture f;
    frmMain& w = *f.window();
    std::memset(product(17).name, 0, sizeof product(17).name);
    std::strcpy(product(17).name[LangGerman], "BRATWURST");
    product(17).productEnabled = 1;
    std::memset(product(18).name, 0, sizeof product(18).name);
    std::strcpy(product(18).name[LangEnglish], "PIE");
    std::strcpy(product(18).name[LangRussian], "\xD0\x9F\xD0\x98\xD0\xA0\xD0\x9E\xD0\x93");
    product(18).productEnabled = 1;
    product(19).productEnabled = 1;  // no name anywhere
    std::strcpy(product(25).name[LangItalian], "X");  // disabled: never completed

    f.prompts.files << QString();  // the save dialog is cancelled
    w.msiSaveAs->trigger();
    for (int lang = 0; lang < 10; ++lang) QCOMPARE(QString::fromUtf8(product(17).name[lang]), QStringLiteral("BRATWURST"));
    QCOMPARE(QString::fromUtf8(product(18).name[LangFrench]), QStringLiteral("PIE"));
    QCOMPARE(QString::fromUtf8(product(18).name[LangRussian]), QStringLiteral("ПИРОГ"));
    QCOMPARE(int(product(19).productEnabled), 0);  // switched off though nothing was saved
    QCOMPARE(QString::fromUtf8(product(25).name[LangEnglish]), QString());
    QVERIFY(w.state().menuFileName.isEmpty());
    QVERIFY(f.prompts.take().isEmpty());
}

void FileCommandsTest::yesAtOpenThenCancelledSaveDialog() {
    WindowFixture f;
    frmMain& w = *f.window();
    f.prompts.answers << Prompts::Answer::Yes;
    f.prompts.files << QString();  // cancels the save dialog; no open dialog may follow
    w.msiOpen->trigger();
    QCOMPARE(only(f.prompts), QStringLiteral("Save menu file?"));
    QCOMPARE(f.prompts.filters.size(), 1);
    QVERIFY(f.prompts.errors.isEmpty());
    QCOMPARE(w.state().currentInputLanguage, 0);

    // Cancel at the prompt of New changes nothing either.
    clickRow(w.dgvMenuItems, 4);
    f.prompts.answers << Prompts::Answer::Cancel;
    w.msiNew->trigger();
    QCOMPARE(w.state().currentProduct, 4);
}

void FileCommandsTest::rejectedFileLeavesTheDefaultMenuInSpanish_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("CRC") << "product 7 byte" << "File read failed. Product# 7 CRC error!";
    // A file the records cannot speak for says why as well, in the same words as cbrtool check.
    QTest::newRow("cut short") << "cut inside image 3"
                               << "File read failed. The file ends inside the record of image 3 at offset 45588";
    QTest::newRow("empty") << "empty" << "File read failed. The file is shorter than its 336-byte header";
    QTest::newRow("offset 0") << "configuration offset 0"
                              << "File read failed. The header names no configuration record (offset 0)";
}

void FileCommandsTest::rejectedFileLeavesTheDefaultMenuInSpanish() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    WindowFixture f;
    frmMain& w = *f.window();
    // First a good file, opened: product 1 in Spanish, the file's name in the title.
    const QString good = dir_.filePath(QStringLiteral("good.cbr"));
    product(0).cookTime = 123;
    f.prompts.files << good;
    w.msiSaveAs->trigger();
    f.prompts.answers << Prompts::Answer::No;
    f.prompts.files << good;
    w.msiOpen->trigger();
    QCOMPARE(only(f.prompts), QStringLiteral("Save menu file?"));
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - good.cbr"));
    QCOMPARE(w.state().currentInputLanguage, int(LangSpanish));
    QCOMPARE(w.cbInputLanguage->currentIndex(), int(LangSpanish));
    QCOMPARE(w.state().currentProduct, 0);
    QCOMPARE(w.txtProductName->text(), QStringLiteral("PAPAS\nFRITAS"));
    QCOMPARE(w.txtCookTime->text(), QStringLiteral("02:03"));

    // Then a damaged one: its message, and the default menu in place of the open one.
    const QString bad = damagedCopy(good, dir_.filePath(QStringLiteral("bad.cbr")), damage);
    QVERIFY(!bad.isEmpty());
    clickRow(w.dgvMenuItems, 9);
    f.prompts.answers << Prompts::Answer::No;
    f.prompts.files << bad;
    w.msiOpen->trigger();
    const QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 2);
    EXPECT_PROMPT(shown[1], message, "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - "));
    QVERIFY(w.state().menuFileName.isEmpty());
    QCOMPARE(int(product(0).cookTime), 180);
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{14});
    QCOMPARE(w.state().currentInputLanguage, int(LangSpanish));
    QCOMPARE(w.state().currentProduct, 0);
    QCOMPARE(w.txtProductName->text(), QStringLiteral("PAPAS\nFRITAS"));
    for (int b = 0; b < 24; b += 2) QCOMPARE(int(lib().laneProduct.laneProduct[0][b]), 0);  // no lane defaults

    // New afterwards: English again.
    f.prompts.answers << Prompts::Answer::No;
    w.msiNew->trigger();
    QCOMPARE(w.state().currentInputLanguage, 0);
    QCOMPARE(w.languageselection->currentIndex(), 0);
    QCOMPARE(w.txtProductName->text(), QStringLiteral("FRENCH\nFRIES"));
}

void FileCommandsTest::closingWithARefusedSave() {
    WindowFixture f;
    frmMain& w = *f.window();
    f.prompts.answers << Prompts::Answer::No;
    w.msiNew->trigger();  // the all-recipes lanes are empty now: a save is refused
    f.prompts.take();
    f.prompts.answers << Prompts::Answer::Yes;
    w.close();
    QVERIFY(w.isVisible());
    const QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QStringLiteral("Save menu file?"));
    QCOMPARE(shown[1].text, QStringLiteral("Select Product In All Lanes "));
    f.prompts.answers << Prompts::Answer::No;
    w.close();
    QVERIFY(!w.isVisible());
}

void FileCommandsTest::saveToAFolderThatCannotBeWritten() {
    WindowFixture f;
    frmMain& w = *f.window();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("menu.cbr"));
    f.prompts.files << path;
    w.msiSaveAs->trigger();
    const QByteArray before = contents(path);
    QCOMPARE(before.size(), 165890);

    const QString denied = makeUnwritable(folder.path());
    if (denied.isEmpty()) QSKIP("this file system cannot make a folder unwritable here");
    product(0).cookTime = 99;
    w.msiSave->trigger();
    makeWritable(folder.path());
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], denied, "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(contents(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("menu.cbr")});
    QCOMPARE(w.state().menuFileName, path);
    QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - menu.cbr"));

    // Save As into a folder that does not exist: the platform's text, nothing else changes.
    f.prompts.files << folder.filePath(QStringLiteral("missing/other.cbr"));
    w.msiSaveAs->trigger();
    QCOMPARE(only(f.prompts), QStringLiteral("No such file or directory"));
    QCOMPARE(w.state().menuFileName, path);
}

void FileCommandsTest::typedNameGetsTheExtension() {
    DialogPrompts real;
    QString chosen;
    onNextModal([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        files->setDirectory(dir_.path());
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("typed"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    chosen = real.saveFile(nullptr, QStringLiteral("KP8 CBR Files (*.cbr)"));
    QCOMPARE(chosen, dir_.filePath(QStringLiteral("typed.cbr")));
}

void FileCommandsTest::editSaveNewOpenFindsEveryEdit() {
    WindowFixture f;
    frmMain& w = *f.window();
    // Product page: a cook time.
    click(w.txtCookTime);
    type(w.dtpTimeInput, QStringLiteral("000410"));
    clickRow(w.dgvMenuItems, 0);
    // Groups page: a name and a member.
    clickLink(w.lblMenuGroups);
    click(w.txtGroupName);
    QTest::keyClick(w.txtGroupName, Qt::Key_A, Qt::ControlModifier);
    type(w.txtGroupName, QStringLiteral("MORNING"));
    clickRow(w.dgvMenuGroupProducts, 3, Qt::LeftButton, 2);
    // Lanes page: lane 7 of the all-recipes entry.
    clickLink(w.linkLabel1);
    choose(w.laneLists[6], 5);

    const QString path = dir_.filePath(QStringLiteral("edited.cbr"));
    f.prompts.files << path;
    w.msiSaveAs->trigger();
    f.prompts.answers << Prompts::Answer::No;
    w.msiNew->trigger();
    QCOMPARE(int(product(0).cookTime), 180);
    f.prompts.answers << Prompts::Answer::No;
    f.prompts.files << path;
    w.msiOpen->trigger();
    QVERIFY(f.prompts.errors.isEmpty());

    QCOMPARE(w.txtCookTime->text(), QStringLiteral("04:10"));
    choose(w.cbInputLanguage, LangEnglish);
    clickLink(w.lblMenuGroups);
    QCOMPARE(w.txtGroupName->szGetText(), QStringLiteral("MORNING"));
    QCOMPARE(w.dgvMenuGroupProducts->item(3, 1)->checkState(), Qt::Checked);
    clickLink(w.linkLabel1);
    QCOMPARE(w.laneLists[6]->currentText(), QStringLiteral("HASH BROWNS"));
    QCOMPARE(w.laneLists[5]->currentText(), QStringLiteral("FRENCH FRIES"));
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{14});
}

// `vatcraft FILE`: started as main starts it, the window is what a successful or a failed Open
// leaves, without the save prompt; without a file nothing differs from a plain start.
void FileCommandsTest::fileGivenOnTheCommandLine() {
    const QString good = dir_.filePath(QStringLiteral("given.cbr"));
    {
        WindowFixture f;
        product(0).cookTime = 123;
        f.prompts.files << good;
        f.window()->msiSaveAs->trigger();
    }
    QCOMPARE(QFileInfo(good).size(), 165890);
    const QString bad = damagedCopy(good, dir_.filePath(QStringLiteral("damaged.cbr")));
    QVERIFY(!bad.isEmpty());
    // Whatever fails, the next tests find the working folder and the prompts as they were.
    struct Restore {
        QString folder = QDir::currentPath();
        ~Restore() {
            QDir::setCurrent(folder);
            Prompts::install(nullptr);
        }
    } restore;
    QDir::setCurrent(dir_.path());

    struct Case {
        QStringList files;
        QString menuFileName;
        QString message;  // what the operator is told, if anything
        int language;
        QString cookTime;
        int allRecipesLane1;
    };
    const Case cases[] = {
        {{good}, good, {}, LangSpanish, QStringLiteral("02:03"), 1},
        // A relative name is made absolute; only the first file is opened.
        {{QStringLiteral("given.cbr"), bad}, good, {}, LangSpanish, QStringLiteral("02:03"), 1},
        {{bad}, {}, QStringLiteral("File read failed. Product# 7 CRC error!"), LangSpanish, QStringLiteral("03:00"), 0},
        {{QStringLiteral("missing.cbr")}, {}, QStringLiteral("No such file or directory"), LangSpanish, QStringLiteral("03:00"), 0},
        {{}, {}, {}, LangEnglish, QStringLiteral("03:00"), 1},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        Prompts::install(&prompts);
        const std::unique_ptr<frmMain> window = startEditor(c.files);
        const frmMain& w = *window;
        QCOMPARE(w.state().menuFileName, c.menuFileName);
        QCOMPARE(w.windowTitle(), QStringLiteral("RL ZR7100 Vatcraft - ") + QFileInfo(c.menuFileName).fileName());
        QCOMPARE(prompts.shown.size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) EXPECT_PROMPT(prompts.shown[0], c.message, "", Prompts::Buttons::Ok, Prompts::Icon::None);
        QCOMPARE(w.state().currentInputLanguage, c.language);
        QCOMPARE(w.cbInputLanguage->currentIndex(), c.language);
        QCOMPARE(w.state().currentProduct, 0);
        QCOMPARE(w.txtCookTime->text(), c.cookTime);
        QCOMPARE(w.state().lstProductImages.size(), std::size_t{14});
        QCOMPARE(int(lib().laneProduct.laneProduct[0][0]), c.allRecipesLane1);
        QVERIFY(w.pnlMenuProducts->isVisible());
        if (c.files.size() == 1 && !c.menuFileName.isEmpty()) {
            // Save goes to the file given, without a dialog.
            product(1).cookTime = 77;
            window->msiSave->trigger();
            QVERIFY(prompts.errors.isEmpty());
            QCOMPARE(contents(good).at(352 + 640 + 586), char(77));
        }
        Prompts::install(nullptr);
        QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join(QLatin1Char('\n'))));
    }
}

REGISTER_UI_TEST(FileCommandsTest);
#include "FileCommandsTest.moc"
