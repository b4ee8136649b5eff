#include <cstring>
#include <string>

#include "file/Crc16.h"
#include "file/MenuFile.h"
#include "file/RecordIO.h"

Outcome readFailure(std::string why) {
    std::string text = "File read failed. " + why;
    const std::size_t first = std::strlen("File read failed. ");
    if (text.size() > first && text[first] >= 'a' && text[first] <= 'z') text[first] = static_cast<char>(text[first] - 'a' + 'A');
    return {false, Outcome::Kind::Plain, std::move(text), std::move(why)};
}

namespace {

enum class HeaderForm { Current, Older };

template <typename Record>
bool crcMatches(const Record& record) {
    return Utility_getCRC16(recordBody(record), recordBodySize<Record>()) == record.crc;
}

std::string at(std::uint32_t offset) { return " at offset " + std::to_string(offset); }

// Goes to `offset` and reads one whole record there; false when the file ends first.
template <typename Record>
bool readRecordAt(std::uint32_t offset, Record& record, ByteStream& in) {
    return in.seek(offset) && Utility_fileReadRecord(&record, sizeof(Record), in);
}

// Steps after the header: configuration, products, pictures, groups, lanes.
Outcome readBody(ByteStream& in, HeaderForm form, ProductLibrary& library, ProductGroups_Tag& groups,
                         ImageList& images) {
    const LibraryHeader& header = library.header;
    // Whatever fails from here on, the image list holds only what this file gave it.
    images.clear();
    if (header.revision != kFileRevision) return Outcome::refused("File read failed. Unknown file revision!");

    if (header.configOffset == 0) return readFailure("the header names no configuration record (offset 0)");
    if (!readRecordAt(header.configOffset, library.config, in))
        return readFailure("the file ends inside the configuration record" + at(header.configOffset));
    if (!crcMatches(library.config)) return Outcome::refused("File read failed. Configuration CRC error!");

    for (int i = 0; i < kProductCount; ++i) {
        const std::uint32_t offset = header.productOffset[i];
        if (offset == 0) continue;  // not in this file: the product keeps what it held
        const std::string number = std::to_string(i + 1);
        if (!readRecordAt(offset, library.products[i], in))
            return readFailure("the file ends inside the record of product " + number + at(offset));
        if (!crcMatches(library.products[i]))
            return Outcome::refused("File read failed. Product# " + number + " CRC error!");
    }

    const int imageCount = library.config.imageCount;
    // The header has room for 40 image offsets; a larger count cannot be a menu file's.
    if (imageCount > kMaxImages) return Outcome::refused("File read failed. Image list is corrupted");
    Icon scratch;
    for (int j = 0; j < imageCount; ++j) {
        const std::uint32_t offset = header.imageOffset[j];
        if (offset == 0) return Outcome::refused("File read failed. Image list is corrupted");
        const std::string number = std::to_string(j + 1);
        if (!readRecordAt(offset, scratch, in))
            return readFailure("the file ends inside the record of image " + number + at(offset));
        if (!crcMatches(scratch)) return Outcome::refused("File read failed. Image# " + number + " CRC error!");
        images.push_back(Utility_iconPixelsToPicture(scratch));
    }
    // Every product can fall back to image 0, so a file without pictures still gets the blank one.
    if (imageCount == 0) images.push_back(Picture::blank());

    if (header.groupsOffset == 0) return readFailure("the header names no groups record (offset 0)");
    if (!readRecordAt(header.groupsOffset, groups, in))
        return readFailure("the file ends inside the groups record" + at(header.groupsOffset));
    if (!crcMatches(groups)) return Outcome::refused("File read failed. Groups CRC error!");
    if (groups.groupCount > 0) --groups.groupCount;  // the file counts the all-recipes group too

    if (form == HeaderForm::Older || header.laneProductOffset == 0) return Outcome::success();
    if (!readRecordAt(header.laneProductOffset, library.laneProduct, in))
        return readFailure("the file ends inside the lane-product record" + at(header.laneProductOffset));
    if (!crcMatches(library.laneProduct)) return Outcome::refused("File read failed. LaneProduct  CRC error!");
    return Outcome::success();
}

// Reads the header from the start of the file and checks its CRC. A current-form header whose CRC
// does not match is read again in the older form, and `form` then says so.
Outcome readHeader(ByteStream& in, HeaderForm& form, LibraryHeader& header) {
    auto* headerBytes = reinterpret_cast<std::uint8_t*>(&header);
    const auto headerSize = static_cast<std::uint16_t>(form == HeaderForm::Current ? sizeof(LibraryHeader) : kOlderHeaderSize);
    // The older form's header ends 4 bytes earlier; what the current-form attempt put into those
    // 4 bytes was not header, so it is taken back before the older form is tried.
    std::uint8_t tail[sizeof(LibraryHeader) - kOlderHeaderSize];
    std::memcpy(tail, headerBytes + kOlderHeaderSize, sizeof tail);

    if (!(in.seek(0) && Utility_fileReadRecord(headerBytes, headerSize, in)))
        return readFailure("the file is shorter than its " + std::to_string(headerSize) + "-byte header");
    if (Utility_getCRC16(headerBytes + 2, static_cast<std::uint16_t>(headerSize - 2)) == header.crc) return Outcome::success();
    if (form == HeaderForm::Older) return Outcome::refused("File read failed. Header CRC error!");
    std::memcpy(headerBytes + kOlderHeaderSize, tail, sizeof tail);
    form = HeaderForm::Older;
    return readHeader(in, form, header);
}

Outcome readRecords(ByteStream& in, HeaderForm form, ProductLibrary& library, ProductGroups_Tag& groups,
                            ImageList& images) {
    Outcome outcome = readHeader(in, form, library.header);
    if (!outcome.ok) {
        images.clear();
        return outcome;
    }
    return readBody(in, form, library, groups, images);
}

}  // namespace

Outcome readMenuStream1(ByteStream& in, ProductLibrary& library, ProductGroups_Tag& groups, ImageList& images) {
    return readRecords(in, HeaderForm::Older, library, groups, images);
}

Outcome readMenuStream(ByteStream& in, ProductLibrary& library, ProductGroups_Tag& groups, ImageList& images) {
    return readRecords(in, HeaderForm::Current, library, groups, images);
}

namespace {
template <typename Reader>
Outcome readFile(const std::string& fileName, ImageList& images, Reader read) {
    std::string error;
    std::unique_ptr<FileStream> file = FileStream::openForReading(fileName, error);
    if (!file) {
        images.clear();
        return Outcome::refused(error);
    }
    return read(*file);
}
}  // namespace

Outcome readMenuFile(const std::string& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                             ImageList& images) {
    return readFile(fileName, images, [&](ByteStream& in) { return readMenuStream(in, library, groups, images); });
}

Outcome readMenuFile1(const std::string& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                              ImageList& images) {
    return readFile(fileName, images, [&](ByteStream& in) { return readMenuStream1(in, library, groups, images); });
}
