#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "TestSupport.h"
#include "file/RecordIO.h"

namespace {

// Values wrap at 256, so a byte equals its offset only in the first 256 bytes.
Bytes counting(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

// The same checks on a file on disk and on memory.
class RecordIO : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<ByteStream> open(const Bytes& content) {
        if (!GetParam()) return std::make_unique<MemoryStream>(content);
        writeFileBytes(dir_ / "records.bin", content);
        std::string error;
        auto file = FileStream::openForReading((dir_ / "records.bin").string(), error);
        EXPECT_TRUE(file) << error;
        return file;
    }
    TempDir dir_;
};

TEST_P(RecordIO, ShortReadKeepsWhatWasReadAndNothingElse) {
    auto in = open(counting(100));
    std::uint8_t record[40];
    std::memset(record, 0xEE, sizeof record);
    ASSERT_TRUE(in->seek(90));
    // From 90 only 10 of the 40 bytes exist: the call fails, yet those 10 are delivered. The 0xEE
    // fill shows that the tail is untouched.
    EXPECT_FALSE(Utility_fileReadRecord(record, sizeof record, *in));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(record[i], 90 + i);
    for (int i = 10; i < 40; ++i) EXPECT_EQ(record[i], 0xEE);

    ASSERT_TRUE(in->seek(500));  // past the end
    EXPECT_FALSE(Utility_fileReadRecord(record, 1, *in));
    // A failed read does not spoil the stream: after a seek back, bytes 60 to 99 fill the record
    // exactly and still count as success.
    ASSERT_TRUE(in->seek(60));
    EXPECT_TRUE(Utility_fileReadRecord(record, sizeof record, *in));
    EXPECT_EQ(record[39], 99);
    EXPECT_EQ(in->position(), 100u);
}

TEST_P(RecordIO, ZeroLengthMovesNothing) {
    auto in = open(counting(10));
    ASSERT_TRUE(in->seek(4));
    std::uint8_t byte = 0x77;
    EXPECT_TRUE(Utility_fileReadRecord(&byte, 0, *in));
    EXPECT_EQ(in->position(), 4u);
    EXPECT_EQ(byte, 0x77);
}

INSTANTIATE_TEST_SUITE_P(Streams, RecordIO, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(RecordIOWrite, WritesInOrderAndReportsAFailedWrite) {
    MemoryStream out;
    const Bytes record = counting(30);
    ASSERT_TRUE(out.seek(5));
    EXPECT_TRUE(Utility_fileWriteRecord(record.data(), 30, out));
    EXPECT_TRUE(Utility_fileWriteRecord(record.data(), 0, out));
    ASSERT_EQ(out.bytes().size(), 35u);
    EXPECT_EQ(out.bytes()[0], 0);  // the gap left by seeking reads as zero
    EXPECT_EQ(out.bytes()[34], 29);

    FailAfterStream failing(std::make_unique<MemoryStream>(), 12);
    // The budget lets 12 of the 30 bytes through, and a partial write counts as failure.
    EXPECT_FALSE(Utility_fileWriteRecord(record.data(), 30, failing));
    EXPECT_EQ(failing.position(), 12u);  // what was written before the error stays
    EXPECT_FALSE(Utility_fileWriteRecord(record.data(), 1, failing));
}

TEST(FileStreamOpen, ReportsThePlatformsReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(FileStream::openForReading((dir / "missing.cbr").string(), error));
    EXPECT_EQ(error, platformText("No such file or directory", kWindowsFileNotFound));
    EXPECT_FALSE(FileStream::openForReading(dir.path().string(), error));
    EXPECT_EQ(error, platformText("Is a directory", kWindowsAccessDenied));  // Windows opens no folder as a file
}

}  // namespace
