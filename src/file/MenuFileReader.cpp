#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "file/Crc16.h"
#include "file/MenuFile.h"
#include "file/RecordIO.h"
#include "file/SystemCalls.h"

Outcome readFailure(std::string why) {
    std::string text = "File read failed. " + why;
    const std::size_t first = std::strlen("File read failed. ");
    if (text.size() > first && text[first] >= 'a' && text[first] <= 'z')
        text[first] = static_cast<char>(text[first] - 'a' + 'A');
    return {false, Outcome::Kind::Plain, std::move(text), std::move(why)};
}

Outcome menuFileTooLarge(std::uint64_t bytes, bool atLeast) {
    return readFailure("the file is too large to be a menu file (" + std::string(atLeast ? "more than " : "") +
                       std::to_string(bytes) + " bytes)");
}

namespace {

enum class HeaderForm { Current, Older };

// The whole file, in memory.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    bool holds(std::uint32_t offset, std::size_t length) const { return offset <= size && length <= size - offset; }
};

std::uint16_t storedCrc(const std::uint8_t* record) { return static_cast<std::uint16_t>(record[0] | record[1] << 8); }

template <typename Record>
bool crcMatches(const Record& record) {
    return Utility_getCRC16(recordBody(record), recordBodySize<Record>()) == record.crc;
}

std::string at(std::uint32_t offset) { return " at offset " + std::to_string(offset); }

// Copies the whole record at `offset`; false when the file ends first.
template <typename Record>
bool readRecordAt(std::uint32_t offset, Record& record, const Bytes& file) {
    if (!file.holds(offset, sizeof(Record))) return false;
    std::memcpy(&record, file.data + offset, sizeof(Record));
    return true;
}

// Steps after the header: configuration, products, pictures, groups, lanes.
Outcome readBody(const Bytes& file, HeaderForm form, ProductLibrary& library, ProductGroups_Tag& groups,
                 ImageList& images) {
    const LibraryHeader& header = library.header;
    // Whatever fails from here on, the image list holds only what this file gave it.
    images.clear();
    if (header.revision != kFileRevision) return Outcome::refused("File read failed. Unknown file revision!");

    if (header.configOffset == 0) return readFailure("the header names no configuration record (offset 0)");
    if (!readRecordAt(header.configOffset, library.config, file))
        return readFailure("the file ends inside the configuration record" + at(header.configOffset));
    if (!crcMatches(library.config)) return Outcome::refused("File read failed. Configuration CRC error!");

    for (int i = 0; i < kProductCount; ++i) {
        const std::uint32_t offset = header.productOffset[i];
        if (offset == 0) continue;  // not in this file: the product keeps what it held
        if (!readRecordAt(offset, library.products[i], file))
            return readFailure("the file ends inside the record of product " + std::to_string(i + 1) + at(offset));
        if (!crcMatches(library.products[i]))
            return Outcome::refused("File read failed. Product# " + std::to_string(i + 1) + " CRC error!");
    }

    const int imageCount = library.config.imageCount;
    // The header has room for 40 image offsets; a larger count cannot be a menu file's.
    if (imageCount > kMaxImages) return Outcome::refused("File read failed. Image list is corrupted");
    images.reserve(static_cast<std::size_t>(imageCount));
    for (int j = 0; j < imageCount; ++j) {
        const std::uint32_t offset = header.imageOffset[j];
        if (offset == 0) return Outcome::refused("File read failed. Image list is corrupted");
        if (!file.holds(offset, sizeof(Icon)))
            return readFailure("the file ends inside the record of image " + std::to_string(j + 1) + at(offset));
        // Checked and converted where it lies, without a copy of the record.
        const std::uint8_t* record = file.data + offset;
        if (Utility_getCRC16(record + 2, sizeof(Icon) - 2) != storedCrc(record))
            return Outcome::refused("File read failed. Image# " + std::to_string(j + 1) + " CRC error!");
        images.push_back(iconPixelsToPicture(record + offsetof(Icon, pixels)));
    }
    // Every product can fall back to image 0, so a file without pictures still gets the blank one.
    if (imageCount == 0) images.push_back(Picture::blank());

    if (header.groupsOffset == 0) return readFailure("the header names no groups record (offset 0)");
    if (!readRecordAt(header.groupsOffset, groups, file))
        return readFailure("the file ends inside the groups record" + at(header.groupsOffset));
    if (!crcMatches(groups)) return Outcome::refused("File read failed. Groups CRC error!");
    if (groups.groupCount > 0) --groups.groupCount;  // the file counts the all-recipes group too

    if (form == HeaderForm::Older || header.laneProductOffset == 0) return Outcome::success();
    if (!readRecordAt(header.laneProductOffset, library.laneProduct, file))
        return readFailure("the file ends inside the lane-product record" + at(header.laneProductOffset));
    if (!crcMatches(library.laneProduct)) return Outcome::refused("File read failed. LaneProduct  CRC error!");
    return Outcome::success();
}

