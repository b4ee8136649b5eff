#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "file/Crc16.h"
#include "file/MenuFile.h"
#include "file/PlatformFiles.h"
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

bool writeImages(ByteStream& out, const LibraryHeader& layout, const ImageList& images) {
    Icon scratch;
    std::memset(&scratch, 0, sizeof scratch);
    scratch.signature = kIconSignature;
    scratch.imageKind = kIconImageKind;
    scratch.width = kIconSide;
    scratch.height = kIconSide;
    scratch.rowBytes = kIconSide * 2;
    scratch.bitsPerPixel = 16;
    for (std::size_t j = 0; j < images.size(); ++j) {
        Utility_pictureToIconPixels(images[j], scratch);
        if (!out.seek(layout.imageOffset[j]) || !writeRecord(scratch, out)) return false;
    }
    return true;
}

}  // namespace

LibraryHeader writtenHeader(std::size_t pictures) {
    LibraryHeader header;
    std::memset(&header, 0, sizeof header);
    header.revision = kFileRevision;
    std::uint32_t at = sizeof(LibraryHeader);
    header.configOffset = at;
    at += sizeof(LibraryConfig);
    for (int i = 0; i < kProductCount; ++i, at += sizeof(Product)) header.productOffset[i] = at;
    // The header has room for kMaxImages pictures' offsets; the records after them come after all.
    for (std::size_t j = 0; j < pictures; ++j, at += sizeof(Icon))
        if (j < static_cast<std::size_t>(kMaxImages)) header.imageOffset[j] = at;
    header.laneProductOffset = at;
    header.groupsOffset = at + sizeof(LaneProduct);
    return header;
}

bool writeMenuStream(ByteStream& out, ProductLibrary& library, ProductGroups_Tag& groups, const ImageList& images) {
    if (images.size() > static_cast<std::size_t>(kMaxImages)) return false;  // no room in the header
    // Every record goes where the header says; the header itself comes last, at position 0.
    LibraryHeader& header = library.header;
    header = writtenHeader(images.size());
    out.expect(header.groupsOffset + sizeof(ProductGroups_Tag));

    bool ok = out.seek(header.configOffset);
    if (ok) {
        library.config.imageCount = static_cast<std::uint8_t>(images.size());
        ok = writeRecord(library.config, out);
    }
    for (int i = 0; ok && i < kProductCount; ++i)
        ok = out.seek(header.productOffset[i]) && writeRecord(library.products[i], out);
    if (ok) ok = writeImages(out, header, images);
    if (ok) ok = out.seek(header.laneProductOffset) && writeRecord(library.laneProduct, out);
    if (ok) {
        ++groups.groupCount;  // the file counts the all-recipes group too
        KP8Menus_setAllRecipesName(groups);
        ok = out.seek(header.groupsOffset) && writeRecord(groups, out);
        --groups.groupCount;
    }
    if (ok) ok = out.seek(0) && writeRecord(header, out);
    return ok;
}

namespace {

using files::Error;
using files::Handle;
using files::NodeInfo;
using files::NodeKind;
using files::PlatformFiles;

// What a save is about to replace.
struct Target {
    std::string path;  // where the new file goes: links followed
    bool exists = false;
    NodeInfo info;
    files::CarriedMetadata carried;  // what the new file takes over from it
};

// Paths are taken apart as strings, not through std::filesystem: on Windows its narrow strings
// are not UTF-8, and a name such as "MENÜ.cbr" would change on the way.

bool isAbsolute(const std::string& path) {
#ifdef _WIN32
    // "C:\...", and "\\server\share" or "\..." (rooted on the current drive).
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
#endif
    return !path.empty() && std::strchr(files::kFolderSeparators, path[0]) != nullptr;
}

// The folder that holds `path`: "." when the path names none.
std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of(files::kFolderSeparators);
    if (separator == std::string::npos) return ".";
    std::string folder = path.substr(0, separator == 0 ? 1 : separator);
#ifdef _WIN32
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';  // "C:" alone is the drive's current folder
#endif
    return folder;
}

