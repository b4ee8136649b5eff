#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif
#include <condition_variable>
#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <sddl.h>
#endif
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "FaultyFiles.h"
#include "TestSupport.h"
#include "convert/Utf8Fields.h"
#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "file/Crc16.h"
#include "file/MenuFile.h"
#include "file/PlatformFiles.h"

namespace fs = std::filesystem;
using namespace layout;

namespace {

// Recomputes the CRC over a record's body and compares it with the crc field stored in the same
// record. It looks at records in memory; records in file bytes are checked through refreshCrc
// instead.
template <typename Record>
bool crcValid(const Record& r) {
    return Utility_getCRC16(recordBody(r), recordBodySize<Record>()) == r.crc;
}

TEST(MenuFileWriter, LayoutForOneFourteenAndFortyPictures) {
    struct Case {
        int images;
        std::size_t size;
    };
    for (const Case c : {Case{14, 165890}, Case{1, 38256}, Case{40, 421158}}) {
        SCOPED_TRACE(c.images);
        TestMenu menu(c.images);
        const Bytes file = writeToBytes(menu);
        ASSERT_EQ(file.size(), c.size);
        EXPECT_EQ(file.size(), fileSize(c.images));
        EXPECT_EQ(file[kHeaderRevision] | file[kHeaderRevision + 1] << 8, 1);
        EXPECT_EQ(readU32(file, kHeaderConfigOffset), kConfigAt);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(readU32(file, headerProductOffset(i)), productAt(i));
        for (int j = 0; j < 40; ++j) EXPECT_EQ(readU32(file, headerImageOffset(j)), j < c.images ? pictureAt(j) : 0u);
        EXPECT_EQ(readU32(file, kHeaderLaneProductOffset), laneProductAt(c.images));
        EXPECT_EQ(readU32(file, kHeaderGroupsOffset), groupsAt(c.images));
        EXPECT_EQ(file[kConfigAt + kConfigImageCount], c.images);
        // Every record's CRC over its body, the header's included.
        Bytes copy = file;
        refreshCrc(copy, 0, kHeaderSize);
        refreshCrc(copy, kConfigAt, kConfigSize);
        for (int i = 0; i < 40; ++i) refreshCrc(copy, productAt(i), kProductSize);
        for (int j = 0; j < c.images; ++j) refreshCrc(copy, pictureAt(j), kPictureSize);
        refreshCrc(copy, laneProductAt(c.images), kLaneProductSize);
        refreshCrc(copy, groupsAt(c.images), kGroupsSize);
        EXPECT_EQ(copy, file);
    }
}

// The header that follows from a menu's number of pictures alone (diff leaves its offsets out
// where both menus have them so): the file format's places for the records.
TEST(MenuFileWriter, WrittenHeaderFollowsFromThePictures) {
    for (std::size_t pictures : {0, 1, 14, 40}) {
        SCOPED_TRACE(pictures);
        const LibraryHeader header = writtenHeader(pictures);
        EXPECT_EQ(header.crc, 0);
        EXPECT_EQ(header.revision, 1);
        EXPECT_EQ(header.configOffset, kConfigAt);
        for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(header.productOffset[i], productAt(i));
        for (std::size_t j = 0; j < 40; ++j) EXPECT_EQ(header.imageOffset[j], j < pictures ? pictureAt(j) : 0u);
        EXPECT_EQ(header.laneProductOffset, laneProductAt(pictures));
        EXPECT_EQ(header.groupsOffset, groupsAt(pictures));
    }
}

// The header holds 40 pictures' offsets: a 41st is refused before anything is written.
TEST(MenuFileWriter, MorePicturesThanTheHeaderHoldsWriteNothing) {
    TestMenu menu(41);
    const LibraryHeader before = menu.library->header;
    MemoryStream out;
    EXPECT_FALSE(writeMenuStream(out, *menu.library, *menu.groups, menu.images));
    EXPECT_TRUE(out.bytes().empty());
    EXPECT_EQ(std::memcmp(&before, &menu.library->header, sizeof before), 0);
}

TEST(MenuFileWriter, DefaultMenuOffsetsAndMemoryAfterWriting) {
    TestMenu menu(14);
    std::memset(&menu.library->header, 0x5A, sizeof(LibraryHeader));  // stale header bytes
    const Bytes file = writeToBytes(menu);
    const ProductLibrary& lib = *menu.library;
    EXPECT_EQ(lib.header.laneProductOffset, 163404u);
    EXPECT_EQ(lib.header.groupsOffset, 163598u);
    EXPECT_EQ(lib.header.imageOffset[13], pictureAt(13));
    EXPECT_EQ(lib.header.imageOffset[14], 0u);
    EXPECT_EQ(std::memcmp(&lib.header, file.data(), kHeaderSize), 0);
    EXPECT_EQ(lib.config.imageCount, 14);
    EXPECT_TRUE(crcValid(lib.header));
    EXPECT_TRUE(crcValid(lib.config));
    EXPECT_TRUE(crcValid(lib.products[39]));
    EXPECT_TRUE(crcValid(lib.laneProduct));
    EXPECT_EQ(std::memcmp(&lib.products[5], file.data() + productAt(5), kProductSize), 0);

    // groupCount is the same after the write; the file holds it + 1 with the all-recipes names.
    EXPECT_EQ(menu.groups->groupCount, 3);
    const std::size_t groups = groupsAt(14);
    EXPECT_EQ(file[groups + kGroupsCount], 4);
    EXPECT_STREQ(menu.groups->groupName[LangEnglish][0], "ALL RECIPE");
    EXPECT_STREQ(
        reinterpret_cast<const char*>(file.data() + groups + kGroupsNames + kGroupsNamesPerLanguage * LangGerman),
        "ALLE REZEP");

    // Pixels go through the 16-bit form: the blank image's white is FF 7F.
    EXPECT_EQ(file[pictureAt(0) + kPicturePixels], 0xFF);
    EXPECT_EQ(file[pictureAt(0) + kPicturePixels + 1], 0x7F);
}

TEST(MenuFileWriter, NoUserGroupsStillCarriesTheAllRecipesNames) {
    TestMenu menu(1);
    menu.groups->groupCount = 0;
    std::memset(menu.groups->groupName, 0, sizeof menu.groups->groupName);
    const Bytes file = writeToBytes(menu);
    const std::size_t groups = readU32(file, kHeaderGroupsOffset);
    EXPECT_EQ(file[groups + kGroupsCount], 1);
    EXPECT_EQ(menu.groups->groupCount, 0);
    EXPECT_STREQ(
        reinterpret_cast<const char*>(file.data() + groups + kGroupsNames + kGroupsNamesPerLanguage * LangSpanish),
        "TODAS LAS RECETAS");
}

// Reserved bytes and values that look out of place must come through a save unchanged; the writer
// may not tidy, renumber or zero them.
TEST(MenuFileWriter, KeepsCarriedBytesExactly) {
    TestMenu menu(2);
    Product& p = menu.library->products[7];
    // The index deliberately disagrees with the record's position 7, so a writer that renumbered
    // products would be caught.
    p.productIndex = 33;
    p.reserved583 = 0x11;
    p.reserved591 = 0x22;
    std::memset(p.reserved607, 0x33, sizeof p.reserved607);
    menu.library->config.reserved3 = 9;
    menu.library->config.languageOrder[4] = 77;
    std::memset(menu.groups->reserved2251, 0x44, sizeof menu.groups->reserved2251);
    menu.library->laneProduct.laneProduct[3][7] = 40;
    const Bytes file = writeToBytes(menu);
    // p refers to the live record, which the write has updated, so this comparison covers the CRC
    // as well as the carried bytes.
    EXPECT_EQ(std::memcmp(file.data() + productAt(7), &p, sizeof p), 0);
    EXPECT_EQ(file[kConfigAt + kConfigReserved3], 9);
    EXPECT_EQ(file[kConfigAt + kConfigLanguageOrder + 4], 77);
    EXPECT_EQ(file[readU32(file, kHeaderGroupsOffset) + kGroupsReserved2251], 0x44);
    // Lane values lie in consecutive blocks: entry [3][7] is found by skipping three whole blocks
    // and then seven bytes.
    EXPECT_EQ(file[readU32(file, kHeaderLaneProductOffset) + kLaneBlocks + kLaneBlockSize * 3 + 7], 40);
}

TEST(MenuFileWriter, EmptyGroupNameRefusesBeforeTouchingAnything) {
    TempDir dir;
    const fs::path target = dir / "menu.cbr";
    writeFileBytes(target, Bytes{1, 2, 3});
    TestMenu menu;
    // An empty name is one whose first byte is zero; the rest of the slot does not have to be
    // cleared.
    menu.groups->groupName[LangGerman][2][0] = 0;
    // A full copy of the library, so that even a changed header offset or CRC would show up after
    // the refusal.
    const ProductLibrary before = *menu.library;

    WriteOptions german;
    german.currentInputLanguage = LangGerman;
    const Outcome outcome = writeMenuFile(target.string(), *menu.library, *menu.groups, menu.images, german);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.kind, Outcome::Kind::SaveWarning);
    EXPECT_EQ(outcome.message, "Can not save file. Group 2 name is empty!");
    EXPECT_EQ(readFileBytes(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::memcmp(&before, menu.library.get(), sizeof before), 0);
    // One entry means that the refusal came before any temporary file was left in the folder.
    EXPECT_EQ(dir.entries().size(), 1u);

    // Only the current input language is looked at, and only the user groups in use.
    EXPECT_TRUE(writeMenuFile(target.string(), *menu.library, *menu.groups, menu.images).ok);
    // With a count of 1 the check stops after slot 1, so the empty German name in slot 2 no longer
    // blocks the save.
    menu.groups->groupCount = 1;
    EXPECT_TRUE(writeMenuFile(target.string(), *menu.library, *menu.groups, menu.images, german).ok);
}

// User groups occupy slots 1 to groupCount. Slot 0 is not examined: it stays empty throughout this
// test, and the filled Russian names still pass.
TEST(GroupNameCheck, FirstEmptyUserGroupInTheLanguage) {
    ProductGroups_Tag groups{};
    std::string message;
    EXPECT_FALSE(isAnyGroupNameEmpty(groups, LangEnglish, &message));  // no user groups
    groups.groupCount = 3;
    // Filling Russian alone shows that languages are judged separately: English then fails at its
    // first slot while Russian passes.
    for (int s = 1; s <= 3; ++s) std::strcpy(groups.groupName[LangRussian][s], "X");
    EXPECT_TRUE(isAnyGroupNameEmpty(groups, LangEnglish, &message));
    EXPECT_EQ(message, "Can not save file. Group 1 name is empty!");
    EXPECT_FALSE(isAnyGroupNameEmpty(groups, LangRussian, &message));
    groups.groupName[LangRussian][3][0] = 0;
    EXPECT_TRUE(isAnyGroupNameEmpty(groups, LangRussian, &message));
    EXPECT_EQ(message, "Can not save file. Group 3 name is empty!");
    // A count beyond the seven slots means no user groups; nothing past slot 7 is looked at.
    groups.groupCount = 200;
    // Slot 3 is still empty in Russian, so a check that merely capped 200 at seven would return
    // true here. The expected false shows that an out-of-range count skips the scan altogether.
    EXPECT_FALSE(isAnyGroupNameEmpty(groups, LangRussian, &message));
}

// Runs `body(unnamed)` for both ways of making the new file, each under its name: the unnamed
// temporary file, and the named one that file systems without unnamed files get. A fatal failure
// or a skip ends the test there, as in a loop.
template <typename Body>
void forEachTemporaryKind(Body body) {
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
        body(unnamed);
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
    }
}

