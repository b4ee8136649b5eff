#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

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

}  // namespace

bool writeMenuStream(ByteStream& out, ProductLibrary& library, ProductGroups_Tag& groups, const ImageList& images) {
    LibraryHeader& header = library.header;
    std::memset(&header, 0, sizeof header);
    header.revision = kFileRevision;
    out.expect(sizeof(LibraryHeader) + sizeof(LibraryConfig) + kProductCount * sizeof(Product) +
               images.size() * sizeof(Icon) + sizeof(LaneProduct) + sizeof(ProductGroups_Tag));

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

namespace {

std::string platformError(int code) { return std::strerror(code); }

// What a save is about to replace.
struct Target {
    std::string path;  // where the new file goes: links followed
    bool exists = false;
    struct stat info {};
};

// The place a link names, read from the link itself: a relative link is taken from the folder
// the link is in. False, with errno set, when `link` cannot be read as a link.
bool linkDestination(const std::string& link, std::string& destination) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) >= text.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    const std::filesystem::path named(text);
    destination = named.is_absolute() ? text : (std::filesystem::path(link).parent_path() / named).string();
    return true;
}

// As many links in a row as the system itself follows.
constexpr int kMostLinks = 40;

// Links are followed, so that saving through a link replaces the file it names and keeps the
// link, and a link to a file not made yet gets that file made where it points. Only lstat(),
// stat(), readlink() and realpath() look at the target: nothing here opens it, so a pipe or a
// device cannot make the save wait. False, with the platform's text, when the path is unusable.
bool findTarget(const std::string& fileName, Target& target, std::string& error) {
    target.path = fileName;
    struct stat entry {};
    if (::lstat(fileName.c_str(), &entry) != 0) {
        if (errno == ENOENT) return true;  // a new file; a missing folder shows when creating it
        error = platformError(errno);
        return false;
    }
    if (!S_ISLNK(entry.st_mode)) {
        target.exists = true;
        target.info = entry;
        return true;
    }
    if (::stat(fileName.c_str(), &target.info) != 0) {
        if (errno != ENOENT) {
            error = platformError(errno);
            return false;
        }
        // A link to a file that does not exist yet, perhaps through further links: followed link
        // by link to the name that is missing, as the system itself would follow them.
        std::string path = fileName;
        for (int hop = 0;; ++hop) {
            if (hop == kMostLinks) {
                error = platformError(ELOOP);
                return false;
            }
            if (::lstat(path.c_str(), &entry) != 0) {
                if (errno == ENOENT) break;
                error = platformError(errno);
                return false;
            }
            // Made meanwhile by someone else: the save replaces it as it would any new file's rival.
            if (!S_ISLNK(entry.st_mode)) break;
            if (!linkDestination(path, path)) {
                error = platformError(errno);
                return false;
            }
        }
        target.path = path;
        return true;
    }
    target.exists = true;
    if (!S_ISREG(target.info.st_mode)) return true;  // refused by the caller; no path needed
    char* resolved = ::realpath(fileName.c_str(), nullptr);
    if (resolved == nullptr) {
        error = platformError(errno);
        return false;
    }
    target.path = resolved;
    std::free(resolved);
    return true;
}