// The place a link names, read from the link itself: a relative link is taken from the folder
// the link is in.
Error linkDestination(PlatformFiles& fs, const std::string& link, std::string& destination) {
    std::string text;
    if (const Error error = fs.readLink(link, text); error != 0) return error;
    const std::size_t separator = link.find_last_of(files::kFolderSeparators);
    destination = isAbsolute(text) || separator == std::string::npos ? text : link.substr(0, separator + 1) + text;
    return 0;
}

// As many links in a row as the system itself follows.
constexpr int kMostLinks = 40;

// Links are followed, so that saving through a link replaces the file it names and keeps the
// link, and a link to a file not made yet gets that file made where it points. Nothing here opens
// the target, so a pipe or a device cannot make the save wait.
Error findTarget(PlatformFiles& fs, const std::string& fileName, Target& target) {
    target.path = fileName;
    NodeInfo entry;
    if (const Error error = fs.inspect(fileName, false, entry); error != 0)
        return error == ENOENT ? 0 : error;  // a new file; a missing folder shows when creating it
    if (entry.kind != NodeKind::Link) {
        target.exists = true;
        target.info = entry;
        return 0;
    }
    if (const Error error = fs.inspect(fileName, true, target.info); error != 0) {
        if (error != ENOENT) return error;
        // A link to a file that does not exist yet, perhaps through further links: followed link
        // by link to the name that is missing, as the system itself would follow them.
        std::string path = fileName;
        for (int hop = 0;; ++hop) {
            if (hop == kMostLinks) return ELOOP;
            if (const Error missing = fs.inspect(path, false, entry); missing != 0) {
                if (missing == ENOENT) break;
                return missing;
            }
            // Made meanwhile by someone else: the save replaces it as it would any new file's rival.
            if (entry.kind != NodeKind::Link) break;
            if (const Error unreadable = linkDestination(fs, path, path); unreadable != 0) return unreadable;
        }
        target.path = path;
        return 0;
    }
    target.exists = true;
    if (target.info.kind != NodeKind::File) return 0;  // refused by the caller; no path needed
    return fs.resolve(fileName, target.path);
}

// ---- temporary names -----------------------------------------------------------------------------
//
// ".NAME.vatcraft-XXXXXX" beside the target. The mark tells a save's temporary file from anyone
// else's (rsync, for one, uses ".NAME.XXXXXX"). NAME is cut (never inside a UTF-8 character) so
// that the whole stays within what the folder's file system takes: a target with the longest
// legal name still gets a temporary name.

constexpr const char kTemporaryMark[] = ".vatcraft-";
constexpr std::size_t kRandomLetters = 6;
constexpr const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string temporaryPrefix(const std::string& name, std::size_t nameMax) {
    const std::size_t fixed = 1 + (sizeof kTemporaryMark - 1) + kRandomLetters;
    const std::size_t room = nameMax > fixed ? nameMax - fixed : 0;
    std::size_t keep = name.size() < room ? name.size() : room;
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return "." + name.substr(0, keep) + kTemporaryMark;
}

std::string temporaryName(PlatformFiles& fs, const std::string& prefix) {
    std::uint8_t random[kRandomLetters];
    if (!fs.randomBytes(random, sizeof random)) {
        // Enough to tell two names apart where the system's random source is not ready yet.
        static std::uint64_t counter = 0;
        std::uint64_t mix =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<std::uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id())) << 20) ^ ++counter;
        for (std::uint8_t& r : random) r = static_cast<std::uint8_t>(mix >>= 5);
    }
    std::string result = prefix;
    for (std::uint8_t r : random) result += kLetters[r % (sizeof kLetters - 1)];
    return result;
}

bool isTemporaryName(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kRandomLetters || entry.compare(0, prefix.size(), prefix) != 0) return false;
    return entry.find_first_not_of(kLetters, prefix.size()) == std::string::npos;
}

