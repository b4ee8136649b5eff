#include "file/ByteStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file/SystemCalls.h"

namespace {
std::string platformError(int code) { return files::errorText(code); }
}  // namespace

std::unique_ptr<FileStream> FileStream::openForReading(const std::string& path, std::string& error) {
    const int fd = files::openFile(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = platformError(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // The C library happily "opens" a folder and then fails every read; say what it is.
        error = platformError(S_ISDIR(info.st_mode) ? EISDIR : errno);
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        error = platformError(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileStream>(new FileStream(file));
}

FileStream::~FileStream() { std::fclose(file_); }

bool FileStream::seek(std::uint64_t position) {
    if (position > static_cast<std::uint64_t>(INT64_MAX)) return false;
    return ::fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
}

std::uint64_t FileStream::position() const {
    const off_t at = ::ftello(file_);
    return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

std::size_t FileStream::read(std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    return std::fread(data, 1, size, file_);
}

bool MemoryStream::seek(std::uint64_t position) {
    position_ = position;
    return true;
}

std::size_t MemoryStream::read(std::uint8_t* data, std::size_t size) {
    // Also keeps the subtraction below from wrapping after a seek past the end.
    if (position_ >= bytes_.size()) return 0;
    const std::size_t available = bytes_.size() - static_cast<std::size_t>(position_);
    const std::size_t count = size < available ? size : available;
    std::memcpy(data, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

std::size_t MemoryStream::write(const std::uint8_t* data, std::size_t size) {
    // A menu file is well under a megabyte; refuse to grow past what a 32-bit offset can name.
    if (position_ + size > 0xFFFFFFFFull) return 0;
    const std::size_t end = static_cast<std::size_t>(position_) + size;
    if (position_ == bytes_.size()) {
        bytes_.insert(bytes_.end(), data, data + size);  // appending: nothing to zero first
    } else {
        // Writing 4 bytes at position 10 of a 6-byte buffer resizes it to 14, with bytes 6 to 9
        // zero.
        if (end > bytes_.size()) bytes_.resize(end, 0);
        if (size > 0) std::memcpy(bytes_.data() + position_, data, size);
    }
    position_ = end;
    return size;
}

void MemoryStream::expect(std::uint64_t bytes) {
    // Only capacity grows; the size and position stay as they are.
    if (bytes <= 0xFFFFFFFFull) bytes_.reserve(static_cast<std::size_t>(bytes));
}