// Saves the menu as `target` through `files` in place of the system's calls, its new file made
// unnamed or (as where the file system has no unnamed files) named.
Outcome save(const fs::path& target, TestMenu& menu, bool unnamed, FaultyFiles& files) {
    files.noUnnamedFiles = !unnamed;
    const files::FilesReplaced replaced(files);
    return writeMenuFile(target.string(), *menu.library, *menu.groups, menu.images);
}

Outcome save(const fs::path& target, TestMenu& menu, bool unnamed) {
    FaultyFiles faultless;
    return save(target, menu, unnamed, faultless);
}

// Fixture for saves over an existing file. SetUp writes a good three-picture menu and keeps its
// bytes, which tests compare against after a save has gone wrong.
class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = dir_ / "menu.cbr";
        TestMenu original(3);
        original.library->products[0].cookTime = 123;
        ASSERT_TRUE(writeMenuFile(target_.string(), *original.library, *original.groups, original.images).ok);
        before_ = readFileBytes(target_);
    }
    // Compares the old file's bytes and also the complete folder listing. A test that adds entries
    // of its own must remove them before calling this.
    void expectOldFileIntact() {
        EXPECT_EQ(readFileBytes(target_), before_);
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"menu.cbr"}) << "a temporary file was left behind";
    }
    TempDir dir_;
    fs::path target_;
    Bytes before_;
};