// Reads the header from the start of the file and checks its CRC. A current-form header whose CRC
// does not match is read again in the older form, and `form` then says so.
Outcome readHeader(const Bytes& file, HeaderForm& form, LibraryHeader& header) {
    auto* headerBytes = reinterpret_cast<std::uint8_t*>(&header);
    const std::size_t headerSize = form == HeaderForm::Current ? sizeof(LibraryHeader) : kOlderHeaderSize;
    if (file.size < headerSize)
        return readFailure("the file is shorter than its " + std::to_string(headerSize) + "-byte header");
    // The older form's header ends 4 bytes earlier: what the header held there stays.
    std::memcpy(headerBytes, file.data, headerSize);
    if (Utility_getCRC16(headerBytes + 2, static_cast<std::uint16_t>(headerSize - 2)) == header.crc)
        return Outcome::success();
    if (form == HeaderForm::Older) return Outcome::refused("File read failed. Header CRC error!");
    form = HeaderForm::Older;
    return readHeader(file, form, header);
}

Outcome readRecords(const Bytes& file, HeaderForm form, ProductLibrary& library, ProductGroups_Tag& groups,
                    ImageList& images) {
    // What the current-form attempt puts into the 4 bytes the older form lacks was not header: they
    // are taken back before the older form is tried.
    std::uint8_t tail[sizeof(LibraryHeader) - kOlderHeaderSize];
    auto* headerBytes = reinterpret_cast<std::uint8_t*>(&library.header);
    std::memcpy(tail, headerBytes + kOlderHeaderSize, sizeof tail);
    const HeaderForm asked = form;
    Outcome outcome = readHeader(file, form, library.header);
    if (form != asked) std::memcpy(headerBytes + kOlderHeaderSize, tail, sizeof tail);
    if (!outcome.ok) {
        images.clear();
        return outcome;
    }
    return readBody(file, form, library, groups, images);
}

// Everything the stream holds from its start, read once.
std::vector<std::uint8_t> wholeStream(ByteStream& in) {
    std::vector<std::uint8_t> bytes;
    if (!in.seek(0)) return bytes;
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        const std::size_t got = in.read(bytes.data() + had, kChunk);
        bytes.resize(had + got);
        if (got < kChunk) return bytes;
    }
}

}  // namespace

Outcome readMenuBytes(const std::uint8_t* data, std::size_t size, ProductLibrary& library, ProductGroups_Tag& groups,
                      ImageList& images) {
    return readRecords(Bytes{data, size}, HeaderForm::Current, library, groups, images);
}

Outcome readMenuStream(ByteStream& in, ProductLibrary& library, ProductGroups_Tag& groups, ImageList& images) {
    const std::vector<std::uint8_t> bytes = wholeStream(in);
    return readMenuBytes(bytes.data(), bytes.size(), library, groups, images);
}

namespace {

std::string platformError(int code) { return files::errorText(code); }

// Reads the regular file at `path` whole, with one read where it can. A pipe, a device or a folder
// is refused without waiting on it, as is a file far larger than any menu file.
Outcome readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    // Non-blocking, so that opening a pipe with no one writing to it returns at once.
    const int fd = files::openFile(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Outcome::refused(platformError(errno));
    struct stat info {};
    Outcome outcome;
    if (::fstat(fd, &info) != 0) outcome = Outcome::refused(platformError(errno));
    else if (S_ISDIR(info.st_mode)) outcome = Outcome::refused(platformError(EISDIR));
    else if (!S_ISREG(info.st_mode))
        outcome = Outcome::refused("Can not open file. " + files::notAFile(path, files::kindOf(info.st_mode)));
    else if (static_cast<std::uint64_t>(info.st_size) > kLargestMenuFile)
        outcome = menuFileTooLarge(static_cast<std::uint64_t>(info.st_size));
    if (outcome.ok) {
        // Read to the end, whatever the size said: the file may have grown or shrunk meanwhile.
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t have = 0;
        for (;;) {
            if (have == bytes.size()) {
                if (bytes.size() > static_cast<std::size_t>(kLargestMenuFile)) break;
                bytes.resize(bytes.size() * 2);
            }
            const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                outcome = Outcome::refused(platformError(errno));
                break;
            }
            if (got == 0) break;
            have += static_cast<std::size_t>(got);
        }
        bytes.resize(have);
    }
    ::close(fd);
    return outcome;
}

template <typename Reader>
Outcome readFile(const std::string& fileName, ImageList& images, Reader read) {
    std::vector<std::uint8_t> bytes;
    const Outcome opened = readWholeFile(fileName, bytes);
    if (!opened.ok) {
        images.clear();
        return opened;
    }
    return read(Bytes{bytes.data(), bytes.size()});
}
}  // namespace

Outcome readMenuFile(const std::string& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                     ImageList& images) {
    return readFile(fileName, images,
                    [&](const Bytes& file) { return readRecords(file, HeaderForm::Current, library, groups, images); });
}