// For the time of a save: a file-size limit must show as EFBIG, not end the program by SIGXFSZ;
// an interrupt or termination waits until the file is whole (or the save has failed cleanly),
// which also keeps the moment between giving the new file a name and renaming it over the target
// free of every signal that can be held.
class HeldSignals {
public:
    HeldSignals() {
        sigemptyset(&held_);
        for (int signal : {SIGXFSZ, SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&held_, signal);
        pthread_sigmask(SIG_BLOCK, &held_, &previous_);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        fileSizeWasPending_ = sigismember(&pending, SIGXFSZ) == 1;
    }
    ~HeldSignals() {
        // A SIGXFSZ that this save raised has been answered by its EFBIG: taken away here so that
        // it does not end the program once unblocked. Every other held signal arrives now.
        if (!fileSizeWasPending_) {
            sigset_t fileSize;
            sigemptyset(&fileSize);
            sigaddset(&fileSize, SIGXFSZ);
            const timespec now{};
            while (sigtimedwait(&fileSize, nullptr, &now) == SIGXFSZ) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t held_;
    sigset_t previous_;
    bool fileSizeWasPending_ = false;
};

// ---- temporary names -----------------------------------------------------------------------------
//
// ".NAME.vatcraft-XXXXXX" beside the target. The mark tells a save's temporary file from anyone
// else's (rsync, for one, uses ".NAME.XXXXXX"). NAME is cut (never inside a UTF-8 character) so
// that the whole stays within what the folder's file system takes: a target with the longest
// legal name still gets a temporary name.

constexpr const char kTemporaryMark[] = ".vatcraft-";
constexpr std::size_t kRandomLetters = 6;
constexpr const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string temporaryPrefix(const std::string& name, long nameMax) {
    const std::size_t fixed = 1 + (sizeof kTemporaryMark - 1) + kRandomLetters;
    const std::size_t room = nameMax > static_cast<long>(fixed) ? static_cast<std::size_t>(nameMax) - fixed : 0;
    std::size_t keep = name.size() < room ? name.size() : room;
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return "." + name.substr(0, keep) + kTemporaryMark;
}

std::string temporaryName(const std::string& prefix) {
    unsigned char random[kRandomLetters];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        static unsigned counter = 0;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) ^
                                 (static_cast<unsigned long long>(::getpid()) << 20) ^ ++counter;
        for (unsigned char& r : random) r = static_cast<unsigned char>(mix >>= 5);
    }
    std::string result = prefix;
    for (unsigned char r : random) result += kLetters[r % (sizeof kLetters - 1)];
    return result;
}

bool isTemporaryName(const char* entry, const std::string& prefix) {
    const std::size_t length = std::strlen(entry);
    if (length != prefix.size() + kRandomLetters || std::strncmp(entry, prefix.c_str(), prefix.size()) != 0)
        return false;
    return std::strspn(entry + prefix.size(), kLetters) == kRandomLetters;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Every save holds an exclusive lock on its temporary file from before the file has a name in the
// folder until the name is gone again, and the system lets the lock go when the save ends, however
// it ends. So a temporary file of this target's name that can be locked belongs to no running save:
// it was left by a save that was killed (between naming its file and renaming it over the target,
// or while writing it where the file system has no unnamed files), and nobody will ever remove it
// but us. Only regular files are opened; one that no longer carries its name once locked is left
// alone. Where the file system has no locks nothing is removed.
void removeLeftovers(int folder, const std::string& prefix) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;  // a folder that may be written but not read
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        struct stat named {
        }, opened{};
        if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) continue;
        const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::fstat(fd, &opened) == 0 && sameFile(named, opened) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, opened))
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}

// Takes the lock that tells every other save that this file is in use. A file system without
// locks is saved to all the same: there no save removes leftovers, so none needs protecting.
bool lockInUse(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        return errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS;
    }
    return true;
}

constexpr int kNameAttempts = 100;

// One attempt at a save into the target's folder, through an unnamed temporary file (O_TMPFILE)
// that gets its name only when it is complete, or through a named one.
class AtomicSave {
public:
    AtomicSave(const Target& target, int folder, bool canSyncFolder, const std::string& prefix,
               const WriteOptions& options)
        : target_(target),
          folder_(folder),
          canSyncFolder_(canSyncFolder),
          prefix_(prefix),
          options_(options),
          name_(std::filesystem::path(target.path).filename().string()) {}
    ~AtomicSave() {
        if (fd_ >= 0) ::close(fd_);
        // Removed while still locked, so that no other save takes it for a leftover of its own.
        if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
        if (lockFd_ >= 0) ::close(lockFd_);
    }
    AtomicSave(const AtomicSave&) = delete;
    AtomicSave& operator=(const AtomicSave&) = delete;

    // True when this file system cannot do what the attempt needs: the caller tries again with
    // a named temporary file.
    bool needsNamedFile() const { return needsNamedFile_; }