TEST_F(SaveFailure, WriteErrorAnywhereLeavesTheOldFile) {
    // A disk with room for part of the file, which goes to it in one write from its start: full
    // in the header, product 6, picture 2, the last picture, the groups record, at its last byte.
    const std::size_t total = fileSize(14);
    for (std::size_t budget :
         {std::size_t{5}, kConfigSize + kProductSize * 6 + 100, kConfigSize + kProductSize * 40 + kPictureSize * 2 + 7,
          total - kHeaderSize - kGroupsSize - 10, total - kHeaderSize - 1000, total - 1}) {
        SCOPED_TRACE(budget);
        TestMenu menu(14);
        FaultyFiles files;
        files.room = budget;
        const Outcome outcome = save(target_, menu, true, files);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.empty()) << "a record write failure shows no message";
        EXPECT_FALSE(outcome.reason.empty());
        EXPECT_EQ(menu.groups->groupCount, 3);
        expectOldFileIntact();
    }
}

TEST_F(SaveFailure, TargetThatCannotBeOpenedGivesThePlatformsText) {
    TestMenu menu;
    Outcome outcome =
        writeMenuFile((dir_ / "no-such-folder" / "x.cbr").string(), *menu.library, *menu.groups, menu.images);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, platformText("No such file or directory", kWindowsFileNotFound));

    fs::create_directory(dir_ / "folder.cbr");
    outcome = writeMenuFile((dir_ / "folder.cbr").string(), *menu.library, *menu.groups, menu.images);
    EXPECT_EQ(outcome.message, platformText("Is a directory", kWindowsAccessDenied));
    fs::remove(dir_ / "folder.cbr");
    expectOldFileIntact();
}

// ---- what only POSIX has: immutable folders (a folder's write access is its access list on
// Windows, which Wine does not enforce)
#ifndef _WIN32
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
    const Outcome outcome = writeMenuFile(target_.string(), *menu.library, *menu.groups, menu.images);
    if (root) setImmutable(dir_.path(), false);
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, root ? "Operation not permitted" : "Permission denied");
    expectOldFileIntact();
}
#endif

// ---- what only POSIX has: modes, owners, symbolic links made by a user, POSIX access lists and
// extended attributes (on Windows the attributes and the DACL are carried through other calls)
#ifndef _WIN32
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(MenuFileWriter, ReplacesThroughALinkAndKeepsOwnerAndPermissions) {
    forEachTemporaryKind([&](bool unnamed) {
        TempDir dir;
        const fs::path real = dir / "real.cbr";
        writeFileBytes(real, Bytes{9});
        ::chmod(real.c_str(), 0640);
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(real.c_str(), 1234, 5678), 0);
        }
        fs::create_symlink("real.cbr", dir / "link.cbr");
        TestMenu menu(1);
        ASSERT_TRUE(save(dir / "link.cbr", menu, unnamed).ok);
        EXPECT_TRUE(fs::is_symlink(dir / "link.cbr"));
        EXPECT_EQ(fs::file_size(real), fileSize(1));
        EXPECT_EQ(modeOf(real), 0640u);
        struct stat info {};
        ASSERT_EQ(::stat(real.c_str(), &info), 0);
        if (root) {
            EXPECT_EQ(info.st_uid, 1234u);
            EXPECT_EQ(info.st_gid, 5678u);
        }
        EXPECT_EQ(dir.entries().size(), 2u);
    });
}

TEST(MenuFileWriter, NewFileGetsTheUmasksPermissions) {
    const mode_t previous = ::umask(027);
    forEachTemporaryKind([&](bool unnamed) {
        TempDir dir;
        TestMenu menu(1);
        EXPECT_TRUE(save(dir / "new.cbr", menu, unnamed).ok);
        EXPECT_EQ(modeOf(dir / "new.cbr"), 0640u);
    });
    ::umask(previous);
}

// ---- what a save keeps of the file it replaces ---------------------------------------------------

