#include "file/ByteStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file/PlatformFiles.h"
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

std::unique_ptr<FileStream> FileStream::adoptForWriting(int fd, std::string& error) {
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = platformError(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileStream>(new FileStream(file));
}

FileStream::~FileStream() { close(); }

bool FileStream::seek(std::uint64_t position) {
    if (file_ == nullptr || position > static_cast<std::uint64_t>(INT64_MAX)) return false;
    return ::fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0 || failed(errno);
}

std::uint64_t FileStream::position() const {
    if (file_ == nullptr) return 0;
    const off_t at = ::ftello(file_);
    return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

std::size_t FileStream::read(std::uint8_t* data, std::size_t size) {
    if (file_ == nullptr || size == 0) return 0;
    return std::fread(data, 1, size, file_);
}

std::size_t FileStream::write(const std::uint8_t* data, std::size_t size) {
    if (file_ == nullptr || size == 0) return 0;
    const std::size_t written = std::fwrite(data, 1, size, file_);
    if (written < size) failed(errno);
    return written;
}

bool FileStream::flush() {
    if (file_ == nullptr) return false;
    if (std::fflush(file_) != 0) return failed(errno);
    return files::flushFile(::fileno(file_)) == 0 || failed(errno);
}

bool FileStream::close() {
    if (file_ == nullptr) return true;
    const bool ok = std::fclose(file_) == 0 || failed(errno);
    file_ = nullptr;
    return ok;
}

std::uint64_t FileStream::size() const {
    if (file_ == nullptr) return 0;
    struct stat info {};
    if (::fstat(::fileno(file_), &info) != 0) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

std::string notAFile(const std::string& path, unsigned mode) {
    std::string name = files::lastPathPart(path);
    if (name.empty()) name = path;
    const char* what = S_ISFIFO(mode)                   ? "is a pipe, not a file."
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "is a device, not a file."
                       : S_ISSOCK(mode)                 ? "is a socket, not a file."
                                                        : "is not a file.";
    return "\"" + name + "\" " + what;
}

bool MemoryStream::seek(std::uint64_t position) {
    position_ = position;
    return true;
}

std::size_t MemoryStream::read(std::uint8_t* data, std::size_t size) {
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
        if (end > bytes_.size()) bytes_.resize(end, 0);
        if (size > 0) std::memcpy(bytes_.data() + position_, data, size);
    }
    position_ = end;
    return size;
}

void MemoryStream::expect(std::uint64_t bytes) {
    if (bytes <= 0xFFFFFFFFull) bytes_.reserve(static_cast<std::size_t>(bytes));
}