// Every save holds an exclusive lock on its temporary file from before the file has a name in the
// folder until the name is gone again, and the system lets the lock go when the save ends, however
// it ends. So a temporary file of this target's name that can be locked belongs to no running save:
// it was left by a save that was killed (between naming its file and renaming it over the target,
// or while writing it where the file system has no unnamed files), and nobody will ever remove it
// but us. Only regular files are opened, for reading or else for writing, as its permissions let
// us (a write-only menu's is write-only); one that no longer carries its name once locked is left
// alone. Where the file system has no locks nothing is removed.
void removeLeftovers(PlatformFiles& fs, const Handle& folder, const std::string& prefix) {
    for (const std::string& name : fs.list(folder)) {
        if (!isTemporaryName(name, prefix)) continue;
        NodeInfo named, opened;
        if (fs.inspectIn(folder, name, named) != 0 || named.kind != NodeKind::File) continue;
        Handle file;
        if (fs.openToLock(folder, name, file) != 0) continue;
        if (fs.inspectOpen(file, opened) == 0 && named.sameFileAs(opened) && fs.lock(file, false) == 0 &&
            fs.inspectIn(folder, name, named) == 0 && named.sameFileAs(opened))
            fs.removeIn(folder, name);
    }
}

// Takes the lock that tells every other save that this file is in use. A file system without
// locks is saved to all the same: there no save removes leftovers, so none needs protecting.
Error lockInUse(PlatformFiles& fs, const Handle& file) {
    const Error error = fs.lock(file, true);
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS ? 0 : error;
}

// Writes `bytes` from the start of the file: 0, or the error that stopped it (ENOSPC for a write
// that moved nothing).
Error writeWhole(PlatformFiles& fs, const Handle& file, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t written = 0;
        if (const Error error = fs.writeAt(file, done, bytes.data() + done, bytes.size() - done, written); error != 0)
            return error;
        if (written == 0) return ENOSPC;
        done += written;
    }
    return 0;
}

// What the bytes of the new file are: made once, when the save is sure to write them.
using Contents = std::function<const std::vector<std::uint8_t>&()>;

constexpr int kNameAttempts = 100;

// One attempt at a save into the target's folder, through an unnamed temporary file that gets its
// name only when it is complete, or through a named one.
class AtomicSave {
public:
    AtomicSave(PlatformFiles& fs, const Target& target, const Handle& folder, bool canSyncFolder,
               const std::string& prefix)
        : fs_(fs),
          target_(target),
          folder_(folder),
          canSyncFolder_(canSyncFolder),
          prefix_(prefix),
          name_(files::lastPathPart(target.path)) {}
    ~AtomicSave() {
        file_.reset();
        // Removed while still locked, so that no other save takes it for a leftover of its own.
        if (!temporary_.empty()) fs_.removeIn(folder_, temporary_);
        lock_.reset();
    }
    AtomicSave(const AtomicSave&) = delete;
    AtomicSave& operator=(const AtomicSave&) = delete;

    // True when this file system cannot do what the attempt needs: the caller tries again with
    // a named temporary file.
    bool needsNamedFile() const { return needsNamedFile_; }

    Outcome run(bool unnamed, const Contents& contents) {
        if (!create(unnamed) || !carryOver()) return Outcome::refused(fs_.errorText(error_));

        // The whole file is put together in memory and goes to the disk in one write.
        std::string why;
        Error failure = writeWhole(fs_, file_, contents());
        if (failure != 0) why = "a record could not be written";
        else if ((failure = fs_.flush(file_)) != 0) why = "the file could not be flushed to the disk";
        // A file system may tell of a failed write only when the file is closed (NFS). The lock
        // stays with the second handle.
        if (const Error closing = file_.close(); closing != 0 && failure == 0) {
            why = "the file could not be closed";
            failure = closing;
        }
        if (failure != 0) {
            // A file-size limit is not a full disk: the operator has to hear about it.
            if (failure == EFBIG) return Outcome::refused(fs_.errorText(failure));
            return Outcome::silent(why + ": " + fs_.errorText(failure));
        }
        if (!(unnamed ? linkInPlace() : renameInPlace())) {
            if (needsNamedFile_) return Outcome::silent("the unnamed temporary file could not be linked");
            return Outcome::refused(fs_.errorText(error_));
        }
        // Make the new name itself durable. EINVAL: this file system has no such thing. The new
        // file is in place by now; only its surviving a power cut is in doubt.
        if (canSyncFolder_) {
            const Error flushed = fs_.flushFolder(folder_);
            if (flushed != 0 && flushed != EINVAL) {
                Outcome outcome = Outcome::refused(
                    "\"" + name_ +
                    "\" was saved, but may not survive a power cut: its folder could not be flushed to the disk (" +
                    fs_.errorText(flushed) + ").");
                outcome.inPlace = true;
                return outcome;
            }
        }
        return Outcome::success();
    }

private:
    bool fail(Error error) {
        error_ = error;
        return false;
    }

