#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestMenus.h"
#include "convert/Utf8Fields.h"
#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "file/Crc16.h"
#include "file/MenuFile.h"

namespace fs = std::filesystem;

namespace {

template <typename Record>
bool crcValid(const Record& r) {
    return Utility_getCRC16(recordBody(r), recordBodySize<Record>()) == r.crc;
}

TEST(MenuFileWriter, LayoutForOneFourteenAndFortyPictures) {
    struct Case { int images; std::size_t size; };
    for (const Case c : {Case{14, 165890}, Case{1, 38256}, Case{40, 421158}}) {
        SCOPED_TRACE(c.images);
        TestMenu menu(c.images);
        const Bytes file = writeToBytes(menu);
        ASSERT_EQ(file.size(), c.size);
        EXPECT_EQ(file.size(), 28438u + 9818u * c.images);
        EXPECT_EQ(file[2] | file[3] << 8, 1);  // revision
        EXPECT_EQ(readU32(file, 4), 336u);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(readU32(file, 8 + 4 * i), 352u + 640u * i);
        for (int j = 0; j < 40; ++j) EXPECT_EQ(readU32(file, 168 + 4 * j), j < c.images ? 25952u + 9818u * j : 0u);
        const std::uint32_t lanes = 25952 + 9818 * c.images;
        EXPECT_EQ(readU32(file, 332), lanes);
        EXPECT_EQ(readU32(file, 328), lanes + 194);
        EXPECT_EQ(file[336 + 2], c.images);  // imageCount
        // Every record's CRC over its body, the header's included.
        Bytes copy = file;
        refreshCrc(copy, 0, 336);
        refreshCrc(copy, 336, 16);
        for (int i = 0; i < 40; ++i) refreshCrc(copy, 352 + 640 * i, 640);
        for (int j = 0; j < c.images; ++j) refreshCrc(copy, 25952 + 9818 * j, 9818);
        refreshCrc(copy, lanes, 194);
        refreshCrc(copy, lanes + 194, 2292);
        EXPECT_EQ(copy, file);
    }
}

TEST(MenuFileWriter, DefaultMenuOffsetsAndMemoryAfterWriting) {
    TestMenu menu(14);
    std::memset(&menu.library->header, 0x5A, sizeof(LibraryHeader));  // stale header bytes
    const Bytes file = writeToBytes(menu);
    const ProductLibrary& lib = *menu.library;
    EXPECT_EQ(lib.header.laneProductOffset, 163404u);
    EXPECT_EQ(lib.header.groupsOffset, 163598u);
    EXPECT_EQ(lib.header.imageOffset[13], 25952u + 9818u * 13);
    EXPECT_EQ(lib.header.imageOffset[14], 0u);
    EXPECT_EQ(std::memcmp(&lib.header, file.data(), 336), 0);
    EXPECT_EQ(lib.config.imageCount, 14);
    EXPECT_TRUE(crcValid(lib.header));
    EXPECT_TRUE(crcValid(lib.config));
    EXPECT_TRUE(crcValid(lib.products[39]));
    EXPECT_TRUE(crcValid(lib.laneProduct));
    EXPECT_EQ(std::memcmp(&lib.products[5], file.data() + 352 + 640 * 5, 640), 0);

    // groupCount is the same after the write; the file holds it + 1 with the all-recipes names.
    EXPECT_EQ(menu.groups->groupCount, 3);
    EXPECT_EQ(file[163598 + 2], 4);
    EXPECT_STREQ(menu.groups->groupName[LangEnglish][0], "ALL RECIPE");
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 163598 + 11 + 224 * LangGerman), "ALLE REZEP");

    // Pixels go through the 16-bit form: the blank image's white is FF 7F.
    EXPECT_EQ(file[25952 + 18], 0xFF);
    EXPECT_EQ(file[25952 + 19], 0x7F);
}

TEST(MenuFileWriter, NoUserGroupsStillCarriesTheAllRecipesNames) {
    TestMenu menu(1);
    menu.groups->groupCount = 0;
    std::memset(menu.groups->groupName, 0, sizeof menu.groups->groupName);
    const Bytes file = writeToBytes(menu);
    const std::size_t groups = readU32(file, 328);
    EXPECT_EQ(file[groups + 2], 1);
    EXPECT_EQ(menu.groups->groupCount, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + groups + 11 + 224 * LangSpanish), "TODAS LAS RECETAS");
}

TEST(MenuFileWriter, KeepsCarriedBytesExactly) {
    TestMenu menu(2);
    Product& p = menu.library->products[7];
    p.productIndex = 33;
    p.reserved583 = 0x11;
    p.reserved591 = 0x22;
    std::memset(p.reserved607, 0x33, sizeof p.reserved607);
    menu.library->config.reserved3 = 9;
    menu.library->config.languageOrder[4] = 77;
    std::memset(menu.groups->reserved2251, 0x44, sizeof menu.groups->reserved2251);
    menu.library->laneProduct.laneProduct[3][7] = 40;
    const Bytes file = writeToBytes(menu);
    EXPECT_EQ(std::memcmp(file.data() + 352 + 640 * 7, &p, sizeof p), 0);
    EXPECT_EQ(file[336 + 3], 9);
    EXPECT_EQ(file[336 + 9], 77);
    EXPECT_EQ(file[readU32(file, 328) + 2251], 0x44);
    EXPECT_EQ(file[readU32(file, 332) + 2 + 24 * 3 + 7], 40);
}