// An extended attribute's value, or nullopt when the file has none of that name.
std::optional<std::string> attributeOf(const fs::path& path, const char* name) {
    char value[4096];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    if (size < 0) return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

// Runs one of Debian's acl or attr tools on `path`; false when it failed (no such support here).
bool tool(const std::string& command, const fs::path& path) {
    return std::system((command + " '" + path.string() + "' 2>/dev/null").c_str()) == 0;
}

const char kAccessList[] = "system.posix_acl_access";

// The list and the attributes go with the file; the group class keeps its own entry and does not
// take the mask's write access.
TEST(MenuFileWriter, KeepsTheAccessListAndExtendedAttributes) {
    forEachTemporaryKind([&](bool unnamed) {
        TempDir dir;
        const fs::path file = dir / "a.cbr";
        writeFileBytes(file, Bytes{9});
        ::chmod(file.c_str(), 0640);
        if (!tool("setfacl -m u:nobody:rw,g:adm:r", file) || !tool("setfattr -n user.note -v keepme", file))
            GTEST_SKIP() << "this file system keeps no access lists or user attributes";
        const std::optional<std::string> list = attributeOf(file, kAccessList);
        ASSERT_TRUE(list);
        const mode_t mode = modeOf(file);

        TestMenu menu(1);
        ASSERT_TRUE(save(file, menu, unnamed).ok);
        EXPECT_EQ(attributeOf(file, kAccessList), list);
        EXPECT_EQ(attributeOf(file, "user.note"), std::optional<std::string>("keepme"));
        EXPECT_EQ(modeOf(file), mode);
        EXPECT_EQ(std::system(("getfacl -c '" + file.string() + "' 2>/dev/null | grep -qx 'group::r--'").c_str()), 0)
            << "the owning group gained access";
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.cbr"});
    });
}

// A folder whose default list would give a new file more than the old one had: the new file takes
// the old one's permissions alone.
TEST(MenuFileWriter, FolderDefaultListGivesNoMoreThanTheOldFileHad) {
    forEachTemporaryKind([&](bool unnamed) {
        TempDir dir;
        const fs::path file = dir / "a.cbr";
        writeFileBytes(file, Bytes{9});
        ::chmod(file.c_str(), 0600);
        if (!tool("setfacl -d -m u:nobody:rw,g::rw,o::rw", dir.path())) GTEST_SKIP() << "no access lists here";
        TestMenu menu(1);
        ASSERT_TRUE(save(file, menu, unnamed).ok);
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(attributeOf(file, kAccessList), std::nullopt);
    });
}
#endif

// A call that fails anywhere in a save leaves the old file as it was and nothing beside it: the
// lock on a named temporary file included, and a mode refused by a file system that keeps modes.
TEST_F(SaveFailure, FailedCallLeavesTheOldFileAndNothingElse) {
    struct Case {
        const char* call;
        int error;
        const char* message;  // empty: a silent failure
        WindowsCode windows;  // the Windows error that says the same
    };
    const Case cases[] = {
        {"lock", EIO, "Input/output error", kWindowsIoDevice},
        {"lock", EBADF, "Bad file descriptor", kWindowsInvalidHandle},
        {"createNamed", EACCES, "Permission denied", kWindowsAccessDenied},
        {"setOwner", EPERM, "Operation not permitted", kWindowsAccessDenied},
        {"setPermissions", EPERM, "Operation not permitted", kWindowsAccessDenied},
        {"setPermissions", EIO, "Input/output error", kWindowsIoDevice},
        {"setAccessList", EIO, "Input/output error", kWindowsIoDevice},
        {"writeAt", ENOSPC, "", {}},
        {"flush", EIO, "", {}},
        {"replaceIn", EIO, "Input/output error", kWindowsIoDevice},
    };
    // Root gives the new file the old one's owner, and fails when it cannot; others need not.
    const bool root = files::platformFiles().privileged();
#ifndef _WIN32
    if (root) {
        ASSERT_EQ(::chown(target_.c_str(), 1234, 5678), 0);
    }
#endif
    forEachTemporaryKind([&](bool unnamed) {
        for (const Case& c : cases) {
            if ((unnamed && std::string(c.call) == "createNamed") || (!root && std::string(c.call) == "setOwner"))
                continue;
            SCOPED_TRACE(std::string(c.call) + " " + std::strerror(c.error));
            FaultyFiles files;
            files.failing = c.call;
            files.error = c.error;
            TestMenu menu(14);
            const Outcome outcome = save(target_, menu, unnamed, files);
            EXPECT_FALSE(outcome.ok);
            // Windows says it in its own words: the system's text for the same error.
            EXPECT_EQ(outcome.message, *c.message ? platformText(c.message, c.windows) : "");
            expectOldFileIntact();
        }
    });
}

// Where the file system keeps no modes or owners, refusing them is no reason to fail: fusefat has
// no such calls (ENOSYS), others say they do not support them, FAT refuses what it cannot store.
TEST(MenuFileWriter, FileSystemWithoutModesSavesWithoutThem) {
    struct Case {
        const char* call;
        int error;
        bool fat;
    };
    const Case cases[] = {{"setPermissions", ENOSYS, false}, {"setPermissions", EOPNOTSUPP, false},
                          {"setPermissions", EPERM, true},   {"setOwner", ENOSYS, false},
                          {"setOwner", EPERM, true},         {"setAccessList", EOPNOTSUPP, false}};
    forEachTemporaryKind([&](bool unnamed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.call) + " " + std::strerror(c.error));
            TempDir dir;
            const fs::path file = dir / "menu.cbr";
            writeFileBytes(file, Bytes{1});
#ifndef _WIN32
            ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
            }
#endif
            FaultyFiles files;
            files.failing = c.call;
            files.error = c.error;
            files.noModes = c.fat;
            TestMenu menu(2);
            const Outcome outcome = save(file, menu, unnamed, files);
            EXPECT_TRUE(outcome.ok) << outcome.reason;
            EXPECT_EQ(readFileBytes(file), writeToBytes(menu));
            EXPECT_EQ(dir.entries(), std::vector<std::string>{"menu.cbr"});
        }
    });
}

