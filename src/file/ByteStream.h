// The byte streams that menu records travel through: a file on disk, or memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// A positioned binary stream. read() and write() move as many bytes as they can and return how
// many moved; fewer than asked means an error or, when reading, the end of the data.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual bool seek(std::uint64_t position) = 0;
    virtual std::uint64_t position() const = 0;
    virtual std::size_t read(std::uint8_t* data, std::size_t size) = 0;
    virtual std::size_t write(const std::uint8_t* data, std::size_t size) = 0;
    // Says how many bytes the stream is about to hold, so that it can make room once.
    virtual void expect(std::uint64_t /*bytes*/) {}
};

// A file opened for reading through the C library's buffered streams.
class FileStream final : public ByteStream {
public:
    // Opens an existing file for reading. On failure returns null and sets `error` to the
    // platform's own text for the error.
    static std::unique_ptr<FileStream> openForReading(const std::string& path, std::string& error);

    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool seek(std::uint64_t position) override;
    std::uint64_t position() const override;
    std::size_t read(std::uint8_t* data, std::size_t size) override;
    // Opened for reading only: nothing is written.
    std::size_t write(const std::uint8_t*, std::size_t) override { return 0; }

private:
    explicit FileStream(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};

// A stream over bytes in memory. Writing past the end grows the buffer; a gap left by seeking
// past the end reads as zero bytes, as it would in a file.
class MemoryStream final : public ByteStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    MemoryStream(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size) {}

    bool seek(std::uint64_t position) override;
    std::uint64_t position() const override { return position_; }
    std::size_t read(std::uint8_t* data, std::size_t size) override;
    std::size_t write(const std::uint8_t* data, std::size_t size) override;
    void expect(std::uint64_t bytes) override;

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Hands the bytes over (their room too), leaving the stream empty.
    std::vector<std::uint8_t> release() {
        position_ = 0;
        return std::move(bytes_);
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};
