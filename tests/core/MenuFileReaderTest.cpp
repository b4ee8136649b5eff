#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "TestSupport.h"
#include "data/KP8Menus.h"
#include "file/Crc16.h"
#include "file/MenuFile.h"

namespace {

using namespace layout;

// Records by the numbers that the reader's messages give them, from 1.
constexpr std::size_t product(int number) { return productAt(number - 1); }
constexpr std::size_t image(int number) { return pictureAt(number - 1); }

// A written 14-picture menu with three user groups, and a reader target that starts from the
// defaults with marks that show which records the reader replaced.
class MenuFileReader : public ::testing::Test {
protected:
    // The source is changed before it is written, so the file holds 99, 98 and 17. The target gets
    // 4242 in every product, 39 in one lane and three pictures, values that remain wherever the
    // reader replaces nothing.
    void SetUp() override {
        source_.library->products[11].cookTime = 99;
        source_.library->products[12].cookTime = 98;
        source_.library->laneProduct.laneProduct[2][8] = 17;
        file_ = writeToBytes(source_);
        // The places of these two records are taken from the written header, and tests that damage
        // them go by these offsets.
        lanes_ = readU32(file_, kHeaderLaneProductOffset);
        groups_ = readU32(file_, kHeaderGroupsOffset);
        target_.images = testImages(3);
        for (Product& p : target_.library->products) p.cookTime = 4242;
        target_.library->laneProduct.laneProduct[0][0] = 39;
    }
    // Reads into the shared target_, so records that a read skips keep what the previous read left
    // there.
    Outcome read(const Bytes& bytes) {
        MemoryStream in(bytes);
        return readMenuStream(in, *target_.library, *target_.groups, target_.images);
    }
    TestMenu source_{14};
    TestMenu target_{0};
    Bytes file_;
    std::size_t lanes_ = 0;
    std::size_t groups_ = 0;
};

TEST_F(MenuFileReader, WrittenFileReadsBackIntoTheSameRecords) {
    const Outcome outcome = read(file_);
    ASSERT_TRUE(outcome.ok) << outcome.reason;
    EXPECT_TRUE(outcome.message.empty());
    // Records are compared as raw bytes, so their CRC and offset fields must agree too, not only
    // the menu data.
    EXPECT_EQ(std::memcmp(&target_.library->header, &source_.library->header, sizeof(LibraryHeader)), 0);
    EXPECT_EQ(std::memcmp(&target_.library->config, &source_.library->config, sizeof(LibraryConfig)), 0);
    EXPECT_EQ(std::memcmp(target_.library->products, source_.library->products, sizeof source_.library->products), 0);
    EXPECT_EQ(std::memcmp(&target_.library->laneProduct, &source_.library->laneProduct, sizeof(LaneProduct)), 0);
    EXPECT_EQ(std::memcmp(target_.groups.get(), source_.groups.get(), sizeof(ProductGroups_Tag)), 0);
    EXPECT_EQ(target_.groups->groupCount, 3);
    ASSERT_EQ(target_.images.size(), 14u);
    // Pictures come back through the 16-bit form: white as 248s, multiples of 8 unchanged.
    EXPECT_EQ(target_.images[0].pixel(10, 10), Colour::opaque(248, 248, 248));
    // Picture 0 is left out because its white changes, as checked above. The others are compared
    // in their icon form, and the icons start zeroed so that the byte comparison has no undefined
    // content.
    for (int j = 1; j < 14; ++j) {
        Icon a{}, b{};
        Utility_pictureToIconPixels(source_.images[j], a);
        Utility_pictureToIconPixels(target_.images[j], b);
        EXPECT_EQ(std::memcmp(a.pixels, b.pixels, sizeof a.pixels), 0) << j;
    }
    // And the same through a real file.
    TempDir dir;
    writeFileBytes(dir / "m.cbr", file_);
    TestMenu fromDisk(0);
    ASSERT_TRUE(readMenuFile((dir / "m.cbr").string(), *fromDisk.library, *fromDisk.groups, fromDisk.images).ok);
    // This target started without the marks of target_, so equal bytes mean that no mark survived
    // either read.
    EXPECT_EQ(std::memcmp(fromDisk.library.get(), target_.library.get(), sizeof(ProductLibrary)), 0);
}

// One way to spoil a file: apply changes a copy of the bytes, given the offsets of the lane and
// groups records. The message is a string, not a literal, because some texts contain an offset
// known only at run time.
struct Damage {
    const char* name;
    std::function<void(Bytes&, std::size_t lanes, std::size_t groups)> apply;
    std::string message;
};

TEST_F(MenuFileReader, EveryProblemHasItsMessage) {
    const Damage cases[] = {
        {"header byte", [](Bytes& f, auto, auto) { f[100] ^= 1; }, "File read failed. Header CRC error!"},
        {"revision 2",
         [](Bytes& f, auto, auto) {
             f[kHeaderRevision] = 2;
             refreshCrc(f, 0, kHeaderSize);
         },
         "File read failed. Unknown file revision!"},
        {"config byte", [](Bytes& f, auto, auto) { f[kConfigAt + 15] ^= 1; },
         "File read failed. Configuration CRC error!"},
        {"product 12 byte", [](Bytes& f, auto, auto) { f[product(12) + 600] ^= 0x80; },
         "File read failed. Product# 12 CRC error!"},
        {"product 1 crc", [](Bytes& f, auto, auto) { f[product(1)] ^= 1; }, "File read failed. Product# 1 CRC error!"},
        {"image offset 0",
         [](Bytes& f, auto, auto) {
             writeU32(f, headerImageOffset(3), 0);
             refreshCrc(f, 0, kHeaderSize);
         },
         "File read failed. Image list is corrupted"},
        {"image count 41",
         [](Bytes& f, auto, auto) {
             f[kConfigAt + kConfigImageCount] = 41;
             refreshCrc(f, kConfigAt, kConfigSize);
         },
         "File read failed. Image list is corrupted"},
        {"image count 255",
         [](Bytes& f, auto, auto) {
             f[kConfigAt + kConfigImageCount] = 255;
             refreshCrc(f, kConfigAt, kConfigSize);
         },
         "File read failed. Image list is corrupted"},
        {"image 5 pixel", [](Bytes& f, auto, auto) { f[image(5) + 5000] ^= 4; },
         "File read failed. Image# 5 CRC error!"},
        {"groups byte", [](Bytes& f, auto, std::size_t g) { f[g + 2000] ^= 1; }, "File read failed. Groups CRC error!"},
        {"lanes byte", [](Bytes& f, std::size_t l, auto) { f[l + 2] ^= 1; },
         "File read failed. LaneProduct  CRC error!"},
        // What the records cannot say of themselves gets the reason, in the same form.
        {"short header", [](Bytes& f, auto, auto) { f.resize(300); },
         "File read failed. The file is shorter than its 336-byte header"},
        {"empty file", [](Bytes& f, auto, auto) { f.clear(); },
         "File read failed. The file is shorter than its 336-byte header"},
        {"config offset 0",
         [](Bytes& f, auto, auto) {
             writeU32(f, kHeaderConfigOffset, 0);
             refreshCrc(f, 0, kHeaderSize);
         },
         "File read failed. The header names no configuration record (offset 0)"},
        {"groups offset 0",
         [](Bytes& f, auto, auto) {
             writeU32(f, kHeaderGroupsOffset, 0);
             refreshCrc(f, 0, kHeaderSize);
         },
         "File read failed. The header names no groups record (offset 0)"},
        {"product beyond the end",
         [](Bytes& f, auto, auto) {
             writeU32(f, headerProductOffset(9), 0xFFFFFFF0u);
             refreshCrc(f, 0, kHeaderSize);
         },
         "File read failed. The file ends inside the record of product 10 at offset 4294967280"},
        {"cut inside the groups", [](Bytes& f, auto, std::size_t g) { f.resize(g + 100); },
         "File read failed. The file ends inside the groups record at offset " + std::to_string(groups_)},
        {"cut inside the lanes",
         [](Bytes& f, std::size_t l, auto) {
             writeU32(f, kHeaderLaneProductOffset, static_cast<std::uint32_t>(f.size() - 100));
             refreshCrc(f, 0, kHeaderSize);
             (void)l;
         },
         "File read failed. The file ends inside the lane-product record at offset " +
             std::to_string(file_.size() - 100)},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        Bytes damaged = file_;
        d.apply(damaged, lanes_, groups_);
        target_.images = testImages(3);
        const Outcome outcome = read(damaged);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, d.message);
        EXPECT_FALSE(outcome.reason.empty());
        EXPECT_NE(outcome.message.find(outcome.reason.substr(1)), std::string::npos) << "the message gives the reason";
        EXPECT_EQ(outcome.kind, Outcome::Kind::Plain);
    }
}

