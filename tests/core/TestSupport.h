// What the core tests share beyond menu files: temporary folders, a stream that fails part-way,
// readable colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MenuFiles.h"
#include "Platform.h"
#include "convert/Pixels.h"
#include "file/ByteStream.h"

// Readable failures: "(a, r, g, b)" instead of raw bytes.
inline void PrintTo(const Colour& c, std::ostream* os) {
    *os << "(" << int(c.alpha) << ", " << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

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

// Passes everything through to the stream it wraps until `budget` bytes were written, then fails
// every write: a disk that fills up part-way.
class FailAfterStream final : public ByteStream {
public:
    FailAfterStream(std::unique_ptr<ByteStream> inner, std::size_t budget)
        : inner_(std::move(inner)), budget_(budget) {}
    bool seek(std::uint64_t position) override { return inner_->seek(position); }
    std::uint64_t position() const override { return inner_->position(); }
    std::size_t read(std::uint8_t* data, std::size_t size) override { return inner_->read(data, size); }
    std::size_t write(const std::uint8_t* data, std::size_t size) override;

private:
    std::unique_ptr<ByteStream> inner_;
    std::size_t budget_;
};