// ---- what only POSIX has: modes, FIFOs and device nodes
#ifndef _WIN32
// At no moment of a save may its new file be open to more than the old file was: someone who
// opened it then would keep it open, and read the menu once it is written.
TEST(MenuFileWriter, NewFileNeverGrantsMoreThanTheOldOne) {
    const mode_t previous = ::umask(0);
    forEachTemporaryKind([&](bool unnamed) {
        for (mode_t mode : {0600, 0640, 0200, 0444, 0604, 0000, 04755}) {
            SCOPED_TRACE(std::to_string(mode));
            TempDir dir;
            const fs::path file = dir / "menu.cbr";
            writeFileBytes(file, Bytes{1});
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            FaultyFiles files;
            TestMenu menu(2);
            const Outcome outcome = save(file, menu, unnamed, files);
            if (::geteuid() != 0 && !(mode & 0200)) {
                EXPECT_FALSE(outcome.ok);
                continue;
            }
            ASSERT_TRUE(outcome.ok) << outcome.reason;
            ASSERT_FALSE(files.permissions.empty());
            for (std::uint32_t seen : files.permissions) EXPECT_EQ(seen & ~mode, 0u) << "seen " << seen;
            EXPECT_EQ(modeOf(file), mode);
        }
    });
    ::umask(previous);
}

// Pipes, devices and links to them are never replaced, and never opened: a pipe without a reader
// would keep the save waiting for ever.
TEST(MenuFileWriter, RefusesWhatIsNotAFile) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.cbr").c_str(), 0644), 0);
    fs::create_symlink("pipe.cbr", dir / "to-pipe.cbr");
    fs::create_symlink("/dev/null", dir / "to-null.cbr");
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // As /dev/stdout is when the output goes into a pipe.
    fs::create_symlink("/proc/self/fd/" + std::to_string(pipeEnds[1]), dir / "stdout");
    struct Case {
        const char* name;
        const char* message;
    };
    std::vector<Case> cases = {
        {"pipe.cbr", "Can not save file. \"pipe.cbr\" is a pipe, not a file."},
        {"to-pipe.cbr", "Can not save file. \"to-pipe.cbr\" is a pipe, not a file."},
        {"to-null.cbr", "Can not save file. \"to-null.cbr\" is a device, not a file."},
        {"stdout", "Can not save file. \"stdout\" is a pipe, not a file."},
    };
    if (::geteuid() == 0 && ::mknod((dir / "null.cbr").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases.push_back({"null.cbr", "Can not save file. \"null.cbr\" is a device, not a file."});
    const std::vector<std::string> before = dir.entries();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMenu menu(1);
        const Outcome outcome = save(dir / c.name, menu, true);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.kind, Outcome::Kind::Plain);
        EXPECT_EQ(outcome.message, c.message);
    }
    EXPECT_EQ(dir.entries(), before);
    EXPECT_EQ(fs::status(dir / "pipe.cbr").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(dir / "to-pipe.cbr"));
    EXPECT_TRUE(fs::is_symlink(dir / "stdout"));
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    char byte;
    EXPECT_EQ(::read(pipeEnds[0], &byte, 1), -1) << "the pipe got bytes";
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}
#endif

TEST(MenuFileWriter, LongestLegalNameSaves) {
    // 255 bytes, the longest name the file system takes; two-byte characters, so that the
    // temporary name cannot simply be cut at any byte.
    std::string name;
    while (name.size() < 250) name += "\xC3\xA4";
    name += "x.cbr";
    ASSERT_EQ(name.size(), 255u);
    forEachTemporaryKind([&](bool unnamed) {
        TempDir dir;
        TestMenu menu(1);
        const fs::path path = dir.path() / utf8Path(name);
        Outcome outcome = save(path, menu, unnamed);
        EXPECT_TRUE(outcome.ok) << outcome.reason;
        outcome = save(path, menu, unnamed);  // and over the file it made
        EXPECT_TRUE(outcome.ok) << outcome.reason;
        EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
        EXPECT_EQ(fs::file_size(path), fileSize(1));
    });
}

// ---- what only POSIX has: child processes killed by a signal, a file-size limit, links made by
// a user, folders flushed (on Windows a folder is not flushed at all)
#ifndef _WIN32
// Runs `body` in a child process; the child's exit status, or 128 + the signal that ended it.
template <typename Body>
int inChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Writes as long as the writes fit `budget`; the write that does not writes what fits and kills
// the process, as the flush after a budget used up exactly does.
class KillingFiles final : public FaultyFiles {
public:
    explicit KillingFiles(std::size_t budget) : budget_(budget) {}
    files::Error writeAt(const files::Handle& file, std::uint64_t offset, const std::uint8_t* data, std::size_t size,
                         std::size_t& written) override {
        if (size > budget_) {
            if (budget_ > 0) FaultyFiles::writeAt(file, offset, data, budget_, written);
            ::raise(SIGKILL);
        }
        const files::Error result = FaultyFiles::writeAt(file, offset, data, size, written);
        budget_ -= written;
        return result;
    }
    files::Error flush(const files::Handle& file) override {
        if (budget_ == 0) ::raise(SIGKILL);
        return FaultyFiles::flush(file);
    }

private:
    std::size_t budget_;
};