TEST_F(MenuFileReader, StopsAtTheDamagedProduct) {
    file_[product(12) + 10] ^= 1;
    EXPECT_EQ(read(file_).message, "File read failed. Product# 12 CRC error!");
    EXPECT_EQ(target_.library->products[10].cookTime, source_.library->products[10].cookTime);
    EXPECT_NE(target_.library->products[11].crc, 0);          // holds the bytes of the file
    EXPECT_EQ(target_.library->products[12].cookTime, 4242);  // products 13-40 were not read
    EXPECT_EQ(target_.library->products[39].cookTime, 4242);
    EXPECT_TRUE(target_.images.empty()) << "a failure before the pictures empties the list";
}

TEST_F(MenuFileReader, CutInsideAPictureKeepsThePicturesBeforeIt) {
    file_.resize(image(6) + 3000);
    const Outcome outcome = read(file_);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message,
              "File read failed. The file ends inside the record of image 6 at offset " + std::to_string(image(6)));
    EXPECT_EQ(target_.images.size(), 5u);
}

TEST_F(MenuFileReader, ProductWithoutOffsetKeepsItsMemory) {
    // Offset 0 means that the product has no record, which is allowed and skips it. For the
    // configuration or the groups the same value is an error.
    writeU32(file_, headerProductOffset(5), 0);  // product 6
    refreshCrc(file_, 0, kHeaderSize);
    ASSERT_TRUE(read(file_).ok);
    EXPECT_EQ(target_.library->products[5].cookTime, 4242);
    EXPECT_EQ(target_.library->products[6].cookTime, source_.library->products[6].cookTime);
}