TEST(MenuFileWriter, EmptyGroupNameRefusesBeforeTouchingAnything) {
    TempDir dir;
    const fs::path target = dir / "menu.cbr";
    writeFileBytes(target, Bytes{1, 2, 3});
    TestMenu menu;
    menu.groups->groupName[LangGerman][2][0] = 0;
    const ProductLibrary before = *menu.library;

    WriteOptions german;
    german.currentInputLanguage = LangGerman;
    const MenuFileOutcome outcome = writeMenuFile(target.string(), *menu.library, *menu.groups, menu.images, german);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.warning);
    EXPECT_EQ(outcome.message, "Can not save file. Group 2 name is empty!");
    EXPECT_EQ(readFileBytes(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::memcmp(&before, menu.library.get(), sizeof before), 0);
    EXPECT_EQ(dir.entries().size(), 1u);

    // Only the current input language is looked at, and only the user groups in use.
    EXPECT_TRUE(writeMenuFile(target.string(), *menu.library, *menu.groups, menu.images).ok);
    menu.groups->groupCount = 1;
    EXPECT_TRUE(writeMenuFile(target.string(), *menu.library, *menu.groups, menu.images, german).ok);
}

TEST(GroupNameCheck, FirstEmptyUserGroupInTheLanguage) {
    ProductGroups_Tag groups{};
    std::string message;
    EXPECT_FALSE(isAnyGroupNameEmpty(groups, LangEnglish, &message));  // no user groups
    groups.groupCount = 3;
    for (int s = 1; s <= 3; ++s) std::strcpy(groups.groupName[LangRussian][s], "X");
    EXPECT_TRUE(isAnyGroupNameEmpty(groups, LangEnglish, &message));
    EXPECT_EQ(message, "Can not save file. Group 1 name is empty!");
    EXPECT_FALSE(isAnyGroupNameEmpty(groups, LangRussian, &message));
    groups.groupName[LangRussian][3][0] = 0;
    EXPECT_TRUE(isAnyGroupNameEmpty(groups, LangRussian, &message));
    EXPECT_EQ(message, "Can not save file. Group 3 name is empty!");
    // A count beyond the seven slots means no user groups; nothing past slot 7 is looked at.
    groups.groupCount = 200;
    EXPECT_FALSE(isAnyGroupNameEmpty(groups, LangRussian, &message));
}

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = dir_ / "menu.cbr";
        TestMenu original(3);
        original.library->products[0].cookTime = 123;
        ASSERT_TRUE(writeMenuFile(target_.string(), *original.library, *original.groups, original.images).ok);
        before_ = readFileBytes(target_);
    }
    void expectOldFileIntact() {
        EXPECT_EQ(readFileBytes(target_), before_);
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"menu.cbr"}) << "a temporary file was left behind";
    }
    TempDir dir_;
    fs::path target_;
    Bytes before_;
};

TEST_F(SaveFailure, WriteErrorAnywhereLeavesTheOldFile) {
    // Budgets that stop the save in the configuration, product 7, picture 3, the lanes, the
    // groups record, and the header that comes last.
    const std::size_t total = 28438 + 9818 * 14;
    for (std::size_t budget : {std::size_t{5}, std::size_t{16 + 640 * 6 + 100}, std::size_t{16 + 25600 + 9818 * 2 + 7},
                               std::size_t{total - 336 - 2292 - 10}, std::size_t{total - 336 - 1000}, total - 1}) {
        SCOPED_TRACE(budget);
        TestMenu menu(14);
        WriteOptions options;
        options.wrapStream = [budget](std::unique_ptr<ByteStream> inner) {
            return std::make_unique<FailAfterStream>(std::move(inner), budget);
        };
        const MenuFileOutcome outcome = writeMenuFile(target_.string(), *menu.library, *menu.groups, menu.images, options);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.empty()) << "a record write failure shows no message";
        EXPECT_FALSE(outcome.reason.empty());
        EXPECT_EQ(menu.groups->groupCount, 3);
        expectOldFileIntact();
    }
}

TEST_F(SaveFailure, TargetThatCannotBeOpenedGivesThePlatformsText) {
    TestMenu menu;
    MenuFileOutcome outcome = writeMenuFile((dir_ / "no-such-folder" / "x.cbr").string(), *menu.library, *menu.groups, menu.images);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "No such file or directory");

    fs::create_directory(dir_ / "folder.cbr");
    outcome = writeMenuFile((dir_ / "folder.cbr").string(), *menu.library, *menu.groups, menu.images);
    EXPECT_EQ(outcome.message, "Is a directory");
    fs::remove(dir_ / "folder.cbr");
    expectOldFileIntact();
}

// Sets or clears the immutable flag of a folder: the one thing that stops root from adding a file.
bool setImmutable(const fs::path& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST_F(SaveFailure, FolderThatCannotBeWritten) {
    const bool root = ::geteuid() == 0;
    if (root) {
        if (!setImmutable(dir_.path(), true)) GTEST_SKIP() << "this file system has no immutable flag";
    } else {
        fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    TestMenu menu;
    const MenuFileOutcome outcome = writeMenuFile(target_.string(), *menu.library, *menu.groups, menu.images);
    if (root) setImmutable(dir_.path(), false);
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, root ? "Operation not permitted" : "Permission denied");
    expectOldFileIntact();
}

TEST(MenuFileWriter, ReplacesThroughALinkAndKeepsPermissions) {
    TempDir dir;
    const fs::path real = dir / "real.cbr";
    writeFileBytes(real, Bytes{9});
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, dir / "link.cbr");
    TestMenu menu(1);
    ASSERT_TRUE(writeMenuFile((dir / "link.cbr").string(), *menu.library, *menu.groups, menu.images).ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link.cbr"));
    EXPECT_EQ(fs::file_size(real), 38256u);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.entries().size(), 2u);
}

}  // namespace