bool hasUnnamedFiles(const fs::path& folder) {
    // The only sure way to find out is to make one. The file has no name, so closing it makes it
    // vanish.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

TEST_F(SaveFailure, KilledSaveLeavesNothingBehind) {
    if (!hasUnnamedFiles(dir_.path())) GTEST_SKIP() << "this file system has no unnamed temporary files";
    // Killed in the configuration, in picture 3, while writing the header, and with every byte
    // written but not yet flushed; over the old file, and where there was none.
    const std::size_t total = fileSize(14);
    for (const fs::path& target : {target_, dir_ / "new.cbr"}) {
        for (std::size_t budget :
             {std::size_t{5}, kConfigSize + kProductSize * 40 + kPictureSize * 2 + 7, total - 100, total}) {
            SCOPED_TRACE(target.filename().string() + " " + std::to_string(budget));
            const int status = inChild([&] {
                TestMenu menu(14);
                KillingFiles files(budget);
                save(target, menu, true, files);
                return 0;
            });
            EXPECT_EQ(status, 128 + SIGKILL);
            expectOldFileIntact();
        }
    }
}

TEST_F(SaveFailure, FileSizeLimitGivesThePlatformsText) {
    forEachTemporaryKind([&](bool unnamed) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        // In a child: the limit is the process's, and a save that got SIGXFSZ would end it.
        const int status = inChild([&] {
            const rlimit limit{50000, 50000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            TestMenu menu(14);
            const Outcome outcome = save(target_, menu, unnamed);
            const ssize_t sent = ::write(channel[1], outcome.message.data(), outcome.message.size());
            return outcome.ok || sent < 0 ? 1 : 0;
        });
        ::close(channel[1]);
        char text[200] = {};
        const ssize_t got = ::read(channel[0], text, sizeof text - 1);
        ::close(channel[0]);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(std::string(text, got > 0 ? static_cast<std::size_t>(got) : 0), "File too large");
        expectOldFileIntact();
    });
}

TEST(MenuFileWriter, LinkToAFileNotMadeYetGetsItWhereItPoints) {
    forEachTemporaryKind([&](bool unnamed) {
        TempDir dir;
        fs::create_directory(dir / "sub");
        fs::create_symlink("sub/target.cbr", dir / "menu.cbr");
        fs::create_symlink("menu.cbr", dir / "chain.cbr");  // a link to that link
        fs::create_symlink(dir / "sub" / "absolute.cbr", dir / "absolute-link.cbr");
        TestMenu menu(1);
        ASSERT_TRUE(save(dir / "chain.cbr", menu, unnamed).ok);
        EXPECT_TRUE(fs::is_symlink(dir / "menu.cbr"));
        EXPECT_TRUE(fs::is_symlink(dir / "chain.cbr"));
        EXPECT_EQ(readFileBytes(dir / "sub" / "target.cbr"), writeToBytes(menu));
        ASSERT_TRUE(save(dir / "absolute-link.cbr", menu, unnamed).ok);
        EXPECT_TRUE(fs::is_symlink(dir / "absolute-link.cbr"));
        EXPECT_EQ(fs::file_size(dir / "sub" / "absolute.cbr"), fileSize(1));
        EXPECT_EQ(dir.entries().size(), 4u);

        // Where the link points into a folder that is not there: refused, and the link stays.
        fs::create_symlink("gone/target.cbr", dir / "dangling.cbr");
        const Outcome outcome = save(dir / "dangling.cbr", menu, unnamed);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, "No such file or directory");
        EXPECT_TRUE(fs::is_symlink(dir / "dangling.cbr"));
        EXPECT_EQ(dir.entries().size(), 5u);
    });
}

TEST_F(SaveFailure, FolderFlushFailureSaysTheFileIsInPlace) {
    forEachTemporaryKind([&](bool unnamed) {
        TestMenu menu(2);
        FaultyFiles files;
        files.failing = "flushFolder";
        const Outcome outcome = save(target_, menu, unnamed, files);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.inPlace);
        EXPECT_EQ(outcome.kind, Outcome::Kind::Plain);
        EXPECT_EQ(
            outcome.message,
            "\"menu.cbr\" was saved, but may not survive a power cut: its folder could not be flushed to the disk "
            "(Input/output error).");
        EXPECT_EQ(readFileBytes(target_), writeToBytes(menu));
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"menu.cbr"});
    });
}
#endif

// ---- saves killed outright, and saves running at once ---------------------------------------------

// The temporary files of saves of `name` in the folder.
std::vector<std::string> temporaryFiles(const TempDir& dir, const std::string& name = "menu.cbr") {
    std::vector<std::string> found;
    for (const std::string& entry : dir.entries())
        if (entry.starts_with("." + name + ".vatcraft-")) found.push_back(entry);
    return found;
}

#ifndef _WIN32
// A save in a child process that stops right before its new file replaces the target, tells the
// parent so, and waits there until it is let go on or killed.
class PausedSave {
public:
    PausedSave(const fs::path& target, TestMenu& menu, bool unnamed) {
        if (::pipe(ready_) != 0 || ::pipe(go_) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            FaultyFiles files;
            files.beforeReplacing = [this] {
                char byte = 1;
                if (::write(ready_[1], &byte, 1) != 1 || ::read(go_[0], &byte, 1) != 1) ::_exit(3);
            };
            ::_exit(save(target, menu, unnamed, files).ok ? 0 : 1);
        }
        char byte = 0;
        paused_ = child_ > 0 && ::read(ready_[0], &byte, 1) == 1;
    }
    ~PausedSave() {
        if (child_ > 0) kill();
        for (int fd : {ready_[0], ready_[1], go_[0], go_[1]})
            if (fd >= 0) ::close(fd);
    }
    PausedSave(const PausedSave&) = delete;
    PausedSave& operator=(const PausedSave&) = delete;

