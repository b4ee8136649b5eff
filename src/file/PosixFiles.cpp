// The seam's calls on Linux and its kin: descriptors as handles, O_TMPFILE for unnamed files,
// flock() for the lock that tells saves apart, extended attributes for access lists.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "file/PlatformFiles.h"
#include "file/SystemCalls.h"

namespace files {

namespace {

int fd(const Handle& handle) { return static_cast<int>(handle.native()); }

// The access list as Linux keeps it: an extended attribute of its own, whose value the kernel
// checks and turns into the file's permissions when it is set. Copied as it is, it needs no
// library to read or write it, and carries every entry exactly, as the same file system holds
// both files.
constexpr const char kAccessList[] = "system.posix_acl_access";
constexpr const char kDefaultList[] = "system.posix_acl_default";  // folders only

bool noAttributesHere(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

NodeInfo infoOf(const struct stat& s) {
    NodeInfo info;
    info.kind = kindOf(s.st_mode);
    info.volume = static_cast<std::uint64_t>(s.st_dev);
    info.index = static_cast<std::uint64_t>(s.st_ino);
    info.permissions = static_cast<std::uint32_t>(s.st_mode & 07777);
    info.owner = static_cast<std::uint32_t>(s.st_uid);
    info.group = static_cast<std::uint32_t>(s.st_gid);
    return info;
}

Error lastError() { return errno != 0 ? errno : EIO; }

// The value of one attribute, grown until it fits (it may grow between two calls).
Error readAttribute(const std::string& path, const char* name, std::vector<std::uint8_t>& value) {
    for (;;) {
        const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
        if (size < 0) return lastError();
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return lastError();
    }
}

class PosixFiles final : public PlatformFiles {
public:
    std::string errorText(Error error) override { return std::strerror(error); }

    Error inspect(const std::string& path, bool followLinks, NodeInfo& info) override {
        struct stat s {};
        if ((followLinks ? ::stat(path.c_str(), &s) : ::lstat(path.c_str(), &s)) != 0) return lastError();
        info = infoOf(s);
        return 0;
    }

    Error readLink(const std::string& path, std::string& text) override {
        text.assign(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0) return lastError();
        if (static_cast<std::size_t>(length) >= text.size()) return ENAMETOOLONG;
        text.resize(static_cast<std::size_t>(length));
        return 0;
    }

    Error resolve(const std::string& path, std::string& resolved) override {
        char* full = ::realpath(path.c_str(), nullptr);
        if (full == nullptr) return lastError();
        resolved = full;
        std::free(full);
        return 0;
    }

    Error mayWrite(const std::string& path) override {
        return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : lastError();
    }

    Error readCarried(const std::string& path, CarriedMetadata& carried) override {
        carried.accessList.reset();
        carried.attributes.clear();
        std::vector<std::uint8_t> list;
        if (const Error error = readAttribute(path, kAccessList, list); error == 0)
            carried.accessList = std::move(list);
        else if (error != ENODATA && !noAttributesHere(error)) return error;

        std::vector<char> names;
        for (;;) {
            const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
            if (size <= 0) return 0;  // none, or none that may be listed: nothing to carry
            names.resize(static_cast<std::size_t>(size));
            const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
            if (got >= 0) {
                names.resize(static_cast<std::size_t>(got));
                break;
            }
            if (errno != ERANGE) return 0;
        }
        for (std::size_t at = 0; at < names.size();) {
            const std::string name(names.data() + at);
            at += name.size() + 1;
            if (name.empty() || name == kAccessList || name == kDefaultList) continue;
            Attribute attribute{name, {}};
            if (readAttribute(path, name.c_str(), attribute.value) == 0)
                carried.attributes.push_back(std::move(attribute));
        }
        return 0;
    }

    Error openFolder(const std::string& path, Handle& folder, bool& canFlush) override {
        canFlush = true;
        int opened = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (opened < 0 && errno == EACCES) {
            canFlush = false;
            opened = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        if (opened < 0) return lastError();
        folder = Handle(*this, opened);
        return 0;
    }

    Error flushFolder(const Handle& folder) override { return ::fsync(fd(folder)) == 0 ? 0 : lastError(); }

    std::size_t longestName(const Handle& folder) override {
        const long most = ::fpathconf(fd(folder), _PC_NAME_MAX);
        return most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
    }

    std::vector<std::string> list(const Handle& folder) override {
        std::vector<std::string> names;
        const int listing = ::openat(fd(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listing < 0) return names;  // a folder that may be written but not read
        DIR* entries = ::fdopendir(listing);
        if (entries == nullptr) {
            ::close(listing);
            return names;
        }
        while (const dirent* entry = ::readdir(entries)) names.emplace_back(entry->d_name);
        ::closedir(entries);
        return names;
    }

    bool keepsNoModes(const Handle& folder) override {
        // FAT (the kernel's msdos and vfat) and exFAT: one read-only bit, owners from the mount.
        constexpr long kFat = 0x4d44, kExFat = 0x2011BAB0;
        struct statfs about {};
        if (::fstatfs(fd(folder), &about) != 0) return false;
        const long type = static_cast<long>(about.f_type);
        return type == kFat || type == kExFat;
    }

    Error inspectIn(const Handle& folder, const std::string& name, NodeInfo& info) override {
        struct stat s {};
        if (::fstatat(fd(folder), name.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) return lastError();
        info = infoOf(s);
        return 0;
    }

    Error removeIn(const Handle& folder, const std::string& name) override {
        return ::unlinkat(fd(folder), name.c_str(), 0) == 0 ? 0 : lastError();
    }

    Error replaceIn(const Handle& folder, const std::string& from, const std::string& to) override {
        return ::renameat(fd(folder), from.c_str(), fd(folder), to.c_str()) == 0 ? 0 : lastError();
    }

    Error createUnnamed(const Handle& folder, std::uint32_t permissions, Handle& file) override {
        const int opened =
            ::openat(fd(folder), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(permissions));
        if (opened < 0) {
            // What a file system or a kernel without unnamed files answers.
            if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return EOPNOTSUPP;
            return lastError();
        }
        file = Handle(*this, opened);
        return 0;
    }

    Error createNamed(const Handle& folder, const std::string& name, std::uint32_t permissions, Handle& file) override {
        const int opened = ::openat(fd(folder), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                                    static_cast<mode_t>(permissions));
        if (opened < 0) return lastError();
        file = Handle(*this, opened);
        return 0;
    }

    Error nameUnnamed(const Handle& file, const Handle& folder, const std::string& name) override {
        const std::string self = "/proc/self/fd/" + std::to_string(fd(file));
        if (::linkat(AT_FDCWD, self.c_str(), fd(folder), name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return lastError();
        // No /proc: linking the descriptor itself needs a privilege that root has.
        if (::linkat(fd(file), "", fd(folder), name.c_str(), AT_EMPTY_PATH) == 0) return 0;
        if (errno == ENOENT || errno == EPERM) return EOPNOTSUPP;
        return lastError();
    }

    Error openToLock(const Handle& folder, const std::string& name, Handle& file) override {
        // Opening changes nothing whichever way; a lock needs only an open file.
        constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int opened = ::openat(fd(folder), name.c_str(), O_RDONLY | kHow);
        if (opened < 0 && errno == EACCES) opened = ::openat(fd(folder), name.c_str(), O_WRONLY | kHow);
        if (opened < 0) return lastError();
        file = Handle(*this, opened);
        return 0;
    }

    Error duplicate(const Handle& file, Handle& copy) override {
        const int twin = ::fcntl(fd(file), F_DUPFD_CLOEXEC, 0);
        if (twin < 0) return lastError();
        copy = Handle(*this, twin);
        return 0;
    }

    Error inspectOpen(const Handle& file, NodeInfo& info) override {
        struct stat s {};
        if (::fstat(fd(file), &s) != 0) return lastError();
        info = infoOf(s);
        return 0;
    }

    Error lock(const Handle& file, bool wait) override {
        while (::flock(fd(file), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
            if (errno != EINTR) return lastError();
        }
        return 0;
    }

    Error writeAt(const Handle& file, std::uint64_t offset, const std::uint8_t* data, std::size_t size,
                  std::size_t& written) override {
        written = 0;
        for (;;) {
            const ssize_t n = ::pwrite(fd(file), data, size, static_cast<off_t>(offset));
            if (n >= 0) {
                written = static_cast<std::size_t>(n);
                return 0;
            }
            if (errno != EINTR) return lastError();
        }
    }

    Error flush(const Handle& file) override { return ::fsync(fd(file)) == 0 ? 0 : lastError(); }

    Error setOwner(const Handle& file, const NodeInfo& from, bool owner) override {
        const uid_t user = owner ? static_cast<uid_t>(from.owner) : static_cast<uid_t>(-1);
        return ::fchown(fd(file), user, static_cast<gid_t>(from.group)) == 0 ? 0 : lastError();
    }

    Error setPermissions(const Handle& file, std::uint32_t permissions) override {
        return ::fchmod(fd(file), static_cast<mode_t>(permissions & 07777)) == 0 ? 0 : lastError();
    }

    Error setAccessList(const Handle& file, const std::optional<std::vector<std::uint8_t>>& list) override {
        if (list) return ::fsetxattr(fd(file), kAccessList, list->data(), list->size(), 0) == 0 ? 0 : lastError();
        if (::fremovexattr(fd(file), kAccessList) == 0) return 0;
        // None to take away, or none that this file system could hold.
        return errno == ENODATA || noAttributesHere(errno) ? 0 : lastError();
    }

    Error setAttribute(const Handle& file, const Attribute& attribute) override {
        return ::fsetxattr(fd(file), attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0) == 0
                   ? 0
                   : lastError();
    }

    bool privileged() override { return ::geteuid() == 0; }

    bool sameOwner(const NodeInfo& info) override {
        return info.owner == static_cast<std::uint32_t>(::geteuid()) &&
               info.group == static_cast<std::uint32_t>(::getegid());
    }

    bool randomBytes(std::uint8_t* data, std::size_t size) override {
        return ::getrandom(data, size, GRND_NONBLOCK) == static_cast<ssize_t>(size);
    }

protected:
    Error closeNative(std::intptr_t native) override {
        // After EINTR the descriptor is gone all the same on Linux.
        return ::close(static_cast<int>(native)) == 0 || errno == EINTR ? 0 : lastError();
    }
};

}  // namespace

PlatformFiles& platformFiles() {
    static PosixFiles files;
    return files;
}

int openFile(const std::string& path, int flags, int mode) {
    return ::open(path.c_str(), flags, static_cast<mode_t>(mode));
}

std::string errorText(int error) { return std::strerror(error); }

void binaryStandardStreams() {}

// ---- held signals -------------------------------------------------------------------------------
//
// A file-size limit must show as EFBIG, not end the program by SIGXFSZ; an interrupt or
// termination waits until the file is whole (or the save has failed cleanly), which also keeps
// the moment between giving the new file a name and renaming it over the target free of every
// signal that can be held.

struct HeldInterruptions::State {
    sigset_t held;
    sigset_t previous;
    bool fileSizeWasPending = false;
};

HeldInterruptions::HeldInterruptions() : state_(std::make_unique<State>()) {
    sigemptyset(&state_->held);
    for (int signal : {SIGXFSZ, SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&state_->held, signal);
    pthread_sigmask(SIG_BLOCK, &state_->held, &state_->previous);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    state_->fileSizeWasPending = sigismember(&pending, SIGXFSZ) == 1;
}

HeldInterruptions::~HeldInterruptions() {
    // A SIGXFSZ that this save raised has been answered by its EFBIG: taken away here so that it
    // does not end the program once unblocked. Every other held signal arrives now.
    if (!state_->fileSizeWasPending) {
        sigset_t fileSize;
        sigemptyset(&fileSize);
        sigaddset(&fileSize, SIGXFSZ);
        const timespec now{};
        while (sigtimedwait(&fileSize, nullptr, &now) == SIGXFSZ) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &state_->previous, nullptr);
}

}  // namespace files
