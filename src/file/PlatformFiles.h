// The file calls a save needs, as one small seam: the writer's logic (where the temporary file
// goes, what it carries over, when it replaces the target, which leftovers it sweeps) is written
// once above it, and each platform puts its own calls behind it. platformFiles() is this
// platform's; a test puts one of its own in its place to make a call fail.
//
// Errors are errno values (0: none), whatever the platform: one whose own codes differ maps them
// onto these, so that the writer's decisions (a file system that keeps no modes, one without
// unnamed files) read the same everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace files {

using Error = int;

// What separates the folders of a path: the slash, and on Windows the backslash as well.
#ifdef _WIN32
inline constexpr char kFolderSeparators[] = "\\/";
#else
inline constexpr char kFolderSeparators[] = "/";
#endif

// The text of `path` after its last folder separator: all of it when it has none.
inline std::string lastPathPart(const std::string& path) {
    const std::size_t separator = path.find_last_of(kFolderSeparators);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

class PlatformFiles;

// An open file or folder, closed when it goes. Its value means something only to the platform
// that made it.
class Handle {
public:
    Handle() = default;
    Handle(PlatformFiles& owner, std::intptr_t native) : owner_(&owner), native_(native) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : owner_(other.owner_), native_(other.native_) { other.owner_ = nullptr; }
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool valid() const { return owner_ != nullptr; }
    std::intptr_t native() const { return native_; }
    // Closes it now: the error the close reports (a file system may tell of a failed write only
    // then), 0 when none or when there was nothing to close.
    Error close();
    void reset() { (void)close(); }

private:
    PlatformFiles* owner_ = nullptr;
    std::intptr_t native_ = -1;
};

enum class NodeKind { File, Folder, Link, Pipe, Device, Socket, Other };

// What a path that is not a file names, for a message: "\"NAME\" is a pipe, not a file." (or a
// device, a socket; anything else "is not a file."). NAME is the last part of `path`.
inline std::string notAFile(const std::string& path, NodeKind kind) {
    std::string name = lastPathPart(path);
    if (name.empty()) name = path;
    const char* what = kind == NodeKind::Pipe     ? "is a pipe, not a file."
                       : kind == NodeKind::Device ? "is a device, not a file."
                       : kind == NodeKind::Socket ? "is a socket, not a file."
                                                  : "is not a file.";
    return "\"" + name + "\" " + what;
}

// What a path or an open file is. `permissions` are the platform's access bits (on POSIX the
// mode's 07777); `owner` and `group` its owner's and group's numbers where it has them.
struct NodeInfo {
    NodeKind kind = NodeKind::Other;
    std::uint64_t volume = 0, index = 0;  // which file it is: equal for two names of one file
    std::uint32_t permissions = 0;
    std::uint32_t owner = 0, group = 0;
    bool sameFileAs(const NodeInfo& other) const { return volume == other.volume && index == other.index; }
};

// An extended attribute, its value as the platform stores it.
struct Attribute {
    std::string name;
    std::vector<std::uint8_t> value;
};

// What a replaced file passes on to the file that takes its place besides its bytes.
struct CarriedMetadata {
    // Its access control list in the platform's own form; none when the file has only its
    // permissions (or the file system has no lists).
    std::optional<std::vector<std::uint8_t>> accessList;
    // Every other extended attribute the file has and the caller may read.
    std::vector<Attribute> attributes;
};

class PlatformFiles {
public:
    virtual ~PlatformFiles() = default;

    virtual std::string errorText(Error error) = 0;

    // ---- paths, looked at without being opened: a pipe or a device never makes a save wait
    // A link itself when !followLinks.
    virtual Error inspect(const std::string& path, bool followLinks, NodeInfo& info) = 0;
    // The text of the link `path`, as it is written in it.
    virtual Error readLink(const std::string& path, std::string& text) = 0;
    // The path with every link resolved and made absolute.
    virtual Error resolve(const std::string& path, std::string& resolved) = 0;
    // Whether the caller may replace the file at `path` (read-only, immutable: the reason).
    virtual Error mayWrite(const std::string& path) = 0;
    // The access list and extended attributes of the file at `path` (links followed).
    // Attributes that cannot be read are left out; an access list that cannot be read is an error.
    virtual Error readCarried(const std::string& path, CarriedMetadata& carried) = 0;

    // ---- folders
    // `canFlush` false: the folder may be written to but not flushed (it may not be read).
    virtual Error openFolder(const std::string& path, Handle& folder, bool& canFlush) = 0;
    virtual Error flushFolder(const Handle& folder) = 0;
    // The longest name the folder's file system takes, in bytes.
    virtual std::size_t longestName(const Handle& folder) = 0;
    // The names in the folder; empty where it cannot be listed.
    virtual std::vector<std::string> list(const Handle& folder) = 0;
    // Whether the folder's file system stores no modes or owners at all (FAT and its kin), so that
    // its refusal of one only says it cannot keep it.
    virtual bool keepsNoModes(const Handle& folder) = 0;
    virtual Error inspectIn(const Handle& folder, const std::string& name, NodeInfo& info) = 0;  // links not followed
    virtual Error removeIn(const Handle& folder, const std::string& name) = 0;
    // Renames `from` over `to`, both in `folder`, in one step.
    virtual Error replaceIn(const Handle& folder, const std::string& from, const std::string& to) = 0;

    // ---- files of a save
    // A new file, for writing only, with no more access than `permissions` give, made as
    // any new file is (the umask, or the folder's default list, taken away). Unnamed: EOPNOTSUPP
    // where the file system has no unnamed files.
    virtual Error createUnnamed(const Handle& folder, std::uint32_t permissions, Handle& file) = 0;
    virtual Error createNamed(const Handle& folder, const std::string& name, std::uint32_t permissions,
                              Handle& file) = 0;
    // Gives an unnamed file a name; EOPNOTSUPP where that cannot be done here.
    virtual Error nameUnnamed(const Handle& file, const Handle& folder, const std::string& name) = 0;
    // Opens the regular file `name` for no more than holding a lock on it, without following a
    // link or waiting, whatever its permissions allow the caller (reading, or else writing).
    virtual Error openToLock(const Handle& folder, const std::string& name, Handle& file) = 0;
    // A second handle to the same open file, sharing its lock.
    virtual Error duplicate(const Handle& file, Handle& copy) = 0;
    virtual Error inspectOpen(const Handle& file, NodeInfo& info) = 0;
    // An exclusive lock on the open file, held until every handle to it is closed, however the
    // program ends. `wait` false: EWOULDBLOCK when another holds it.
    virtual Error lock(const Handle& file, bool wait) = 0;
    virtual Error writeAt(const Handle& file, std::uint64_t offset, const std::uint8_t* data, std::size_t size,
                          std::size_t& written) = 0;
    // Puts the file's bytes on the disk.
    virtual Error flush(const Handle& file) = 0;
    // `owner` false: only the group is changed (the caller cannot give a file away).
    virtual Error setOwner(const Handle& file, const NodeInfo& from, bool owner) = 0;
    virtual Error setPermissions(const Handle& file, std::uint32_t permissions) = 0;
    // Puts the list in place of the file's own, or takes the file's own away when there is none.
    virtual Error setAccessList(const Handle& file, const std::optional<std::vector<std::uint8_t>>& list) = 0;
    virtual Error setAttribute(const Handle& file, const Attribute& attribute) = 0;

    // ---- the rest
    // Whether the running program may act as any owner (root).
    virtual bool privileged() = 0;
    virtual bool sameOwner(const NodeInfo& info) = 0;  // owned by the caller, with the caller's group
    // Fills `data` from the system's random source; false where it has none at hand.
    virtual bool randomBytes(std::uint8_t* data, std::size_t size) = 0;

protected:
    friend class Handle;
    virtual Error closeNative(std::intptr_t native) = 0;
};

// This platform's own calls.
PlatformFiles& platformFiles();
// The calls every save makes: the platform's, unless a test put others in their place
// (FilesReplaced).
PlatformFiles& systemFiles();

// Puts `files` in the place of the system's calls for as long as it lives: a test of saves (the
// writer's, the editor's) makes one call fail so.
class FilesReplaced {
public:
    explicit FilesReplaced(PlatformFiles& files);
    ~FilesReplaced();
    FilesReplaced(const FilesReplaced&) = delete;
    FilesReplaced& operator=(const FilesReplaced&) = delete;

private:
    PlatformFiles* before_;
};

// Passes every call on to another; a test overrides the ones it makes fail.
class ForwardingFiles : public PlatformFiles {
public:
    explicit ForwardingFiles(PlatformFiles& inner = platformFiles()) : inner_(inner) {}

    std::string errorText(Error error) override { return inner_.errorText(error); }
    Error inspect(const std::string& path, bool followLinks, NodeInfo& info) override {
        return inner_.inspect(path, followLinks, info);
    }
    Error readLink(const std::string& path, std::string& text) override { return inner_.readLink(path, text); }
    Error resolve(const std::string& path, std::string& resolved) override { return inner_.resolve(path, resolved); }
    Error mayWrite(const std::string& path) override { return inner_.mayWrite(path); }
    Error readCarried(const std::string& path, CarriedMetadata& carried) override {
        return inner_.readCarried(path, carried);
    }
    Error openFolder(const std::string& path, Handle& folder, bool& canFlush) override {
        return inner_.openFolder(path, folder, canFlush);
    }
    Error flushFolder(const Handle& folder) override { return inner_.flushFolder(folder); }
    std::size_t longestName(const Handle& folder) override { return inner_.longestName(folder); }
    std::vector<std::string> list(const Handle& folder) override { return inner_.list(folder); }
    bool keepsNoModes(const Handle& folder) override { return inner_.keepsNoModes(folder); }
    Error inspectIn(const Handle& folder, const std::string& name, NodeInfo& info) override {
        return inner_.inspectIn(folder, name, info);
    }
    Error removeIn(const Handle& folder, const std::string& name) override { return inner_.removeIn(folder, name); }
    Error replaceIn(const Handle& folder, const std::string& from, const std::string& to) override {
        return inner_.replaceIn(folder, from, to);
    }
    Error createUnnamed(const Handle& folder, std::uint32_t permissions, Handle& file) override {
        return inner_.createUnnamed(folder, permissions, file);
    }
    Error createNamed(const Handle& folder, const std::string& name, std::uint32_t permissions, Handle& file) override {
        return inner_.createNamed(folder, name, permissions, file);
    }
    Error nameUnnamed(const Handle& file, const Handle& folder, const std::string& name) override {
        return inner_.nameUnnamed(file, folder, name);
    }
    Error openToLock(const Handle& folder, const std::string& name, Handle& file) override {
        return inner_.openToLock(folder, name, file);
    }
    Error duplicate(const Handle& file, Handle& copy) override { return inner_.duplicate(file, copy); }
    Error inspectOpen(const Handle& file, NodeInfo& info) override { return inner_.inspectOpen(file, info); }
    Error lock(const Handle& file, bool wait) override { return inner_.lock(file, wait); }
    Error writeAt(const Handle& file, std::uint64_t offset, const std::uint8_t* data, std::size_t size,
                  std::size_t& written) override {
        return inner_.writeAt(file, offset, data, size, written);
    }
    Error flush(const Handle& file) override { return inner_.flush(file); }
    Error setOwner(const Handle& file, const NodeInfo& from, bool owner) override {
        return inner_.setOwner(file, from, owner);
    }
    Error setPermissions(const Handle& file, std::uint32_t permissions) override {
        return inner_.setPermissions(file, permissions);
    }
    Error setAccessList(const Handle& file, const std::optional<std::vector<std::uint8_t>>& list) override {
        return inner_.setAccessList(file, list);
    }
    Error setAttribute(const Handle& file, const Attribute& attribute) override {
        return inner_.setAttribute(file, attribute);
    }
    bool privileged() override { return inner_.privileged(); }
    bool sameOwner(const NodeInfo& info) override { return inner_.sameOwner(info); }
    bool randomBytes(std::uint8_t* data, std::size_t size) override { return inner_.randomBytes(data, size); }

protected:
    // Every handle is made, and so closed, by the inner platform.
    Error closeNative(std::intptr_t) override { return 0; }
    PlatformFiles& inner_;
};

// Holds back, for as long as it lives, the signals that would end the program in the middle of a
// save (a file-size limit's, an interrupt, a termination) where the platform has them; they
// arrive once it goes, except a file-size signal that the save raised and answered with EFBIG.
// Held on the saving thread: a signal sent to a program with other threads (the editor's) may be
// taken by one of those and end it mid-save all the same, which leaves the old file whole and at
// most a temporary file, which the next save removes.
class HeldInterruptions {
public:
    HeldInterruptions();
    ~HeldInterruptions();
    HeldInterruptions(const HeldInterruptions&) = delete;
    HeldInterruptions& operator=(const HeldInterruptions&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace files