    Outcome run(bool unnamed, ProductLibrary& library, ProductGroups_Tag& groups, const ImageList& images) {
        if (!create(unnamed)) return Outcome::refused(platformError(error_));
        if (!keepOwnerAndMode()) return Outcome::refused(platformError(error_));

        std::string error;
        std::unique_ptr<FileStream> file = FileStream::adoptForWriting(fd_, error);
        fd_ = -1;  // the stream owns it now, or has closed it
        if (!file) return Outcome::refused(error);
        FileStream* fileStream = file.get();
        std::unique_ptr<ByteStream> stream = std::move(file);
        if (options_.wrapStream) stream = options_.wrapStream(std::move(stream));

        // The whole file is put together in memory and goes to the disk in one write. The room for
        // it is kept from one save to the next.
        static thread_local std::vector<std::uint8_t> room;
        room.clear();
        MemoryStream whole(std::move(room));
        writeMenuStream(whole, library, groups, images);
        room = whole.release();
        bool ok = stream->write(room.data(), room.size()) == room.size();
        std::string why = ok ? "" : "a record could not be written";
        if (ok && !stream->flush()) ok = false, why = "the file could not be flushed to the disk";
        if (!fileStream->close() && ok) ok = false, why = "the file could not be closed";
        const int failure = fileStream->lastError();
        stream.reset();
        if (!ok) {
            // A file-size limit is not a full disk: the operator has to hear about it.
            if (failure == EFBIG) return Outcome::refused(platformError(failure));
            if (failure != 0) why += ": " + platformError(failure);
            return Outcome::silent(why);
        }
        if (!(unnamed ? linkInPlace() : renameInPlace())) {
            if (needsNamedFile_) return Outcome::silent("the unnamed temporary file could not be linked");
            return Outcome::refused(platformError(error_));
        }
        // Make the new name itself durable. EINVAL: this file system has no such thing. The new
        // file is in place by now; only its surviving a power cut is in doubt.
        if (canSyncFolder_) {
            const int flushed = options_.flushFolder ? options_.flushFolder(folder_) : ::fsync(folder_);
            if (flushed != 0 && errno != EINVAL) {
                Outcome outcome = Outcome::refused(
                    "\"" + name_ +
                    "\" was saved, but may not survive a power cut: its folder could not be flushed to the disk (" +
                    platformError(errno) + ").");
                outcome.inPlace = true;
                return outcome;
            }
        }
        return Outcome::success();
    }

private:
    bool fail() {
        error_ = errno;
        return false;
    }