    // A new target is made as any new file is: the kernel takes off the umask (or applies the
    // folder's default list) without the process umask being touched. A replacement starts with
    // at most the old file's own access for its owner and none for anyone else, so that nobody
    // can open it meanwhile who could not open the old file; carryOver() gives it the rest. The
    // lock is taken before the file can be seen by name (an unnamed file), or checked to have come
    // before any other save could take the new name for a leftover (a named file: tried again if
    // so). A second handle holds the lock once the first is closed, and gives an unnamed file its
    // name.
    bool create(bool unnamed) {
        const std::uint32_t permissions = target_.exists ? target_.info.permissions & 0600 : 0666;
        if (unnamed) {
            if (const Error error = fs_.createUnnamed(folder_, permissions, file_); error != 0) {
                if (error == EOPNOTSUPP) needsNamedFile_ = true;
                return fail(error);
            }
            if (const Error error = lockInUse(fs_, file_); error != 0) return fail(error);
            if (const Error error = fs_.duplicate(file_, lock_); error != 0) return fail(error);
            return true;
        }
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string name = temporaryName(fs_, prefix_);
            if (const Error error = fs_.createNamed(folder_, name, permissions, file_); error != 0) {
                if (error != EEXIST) return fail(error);
                continue;
            }
            NodeInfo named, opened;
            const Error locked = lockInUse(fs_, file_);
            const bool ours = fs_.inspectOpen(file_, opened) == 0 && fs_.inspectIn(folder_, name, named) == 0 &&
                              named.sameFileAs(opened);
            if (locked != 0) {
                // Ours, made a moment ago: it goes with the failure, as everything of a failed save.
                if (ours) fs_.removeIn(folder_, name);
                return fail(locked);
            }
            if (ours) {
                temporary_ = name;
                if (const Error error = fs_.duplicate(file_, lock_); error != 0) return fail(error);
                return true;
            }
            // Another save removed it in the moment before the lock: a fresh name.
            file_.reset();
        }
        return fail(EEXIST);
    }

    // Whether a refusal to set a mode or an owner only says that the file system keeps none:
    // one without the call at all (a FUSE file system such as fusefat answers ENOSYS), or FAT
    // and its kin, which refuse what they cannot store. Elsewhere a refusal is a failure.
    bool keepsNone(Error error) {
        if (error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP) return true;
        return error == EPERM && fs_.keepsNoModes(folder_);
    }

    // The new file takes the old one's place with its owner, access list, extended attributes and
    // permissions, in the order that never lets it grant more than the old file did: the owner
    // first (which clears set-id bits), then the list (which sets the group class with it), then
    // the permissions. Root saving a user's menu must not take it away from its owner; others can
    // at most keep its group. An attribute the file system refuses costs nothing, but a list that
    // cannot be put in place would leave the group class with the mask's access, so it fails.
    bool carryOver() {
        if (!target_.exists) return true;
        const NodeInfo& old = target_.info;
        if (!fs_.sameOwner(old)) {
            const bool root = fs_.privileged();
            const Error error = fs_.setOwner(file_, old, root);
            if (error != 0 && root && !keepsNone(error)) return fail(error);
        }
        if (const Error error = fs_.setAccessList(file_, target_.carried.accessList); error != 0 && !keepsNone(error))
            return fail(error);
        for (const files::Attribute& attribute : target_.carried.attributes) fs_.setAttribute(file_, attribute);
        if (const Error error = fs_.setPermissions(file_, old.permissions); error != 0 && !keepsNone(error))
            return fail(error);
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
            const std::string name = temporaryName(fs_, prefix_);
            if (link(name)) {
                temporary_ = name;
                return renameInPlace();
            }
            if (error_ != EEXIST || needsNamedFile_) return false;
        }
        return false;
    }

    bool link(const std::string& name) {
        const Error error = fs_.nameUnnamed(lock_, folder_, name);
        if (error == 0) return true;
        if (error == EOPNOTSUPP) needsNamedFile_ = true;
        return fail(error);
    }

    bool renameInPlace() {
        if (const Error error = fs_.replaceIn(folder_, temporary_, name_); error != 0) return fail(error);
        temporary_.clear();
        return true;
    }

    PlatformFiles& fs_;
    const Target& target_;
    const Handle& folder_;
    bool canSyncFolder_;
    const std::string& prefix_;
    std::string name_;
    Handle file_;
    Handle lock_;            // the second handle to the new file, holding its lock to the end
    std::string temporary_;  // a name of ours in the folder, removed unless it became the target
    Error error_ = 0;
    bool needsNamedFile_ = false;
};

