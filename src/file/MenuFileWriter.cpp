#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "file/Crc16.h"
#include "file/MenuFile.h"
#include "file/RecordIO.h"

namespace {

template <typename Record>
void stampCrc(Record& record) {
    record.crc = Utility_getCRC16(recordBody(record), recordBodySize<Record>());
}

template <typename Record>
bool writeRecord(Record& record, ByteStream& out) {
    stampCrc(record);
    return Utility_fileWriteRecord(&record, sizeof(Record), out);
}

std::uint32_t here(const ByteStream& out) { return static_cast<std::uint32_t>(out.position()); }

bool writeImages(ByteStream& out, LibraryHeader& header, const ImageList& images) {
    Icon scratch;
    std::memset(&scratch, 0, sizeof scratch);
    scratch.signature = kIconSignature;
    scratch.imageKind = kIconImageKind;
    scratch.width = kIconSide;
    scratch.height = kIconSide;
    scratch.rowBytes = kIconSide * 2;
    scratch.bitsPerPixel = 16;
    for (std::size_t j = 0; j < images.size(); ++j) {
        header.imageOffset[j] = here(out);
        Utility_pictureToIconPixels(images[j], scratch);
        if (!writeRecord(scratch, out)) return false;
    }
    return true;
}

std::string platformError(int code) { return std::strerror(code); }

// Where the new file goes: through a symbolic link to the file it names, so that saving over a
// link keeps the link.
std::filesystem::path resolveTarget(const std::string& fileName) {
    std::error_code ec;
    std::filesystem::path target(fileName);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) {
        const auto resolved = std::filesystem::weakly_canonical(target, ec);
        if (!ec) return resolved;
    }
    return target;
}

// Permission bits for the new file: those of the file it replaces, else what a newly created
// file would get under the current umask.
mode_t permissionsFor(const struct stat* existing) {
    if (existing) return existing->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool writeMenuStream(ByteStream& out, ProductLibrary& library, ProductGroups_Tag& groups, const ImageList& images) {
    LibraryHeader& header = library.header;
    std::memset(&header, 0, sizeof header);
    header.revision = kFileRevision;

    bool ok = out.seek(sizeof(LibraryHeader));
    if (ok) {
        header.configOffset = here(out);
        library.config.imageCount = static_cast<std::uint8_t>(images.size());
        ok = writeRecord(library.config, out);
    }
    for (int i = 0; ok && i < kProductCount; ++i) {
        header.productOffset[i] = here(out);
        ok = writeRecord(library.products[i], out);
    }
    if (ok) ok = writeImages(out, header, images);
    if (ok) {
        header.laneProductOffset = here(out);
        ok = writeRecord(library.laneProduct, out);
    }
    if (ok) {
        header.groupsOffset = here(out);
        ++groups.groupCount;  // the file counts the all-recipes group too
        KP8Menus_setAllRecipesName(groups);
        ok = writeRecord(groups, out);
        --groups.groupCount;
    }
    if (ok) ok = out.seek(0) && writeRecord(header, out);
    return ok;
}

MenuFileOutcome writeMenuFile(const std::string& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                              const ImageList& images, const WriteOptions& options) {
    std::string warning;
    if (isAnyGroupNameEmpty(groups, options.currentInputLanguage, &warning))
        return {false, warning, true, warning};
    if (images.size() > static_cast<std::size_t>(kMaxImages)) {
        const std::string text = "Can not save file. The image list holds more than 40 pictures!";
        return {false, text, true, text};
    }

    const std::filesystem::path target = resolveTarget(fileName);

    // Opening the target for writing, without truncating it, tells whether it may be replaced and
    // gives the platform's own reason when not (read-only file, a folder, no such folder...).
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0) return MenuFileOutcome::shown(platformError(errno));
        ::close(probe);
    }

    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return MenuFileOutcome::shown(platformError(errno));
    ::fchmod(fd, permissionsFor(exists ? &existing : nullptr));
    if (exists && ::geteuid() == 0) {
        // Saving as root must not take a user's menu file away from its owner.
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) { /* keep root's ownership */ }
    }

    std::string error;
    std::unique_ptr<FileStream> file = FileStream::adoptForWriting(fd, error);
    if (!file) {
        ::unlink(temporary.c_str());
        return MenuFileOutcome::shown(error);
    }
    FileStream* fileStream = file.get();
    std::unique_ptr<ByteStream> stream = std::move(file);
    if (options.wrapStream) stream = options.wrapStream(std::move(stream));

    errno = 0;
    bool ok = writeMenuStream(*stream, library, groups, images);
    std::string why = ok ? "" : "a record could not be written";
    if (ok && !stream->flush()) ok = false, why = "the file could not be flushed to the disk";
    int failure = errno;
    if (!fileStream->close() && ok) ok = false, why = "the file could not be closed", failure = errno;
    stream.reset();

    if (!ok) {
        ::unlink(temporary.c_str());
        if (failure != 0) why += ": " + platformError(failure);
        return MenuFileOutcome::silent(why);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return MenuFileOutcome::shown(platformError(code));
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return MenuFileOutcome::success();
}
