// Shared fixtures of the core tests: menus in memory, written menu files, temporary folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"
#include "file/ByteStream.h"

using Bytes = std::vector<std::uint8_t>;

// Readable failures: "(a, r, g, b)" instead of raw bytes.
inline void PrintTo(const Colour& c, std::ostream* os) {
    *os << "(" << int(c.alpha) << ", " << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

// A menu of its own, apart from the process's working menu: the default records and an image
// list of `imageCount` pictures (the blank one first, then distinct patterns).
struct TestMenu {
    explicit TestMenu(int imageCount = 14);
    std::unique_ptr<ProductLibrary> library;
    std::unique_ptr<ProductGroups_Tag> groups;
    ImageList images;
};

// A picture that no other index gives: for telling pictures apart after a round trip.
Picture patternPicture(int seed);
ImageList testImages(int count);

// The bytes the writer makes of a menu.
Bytes writeToBytes(TestMenu& menu);

// Writes `bytes` with a correct CRC over the record body at `offset` of `size` bytes.
void refreshCrc(Bytes& file, std::size_t offset, std::size_t size);
std::uint32_t readU32(const Bytes& file, std::size_t offset);
void writeU32(Bytes& file, std::size_t offset, std::uint32_t value);

Bytes readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const Bytes& bytes);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// Passes everything through to the wrapped stream until `budget` bytes were written, then fails
// every write: a disk that fills up part-way through a save.
class FailAfterStream final : public ByteStream {
public:
    FailAfterStream(std::unique_ptr<ByteStream> inner, std::size_t budget) : inner_(std::move(inner)), budget_(budget) {}
    bool seek(std::uint64_t position) override { return inner_->seek(position); }
    std::uint64_t position() const override { return inner_->position(); }
    std::size_t read(std::uint8_t* data, std::size_t size) override { return inner_->read(data, size); }
    std::size_t write(const std::uint8_t* data, std::size_t size) override;
    bool flush() override { return inner_->flush(); }

private:
    std::unique_ptr<ByteStream> inner_;
    std::size_t budget_;
};