    bool paused() const { return paused_; }
    // The child's exit status, or 128 + the signal that ended it.
    int kill() {
        ::kill(child_, SIGKILL);
        return wait();
    }
    int letGo() {
        const char byte = 1;
        if (::write(go_[1], &byte, 1) != 1) return -1;
        return wait();
    }

private:
    int wait() {
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int ready_[2] = {-1, -1};
    int go_[2] = {-1, -1};
    pid_t child_ = -1;
    bool paused_ = false;
};

TEST_F(SaveFailure, NextSaveRemovesWhatKilledSavesLeftAndNothingElse) {
    forEachTemporaryKind([&](bool unnamed) {
        TestMenu killed(14);
        killed.library->products[4].cookTime = 77;
        {
            // Killed where the complete new file has its temporary name.
            PausedSave save(target_, killed, unnamed);
            ASSERT_TRUE(save.paused());
            EXPECT_EQ(save.kill(), 128 + SIGKILL);
        }
        const std::vector<std::string> left = temporaryFiles(dir_);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(readFileBytes(dir_ / left[0]), writeToBytes(killed));
        EXPECT_EQ(readFileBytes(target_), before_);
        if (!unnamed) {
            // Killed while writing into its named file, after it had removed the one before: a
            // part of a file.
            const int status = inChild([&] {
                KillingFiles files(5000);
                save(target_, killed, false, files);
                return 0;
            });
            EXPECT_EQ(status, 128 + SIGKILL);
            const std::vector<std::string> part = temporaryFiles(dir_);
            ASSERT_EQ(part.size(), 1u);
            EXPECT_NE(part[0], left[0]);
            EXPECT_LT(fs::file_size(dir_ / part[0]), fileSize(14));
        }

        // Look-alikes that no save of menu.cbr made, or that are not files.
        const std::vector<std::string> others = {".menu.cbr.Ab12Cd",           ".menu.cbr.vatcraft-Ab12C",
                                                 ".menu.cbr.vatcraft-Ab12Cde", ".menu.cbr.vatcraft-Ab-2Cd",
                                                 ".other.cbr.vatcraft-Ab12Cd", "menu.cbr.vatcraft-Ab12Cd"};
        for (const std::string& name : others) writeFileBytes(dir_ / name, Bytes{1, 2, 3});
        fs::create_directory(dir_ / ".menu.cbr.vatcraft-Folder");
        fs::create_symlink("menu.cbr", dir_ / ".menu.cbr.vatcraft-LinkTo");
        ASSERT_EQ(::mkfifo((dir_ / ".menu.cbr.vatcraft-PipeTo").c_str(), 0600), 0);

        TestMenu next(3);
        ASSERT_TRUE(save(target_, next, unnamed).ok);
        EXPECT_EQ(readFileBytes(target_), writeToBytes(next));
        std::vector<std::string> expected = others;
        expected.insert(expected.end(), {"menu.cbr", ".menu.cbr.vatcraft-Folder", ".menu.cbr.vatcraft-LinkTo",
                                         ".menu.cbr.vatcraft-PipeTo"});
        std::vector<std::string> entries = dir_.entries();
        std::sort(entries.begin(), entries.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries, expected);
        for (const std::string& name : others) EXPECT_EQ(readFileBytes(dir_ / name), (Bytes{1, 2, 3})) << name;
        for (const std::string& name : expected)
            if (name != "menu.cbr") fs::remove(dir_ / name);
        writeFileBytes(target_, before_);
    });
}

// A save of a write-only menu (mode 0200), killed: its file can be opened for writing only, and
// the next save removes it all the same. Run as a user the permissions bind (root is not bound).
TEST(MenuFileWriter, NextSaveRemovesAWriteOnlyLeftover) {
    forEachTemporaryKind([&](bool unnamed) {
        TempDir dir;
        const uid_t nobody = 65534;
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(dir.path().c_str(), nobody, nobody), 0);
        }
        const int status = inChild([&] {
            if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) return 10;
            const fs::path target = dir / "menu.cbr";
            TestMenu first(2), second(3);
            if (!save(target, first, unnamed).ok || ::chmod(target.c_str(), 0200) != 0) return 11;
            {
                PausedSave killed(target, first, unnamed);
                if (!killed.paused() || killed.kill() != 128 + SIGKILL) return 12;
            }
            if (temporaryFiles(dir).size() != 1) return 13;
            if (!save(target, second, unnamed).ok) return 14;
            return temporaryFiles(dir).empty() && modeOf(target) == 0200 ? 0 : 15;
        });
        EXPECT_EQ(status, 0) << "10 no user to be, 11 first save, 12 killed save, 13 its leftover, 14 next save, "
                                "15 the leftover stayed";
    });
}

TEST_F(SaveFailure, SaveRunningMeanwhileKeepsItsFileAndFinishes) {
    forEachTemporaryKind([&](bool unnamed) {
        TestMenu first(5);
        first.library->products[0].cookTime = 55;
        PausedSave running(target_, first, unnamed);
        ASSERT_TRUE(running.paused());
        ASSERT_EQ(temporaryFiles(dir_).size(), 1u);

        TestMenu second(2);
        ASSERT_TRUE(save(target_, second, unnamed).ok);
        EXPECT_EQ(readFileBytes(target_), writeToBytes(second));
        EXPECT_EQ(temporaryFiles(dir_).size(), 1u) << "the running save's file was taken for a leftover";

        EXPECT_EQ(running.letGo(), 0);
        EXPECT_EQ(readFileBytes(target_), writeToBytes(first));
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"menu.cbr"});
    });
}

// Saves killed at moments the test does not choose, each onto the file the one before left: the
// file is always one whole menu, and the next save leaves nothing but it.
TEST_F(SaveFailure, RandomlyKilledSavesLeaveOneWholeFile) {
    TestMenu a(14), b(40);
    const Bytes bytesA = writeToBytes(a), bytesB = writeToBytes(b);
    std::srand(17);
    forEachTemporaryKind([&](bool unnamed) {
        for (int round = 0; round < 60; ++round) {
            const pid_t child = ::fork();
            if (child == 0) {
                for (int k = 0;; ++k) save(target_, k % 2 ? a : b, unnamed);
            }
            ::usleep(static_cast<useconds_t>(std::rand() % 4000));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const Bytes now = readFileBytes(target_);
            ASSERT_TRUE(now == before_ || now == bytesA || now == bytesB)
                << "round " << round << ": " << now.size() << " bytes";
        }
        ASSERT_TRUE(save(target_, a, unnamed).ok);
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"menu.cbr"});
    });
}

// Two processes saving onto one name over and over at once: every save succeeds, and a reader
// finds one whole menu whenever it looks.
TEST_F(SaveFailure, SavesAtOnceOntoOneNameAllSucceed) {
    TestMenu a(14), b(40);
    const Bytes bytesA = writeToBytes(a), bytesB = writeToBytes(b);
    forEachTemporaryKind([&](bool unnamed) {
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            if (children[c] == 0) {
                int failed = 0;
                for (int k = 0; k < 150; ++k) failed += !save(target_, c ? a : b, unnamed).ok;
                ::_exit(failed == 0 ? 0 : 1);
            }
        }
        int looks = 0, torn = 0;
        for (int c = 0; c < 2; ++c) {
            int status = 0;
            while (::waitpid(children[c], &status, WNOHANG) == 0) {
                const Bytes now = readFileBytes(target_);
                torn += !(now == before_ || now == bytesA || now == bytesB);
                ++looks;
            }
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        }
        EXPECT_EQ(torn, 0) << "of " << looks << " looks";
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"menu.cbr"});
        writeFileBytes(target_, before_);
    });
}
#endif