// The safe save of any file: `contents` is asked for once, when nothing stands in the save's way
// any more.
Outcome saveSafely(const std::string& fileName, const Contents& contents) {
    PlatformFiles& fs = files::systemFiles();
    Target target;
    if (const Error error = findTarget(fs, fileName, target); error != 0) return Outcome::refused(fs.errorText(error));
    if (target.exists) {
        if (target.info.kind == NodeKind::Folder) return Outcome::refused(fs.errorText(EISDIR));
        // A save may only replace a file: renaming over a pipe, a device or a socket would take that
        // node away, and its reader would never see the menu.
        if (target.info.kind != NodeKind::File)
            return Outcome::refused("Can not save file. " + files::notAFile(fileName, target.info.kind));
        // Whether the file may be replaced, and the platform's reason when not (read-only,
        // immutable), asked without opening it.
        if (const Error error = fs.mayWrite(target.path); error != 0) return Outcome::refused(fs.errorText(error));
        if (const Error error = fs.readCarried(target.path, target.carried); error != 0)
            return Outcome::refused(fs.errorText(error));
    }

    const std::string folderPath = folderOf(target.path);
    // A folder that may be written but not read is still saved into, without the flush at the end.
    Handle folder;
    bool canSyncFolder = true;
    if (const Error error = fs.openFolder(folderPath, folder, canSyncFolder); error != 0)
        return Outcome::refused(fs.errorText(error));
    const std::string prefix = temporaryPrefix(files::lastPathPart(target.path), fs.longestName(folder));

    files::HeldInterruptions held;
    removeLeftovers(fs, folder, prefix);
    AtomicSave unnamed(fs, target, folder, canSyncFolder, prefix);
    Outcome outcome = unnamed.run(true, contents);
    if (unnamed.needsNamedFile()) {
        AtomicSave named(fs, target, folder, canSyncFolder, prefix);
        outcome = named.run(false, contents);
    }
    return outcome;
}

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
    // The room for the file is kept from one save to the next.
    static thread_local std::vector<std::uint8_t> room;
    bool made = false;
    const Contents contents = [&]() -> const std::vector<std::uint8_t>& {
        if (!made) {
            room.clear();
            MemoryStream whole(std::move(room));
            writeMenuStream(whole, library, groups, images);
            room = whole.release();
            made = true;
        }
        return room;
    };
    return saveSafely(fileName, contents);
}

Outcome writeFileSafely(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    return saveSafely(fileName, [&]() -> const std::vector<std::uint8_t>& { return bytes; });
}

std::string fileSavedAs(const std::string& fileName) {
    Target target;
    return findTarget(files::systemFiles(), fileName, target) == 0 ? target.path : fileName;
}

namespace files {

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        reset();
        owner_ = other.owner_;
        native_ = other.native_;
        other.owner_ = nullptr;
    }
    return *this;
}

Error Handle::close() {
    if (owner_ == nullptr) return 0;
    PlatformFiles* owner = owner_;
    owner_ = nullptr;
    return owner->closeNative(native_);
}

namespace {
// What a test put in the place of the platform's calls, or null.
PlatformFiles* replacement = nullptr;
}  // namespace

PlatformFiles& systemFiles() { return replacement != nullptr ? *replacement : platformFiles(); }

FilesReplaced::FilesReplaced(PlatformFiles& files) : before_(replacement) { replacement = &files; }
FilesReplaced::~FilesReplaced() { replacement = before_; }
}  // namespace files