TEST_F(MenuFileReader, NoLaneRecordKeepsTheLanesInMemory) {
    writeU32(file_, kHeaderLaneProductOffset, 0);
    refreshCrc(file_, 0, kHeaderSize);
    ASSERT_TRUE(read(file_).ok);
    // The mark of the target is still there, and the 17 that the source had in block 2 has not
    // arrived.
    EXPECT_EQ(target_.library->laneProduct.laneProduct[0][0], 39);
    EXPECT_EQ(target_.library->laneProduct.laneProduct[2][8], 0);
}

TEST_F(MenuFileReader, GroupCountsAroundTheFile) {
    // The file stores one more than the number of user groups: 4 is read as 3, and 1 as none. Zero
    // stays zero instead of wrapping to 255, and 9 is passed on as 8 without being limited.
    for (const auto& [inFile, inMemory] : {std::pair{4, 3}, std::pair{1, 0}, std::pair{0, 0}, std::pair{9, 8}}) {
        Bytes f = file_;
        f[groups_ + kGroupsCount] = static_cast<std::uint8_t>(inFile);
        refreshCrc(f, groups_, kGroupsSize);
        ASSERT_TRUE(read(f).ok);
        EXPECT_EQ(target_.groups->groupCount, inMemory) << inFile;
    }
}

TEST_F(MenuFileReader, NoPicturesGivesTheBlankOne) {
    // An empty picture list is a valid file, but the target is not left empty: it ends up with a
    // single blank picture.
    source_.images.clear();
    const Bytes noPictures = writeToBytes(source_);
    EXPECT_EQ(noPictures.size(), fileSize(0));
    ASSERT_TRUE(read(noPictures).ok);
    ASSERT_EQ(target_.images.size(), 1u);
    EXPECT_EQ(target_.images[0], Picture::blank());
}