#ifdef _WIN32
// ---- what only Windows has: the attributes and the DACL the new file takes over

// The file's DACL as bytes; empty when it has none.
std::vector<std::uint8_t> accessListOf(const fs::path& file) {
    DWORD needed = 0;
    ::GetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<std::uint8_t> descriptor(needed);
    BOOL present = FALSE, defaulted = FALSE;
    PACL list = nullptr;
    if (needed == 0 ||
        !::GetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed, &needed) ||
        !::GetSecurityDescriptorDacl(descriptor.data(), &present, &list, &defaulted) || !present || list == nullptr)
        return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(list);
    return {bytes, bytes + list->AclSize};
}

TEST_F(SaveFailure, WindowsAttributesAndAccessListGoWithTheFile) {
    // A list of its own, cut off from the folder's: everyone may read, the Users group change.
    PSECURITY_DESCRIPTOR own = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FR;;;WD)(A;;FA;;;BU)(A;;FA;;;SY)",
                                                                       SDDL_REVISION_1, &own, nullptr));
    const BOOL set = ::SetFileSecurityW(target_.c_str(), DACL_SECURITY_INFORMATION, own);
    ::LocalFree(own);
    ASSERT_TRUE(set);
    const std::vector<std::uint8_t> list = accessListOf(target_);
    ASSERT_FALSE(list.empty());
    // The DOS attributes, which Wine keeps as well (not "not indexed", say).
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(target_.c_str(), kKept));
    forEachTemporaryKind([&](bool unnamed) {
        TestMenu menu(2);
        ASSERT_TRUE(save(target_, menu, unnamed).ok);
        EXPECT_EQ(readFileBytes(target_), writeToBytes(menu));
        EXPECT_EQ(::GetFileAttributesW(target_.c_str()) & (kKept | FILE_ATTRIBUTE_READONLY), kKept);
        EXPECT_EQ(accessListOf(target_), list);
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"menu.cbr"});
    });
}

// A read-only menu is refused in Windows' words and left as it was; a device's name (NUL, which
// names the device in any folder) is never opened as a file.
TEST_F(SaveFailure, WindowsReadOnlyMenuAndDevicesAreRefused) {
    ASSERT_TRUE(::SetFileAttributesW(target_.c_str(), FILE_ATTRIBUTE_READONLY));
    TestMenu menu(2);
    Outcome outcome = save(target_, menu, false);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, platformText("", kWindowsAccessDenied));
    ASSERT_TRUE(::SetFileAttributesW(target_.c_str(), FILE_ATTRIBUTE_NORMAL));
    expectOldFileIntact();

    outcome = save(dir_ / "NUL", menu, false);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Can not save file. \"NUL\" is a device, not a file.");
    expectOldFileIntact();
}
#endif

// The lock tells a running save's file from a leftover on every platform: a save paused in
// another thread, right before its file replaces the target, keeps that file while a second save
// of the same menu runs and removes what no save holds, look-alikes of other names kept.
TEST_F(SaveFailure, LockKeepsARunningSavesFileAndFreesLeftovers) {
    forEachTemporaryKind([&](bool unnamed) {
        const std::vector<std::string> others = {".other.cbr.vatcraft-Ab12Cd", "menu.cbr.vatcraft-Ab12Cd"};
        for (const std::string& name : others) writeFileBytes(dir_ / name, Bytes{1, 2, 3});
        writeFileBytes(dir_ / ".menu.cbr.vatcraft-Left01", Bytes{4, 5, 6});  // a save killed long ago

        TestMenu first(5), second(2);
        first.library->products[0].cookTime = 55;
        std::mutex gate;
        std::condition_variable changed;
        bool paused = false, letGo = false;
        Outcome firstOutcome;
        std::thread running([&] {
            FaultyFiles files;
            files.beforeReplacing = [&] {
                std::unique_lock<std::mutex> held(gate);
                paused = true;
                changed.notify_all();
                changed.wait(held, [&] { return letGo; });
            };
            firstOutcome = save(target_, first, unnamed, files);
        });
        {
            std::unique_lock<std::mutex> held(gate);
            changed.wait(held, [&] { return paused; });
        }
        // The running save removed the leftover before it wrote; its own file is there.
        EXPECT_EQ(temporaryFiles(dir_).size(), 1u);
        writeFileBytes(dir_ / ".menu.cbr.vatcraft-Left02", Bytes{7, 8, 9});  // killed meanwhile
        // Through calls of its own, put in place of the first save's for as long as it runs: it
        // does not wait.
        EXPECT_TRUE(save(target_, second, unnamed).ok);
        EXPECT_EQ(readFileBytes(target_), writeToBytes(second));
        const std::vector<std::string> kept = temporaryFiles(dir_);
        EXPECT_EQ(kept.size(), 1u) << "the leftover stayed, or the running save's file was taken for one";
        EXPECT_TRUE(std::none_of(kept.begin(), kept.end(), [](const std::string& name) {
            return name.ends_with("Left01") || name.ends_with("Left02");
        }));
        {
            std::lock_guard<std::mutex> held(gate);
            letGo = true;
        }
        changed.notify_all();
        running.join();
        EXPECT_TRUE(firstOutcome.ok) << firstOutcome.reason;
        EXPECT_EQ(readFileBytes(target_), writeToBytes(first));
        for (const std::string& name : others) {
            EXPECT_EQ(readFileBytes(dir_ / name), (Bytes{1, 2, 3})) << name;
            fs::remove(dir_ / name);
        }
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"menu.cbr"});
        writeFileBytes(target_, before_);
    });
}

}  // namespace