    // Mode 0666 in both cases: the kernel takes off the umask (or applies the folder's default
    // ACL) exactly as for any new file, without the process umask being touched. The lock is
    // taken before the file can be seen by name (an unnamed file), or checked to have come before
    // any other save could take the new name for a leftover (a named file: tried again if so).
    bool create(bool unnamed) {
        if (unnamed) {
            fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd_ < 0) {
                // Refused by a file system or a kernel without unnamed files.
                if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) needsNamedFile_ = true;
                return fail();
            }
            return lockInUse(fd_) || fail();
        }
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string name = temporaryName(prefix_);
            fd_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0) {
                if (errno != EEXIST) return fail();
                continue;
            }
            if (!lockInUse(fd_)) return fail();
            struct stat named {
            }, opened{};
            if (::fstat(fd_, &opened) == 0 && ::fstatat(folder_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                sameFile(named, opened)) {
                temporary_ = name;
                return true;
            }
            // Another save removed it in the moment before the lock: a fresh name.
            ::close(fd_);
            fd_ = -1;
        }
        errno = EEXIST;
        return fail();
    }

    // The new file takes the place of the old one with its owner and permissions. Root saving a
    // user's menu must not take it away from its owner; others can at most keep its group. Also
    // keeps a second descriptor: it holds the lock after the stream has closed its own, and gives
    // an unnamed file its name.
    bool keepOwnerAndMode() {
        lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (lockFd_ < 0) return fail();
        if (!target_.exists) return true;
        const bool root = ::geteuid() == 0;
        if (target_.info.st_uid != ::geteuid() || target_.info.st_gid != ::getegid()) {
            const uid_t owner = root ? target_.info.st_uid : static_cast<uid_t>(-1);
            if (::fchown(fd_, owner, target_.info.st_gid) != 0 && root) return fail();
        }
        // After fchown, which clears the set-id bits.
        if (::fchmod(fd_, target_.info.st_mode & 07777) != 0) return fail();
        return true;
    }

    // Gives the complete unnamed file a name. A new target gets it directly; an existing one is
    // replaced by a rename from a temporary name given right before it, so that only a kill
    // between the two calls can leave that name behind, for the next save to remove.
    bool linkInPlace() {
        if (!target_.exists) {
            if (link(name_)) return true;
            if (error_ != EEXIST || needsNamedFile_) return false;  // EEXIST: someone made it meanwhile
        }
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string name = temporaryName(prefix_);
            if (link(name)) {
                temporary_ = name;
                return renameInPlace();
            }
            if (error_ != EEXIST || needsNamedFile_) return false;
        }
        return false;
    }

    bool link(const std::string& name) {
        const std::string self = "/proc/self/fd/" + std::to_string(lockFd_);
        if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return fail();
        // No /proc: linking the descriptor itself needs a privilege that root has.
        if (::linkat(lockFd_, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno == ENOENT || errno == EPERM) needsNamedFile_ = true;
        return fail();
    }

    bool renameInPlace() {
        if (options_.beforeReplacing) options_.beforeReplacing();
        if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) return fail();
        temporary_.clear();
        return true;
    }

    const Target& target_;
    int folder_;
    bool canSyncFolder_;
    const std::string& prefix_;
    const WriteOptions& options_;
    std::string name_;
    int fd_ = -1;
    int lockFd_ = -1;
    std::string temporary_;  // a name of ours in the folder, removed unless it became the target
    int error_ = 0;
    bool needsNamedFile_ = false;
};

}  // namespace

Outcome writeMenuFile(const std::string& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                      const ImageList& images, const WriteOptions& options) {
    std::string warning;
    if (isAnyGroupNameEmpty(groups, options.currentInputLanguage, &warning))
        return Outcome::refused(warning, Outcome::Kind::SaveWarning);
    if (images.size() > static_cast<std::size_t>(kMaxImages)) {
        const std::string text = "Can not save file. The image list holds more than 40 pictures!";
        return Outcome::refused(text, Outcome::Kind::SaveWarning);
    }

    Target target;
    std::string error;
    if (!findTarget(fileName, target, error)) return Outcome::refused(error);
    if (target.exists) {
        if (S_ISDIR(target.info.st_mode)) return Outcome::refused(platformError(EISDIR));
        // A save may only replace a file: renaming over a pipe, a device or a socket would take that
        // node away, and its reader would never see the menu.
        if (!S_ISREG(target.info.st_mode))
            return Outcome::refused("Can not save file. " + notAFile(fileName, target.info.st_mode));
        // Whether the file may be replaced, and the platform's reason when not (read-only,
        // immutable), asked without opening it.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            return Outcome::refused(platformError(errno));
    }

    const std::filesystem::path path(target.path);
    const std::string folderPath = path.has_parent_path() ? path.parent_path().string() : ".";
    // Read access lets the folder be flushed at the end; a folder that may be written but not
    // read is still saved into, without that flush.
    bool canSyncFolder = true;
    int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 && errno == EACCES) {
        canSyncFolder = false;
        folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (folder < 0) return Outcome::refused(platformError(errno));
    long nameMax = ::fpathconf(folder, _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    const std::string prefix = temporaryPrefix(path.filename().string(), nameMax);

    Outcome outcome;
    {
        HeldSignals held;
        removeLeftovers(folder, prefix);
        AtomicSave unnamed(target, folder, canSyncFolder, prefix, options);
        if (options.unnamedTemporary) outcome = unnamed.run(true, library, groups, images);
        if (!options.unnamedTemporary || unnamed.needsNamedFile()) {
            AtomicSave named(target, folder, canSyncFolder, prefix, options);
            outcome = named.run(false, library, groups, images);
        }
    }
    ::close(folder);
    return outcome;
}