TEST_F(MenuFileReader, OlderHeaderFormReadsWithoutAMessage) {
    const Bytes older = olderForm(file_);
    ASSERT_NE(Utility_getCRC16(older.data() + 2, kHeaderSize - 2), older[0] | older[1] << 8);
    // The 4 bytes of the header that the older form does not have.
    std::uint8_t tail[kHeaderSize - layout::kOlderHeaderSize];
    std::memcpy(tail, reinterpret_cast<std::uint8_t*>(&target_.library->header) + layout::kOlderHeaderSize,
                sizeof tail);

    const Outcome outcome = read(older);
    ASSERT_TRUE(outcome.ok) << outcome.reason;
    EXPECT_EQ(target_.images.size(), 14u);
    EXPECT_EQ(target_.groups->groupCount, 3);
    EXPECT_EQ(target_.library->products[11].cookTime, 99);
    EXPECT_EQ(target_.library->laneProduct.laneProduct[0][0], 39) << "lanes keep what they held";
    EXPECT_EQ(target_.library->header.configOffset, layout::kOlderHeaderSize);
    EXPECT_EQ(std::memcmp(reinterpret_cast<std::uint8_t*>(&target_.library->header) + layout::kOlderHeaderSize, tail,
                          sizeof tail),
              0);

    Bytes damaged = older;
    damaged.at(damaged.size() - 5) ^= 1;  // inside the groups record
    EXPECT_EQ(read(damaged).message, "File read failed. Groups CRC error!");
    damaged = older;
    damaged[50] ^= 1;
    EXPECT_EQ(read(damaged).message, "File read failed. Header CRC error!");
    EXPECT_TRUE(target_.images.empty());
}

// What is not a menu file on the disk is refused at once, without waiting on a pipe or reading
// a huge file.
TEST_F(MenuFileReader, FileThatCannotBeOpened) {
    TempDir dir;
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((dir / "pipe.cbr").c_str(), 0600), 0);
#endif
    std::filesystem::create_directory(dir / "folder.cbr");
    {
        std::ofstream huge(dir / "huge.cbr", std::ios::binary);
        huge.seekp(65 * 1024 * 1024);
        huge.put('\0');
    }
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"gone.cbr", platformText("No such file or directory", kWindowsFileNotFound)},
        {"pipe.cbr", "Can not open file. \"pipe.cbr\" is a pipe, not a file."},  // no FIFOs on Windows
        // Windows opens no folder as a file.
        {"folder.cbr", platformText("Is a directory", kWindowsAccessDenied)},
        {"huge.cbr", "File read failed. The file is too large to be a menu file (68157441 bytes)"},
    };
    for (const auto& c : cases) {
#ifdef _WIN32
        if (std::string(c.name) == "pipe.cbr") continue;
#endif
        SCOPED_TRACE(c.name);
        target_.images = testImages(2);
        const Outcome outcome =
            readMenuFile((dir / c.name).string(), *target_.library, *target_.groups, target_.images);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(target_.images.empty());
    }
    // The file read whole in one buffer: a menu of every size reads as the stream does.
    for (int pictures : {1, 14, 40}) {
        TestMenu source(pictures);
        const Bytes bytes = writeToBytes(source);
        writeFileBytes(dir / "menu.cbr", bytes);
        TestMenu fromFile(0), fromStream(0);
        ASSERT_TRUE(readMenuFile((dir / "menu.cbr").string(), *fromFile.library, *fromFile.groups, fromFile.images).ok);
        MemoryStream in(bytes);
        ASSERT_TRUE(readMenuStream(in, *fromStream.library, *fromStream.groups, fromStream.images).ok);
        EXPECT_EQ(fromFile.images.size(), std::size_t(pictures));
        EXPECT_EQ(fromFile.images, fromStream.images);
        EXPECT_EQ(std::memcmp(fromFile.library.get(), fromStream.library.get(), sizeof(ProductLibrary)), 0);
    }
}

}  // namespace
