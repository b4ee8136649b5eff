// The seam's calls on Windows: Win32 handles, every name converted from UTF-8 to UTF-16 here and
// given to the wide calls, MoveFileExW (replacing, written through) for the step that puts the new
// file in the old one's place, LockFileEx for the lock that tells saves apart, and the old file's
// attributes and access list (its DACL) carried onto the new one.
//
// Windows has no unnamed files: every save goes through a named temporary file, which the lock
// guards from the sweep of leftovers as flock() does on Linux. Errors are mapped onto errno values
// for the writer's decisions; the system's own text of the error that was met is kept beside them,
// so that what the operator reads is what Windows says ("Access is denied.").
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <bcrypt.h>
#include <io.h>
#include <winioctl.h>

#include <fcntl.h>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "file/PlatformFiles.h"
#include "file/SystemCalls.h"

namespace files {

namespace {

// ---- errors ------------------------------------------------------------------------------------

// The Windows code of the last call of this thread that failed, and the errno value it was
// given as: errorText() of that value says the system's own text.
thread_local DWORD lastSystemError = 0;
thread_local Error lastMappedError = 0;

Error errnoOf(DWORD code) {
    switch (code) {
        case ERROR_SUCCESS: return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_LOCK_VIOLATION:
        case ERROR_IO_PENDING: return EWOULDBLOCK;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
        case ERROR_CALL_NOT_IMPLEMENTED: return EOPNOTSUPP;
        case ERROR_DIRECTORY: return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW: return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER: return EINVAL;
        case ERROR_INVALID_HANDLE: return EBADF;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_FILE_TOO_LARGE: return EFBIG;
        case ERROR_PIPE_BUSY: return EBUSY;
        default: return EIO;
    }
}

// For an errno value that no Windows call gave (a test's, or one the writer decides itself: a
// folder where a file was named), the Windows error that says the same.
DWORD systemCodeOf(Error error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR: return ERROR_ACCESS_DENIED;  // what Windows answers for a folder opened as a file
        case EROFS: return ERROR_WRITE_PROTECT;
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENOSPC: return ERROR_DISK_FULL;
        case EWOULDBLOCK: return ERROR_LOCK_VIOLATION;
        case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
        case ENOTDIR: return ERROR_DIRECTORY;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        case EBADF: return ERROR_INVALID_HANDLE;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
        case EFBIG: return ERROR_FILE_TOO_LARGE;
        case EBUSY: return ERROR_PIPE_BUSY;
        case EIO: return ERROR_IO_DEVICE;
        default: return ERROR_SUCCESS;
    }
}

Error fromSystem(DWORD code) {
    lastSystemError = code;
    lastMappedError = errnoOf(code);
    return lastMappedError;
}

Error lastError() {
    const DWORD code = ::GetLastError();
    return fromSystem(code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE);
}

std::string narrow(const wchar_t* text, int length) {
    if (length == 0) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string narrow(const std::wstring& text) { return narrow(text.data(), static_cast<int>(text.size())); }

std::wstring widen(const std::string& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), size);
    return out;
}

std::string systemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? narrow(text, static_cast<int>(length)) : "";
    if (text != nullptr) ::LocalFree(text);
    // The system's texts end in a line break.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

// ---- handles -------------------------------------------------------------------------------------

// What a Handle holds here: the Win32 handle, and for a folder its full path, since the calls that
// rename and remove take names, not a folder's handle.
struct Node {
    HANDLE handle;
    std::wstring path;
};

Node& node(const Handle& handle) { return *reinterpret_cast<Node*>(handle.native()); }
HANDLE native(const Handle& handle) { return node(handle).handle; }

std::wstring inFolder(const Handle& folder, const std::string& name) {
    std::wstring path = node(folder).path;
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
    return path + widen(name);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes a file carries to the one that replaces it; the rest (folder, reparse point,
// compression, ...) are the file system's own.
constexpr DWORD kCarriedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The lock is taken on one byte far past any menu's end, not on the bytes themselves: Windows'
// locks are binding, and a lock on the contents would stop a reader of the new file for as long
// as the save that made it still holds it.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

Error infoOfOpen(HANDLE handle, NodeInfo& info) {
    info = NodeInfo{};
    switch (::GetFileType(handle)) {
        case FILE_TYPE_CHAR: info.kind = NodeKind::Device; return 0;
        case FILE_TYPE_PIPE: info.kind = NodeKind::Pipe; return 0;
        case FILE_TYPE_DISK: break;
        default: info.kind = NodeKind::Other; return 0;
    }
    BY_HANDLE_FILE_INFORMATION about{};
    if (!::GetFileInformationByHandle(handle, &about)) return lastError();
    info.volume = about.dwVolumeSerialNumber;
    info.index = static_cast<std::uint64_t>(about.nFileIndexHigh) << 32 | about.nFileIndexLow;
    info.permissions = about.dwFileAttributes & kCarriedAttributes;
    info.kind = about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? NodeKind::Folder : NodeKind::File;
    if (about.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // Only a symbolic link is a link; other reparse points (a cloud file's placeholder, a
        // deduplicated file) are the files or folders they stand for.
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
            tag.ReparseTag == IO_REPARSE_TAG_SYMLINK)
            info.kind = NodeKind::Link;
    }
    return 0;
}

// Opens a path only to look at it (or at the link itself).
HANDLE openToLook(const std::wstring& path, bool followLinks) {
    return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
}

Error inspectPath(const std::wstring& path, bool followLinks, NodeInfo& info) {
    const HANDLE handle = openToLook(path, followLinks);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    const Error error = infoOfOpen(handle, info);
    ::CloseHandle(handle);
    return error;
}

// A symbolic link's reparse data, as the file system keeps it (not in MinGW's user-mode headers).
struct SymbolicLinkData {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteNameOffset, substituteNameLength, printNameOffset, printNameLength;
    DWORD flags;
    WCHAR names[1];
};

class WindowsFiles final : public PlatformFiles {
public:
    std::string errorText(Error error) override {
        if (lastSystemError != ERROR_SUCCESS && error == lastMappedError) return systemText(lastSystemError);
        if (const DWORD code = systemCodeOf(error); code != ERROR_SUCCESS) return systemText(code);
        return std::strerror(error);
    }

    Error inspect(const std::string& path, bool followLinks, NodeInfo& info) override {
        return inspectPath(widen(path), followLinks, info);
    }

    Error readLink(const std::string& path, std::string& text) override {
        const HANDLE handle = openToLook(widen(path), false);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        std::vector<std::uint8_t> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
        DWORD got = 0;
        const BOOL read = ::DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                                            static_cast<DWORD>(buffer.size()), &got, nullptr);
        const Error error = read ? 0 : lastError();
        ::CloseHandle(handle);
        if (error != 0) return error;
        const auto* link = reinterpret_cast<const SymbolicLinkData*>(buffer.data());
        if (got < offsetof(SymbolicLinkData, names) || link->tag != IO_REPARSE_TAG_SYMLINK) return EINVAL;
        // The name as it was written; the substitute name has the object manager's \??\ before it.
        WORD offset = link->printNameOffset, length = link->printNameLength;
        if (length == 0) offset = link->substituteNameOffset, length = link->substituteNameLength;
        const std::size_t end = offsetof(SymbolicLinkData, names) + std::size_t{offset} + length;
        if (end > got) return EINVAL;
        std::wstring name(link->names + offset / sizeof(WCHAR), length / sizeof(WCHAR));
        if (name.starts_with(L"\\??\\")) name.erase(0, 4);
        text = narrow(name);
        return 0;
    }

    Error resolve(const std::string& path, std::string& resolved) override {
        const HANDLE handle = openToLook(widen(path), true);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        std::wstring full(MAX_PATH, L'\0');
        DWORD length = 0;
        for (;;) {
            length = ::GetFinalPathNameByHandleW(handle, full.data(), static_cast<DWORD>(full.size()),
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            if (length < full.size()) break;
            full.resize(length + 1);
        }
        const Error error = length == 0 ? lastError() : 0;
        ::CloseHandle(handle);
        if (error != 0) return error;
        full.resize(length);
        // The name as a program writes it: without the \\?\ that lifts the length limit.
        if (full.starts_with(L"\\\\?\\UNC\\")) full.replace(0, 8, L"\\\\");
        else if (full.starts_with(L"\\\\?\\")) full.erase(0, 4);
        resolved = narrow(full);
        return 0;
    }

    Error mayWrite(const std::string& path) override {
        const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
        return attributes & FILE_ATTRIBUTE_READONLY ? fromSystem(ERROR_ACCESS_DENIED) : 0;
    }

    Error readCarried(const std::string& path, CarriedMetadata& carried) override {
        carried.accessList.reset();
        carried.attributes.clear();  // none: the old file's named streams are not carried (MoveFileExW merges nothing)
        const std::wstring name = widen(path);
        std::vector<std::uint8_t> descriptor;
        DWORD needed = 0;
        for (;;) {
            if (::GetFileSecurityW(name.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(),
                                   static_cast<DWORD>(descriptor.size()), &needed))
                break;
            const DWORD code = ::GetLastError();
            if (code == ERROR_INSUFFICIENT_BUFFER && needed > descriptor.size()) {
                descriptor.resize(needed);
                continue;
            }
            // A file system without access lists (FAT): there is none to carry.
            if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION || code == ERROR_CALL_NOT_IMPLEMENTED)
                return 0;
            return fromSystem(code);
        }
        BOOL present = FALSE, defaulted = FALSE;
        PACL list = nullptr;
        if (::GetSecurityDescriptorDacl(descriptor.data(), &present, &list, &defaulted) && present && list != nullptr)
            carried.accessList = std::move(descriptor);
        return 0;
    }

    Error openFolder(const std::string& path, Handle& folder, bool& canFlush) override {
        const std::wstring name = widen(path);
        const DWORD length = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
        std::wstring full(length, L'\0');
        if (length == 0 || ::GetFullPathNameW(name.c_str(), length, full.data(), nullptr) == 0) return lastError();
        full.resize(std::wcslen(full.c_str()));
        const HANDLE handle = ::CreateFileW(full.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, kShareAll,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        NodeInfo info;
        if (const Error error = infoOfOpen(handle, info); error != 0 || info.kind != NodeKind::Folder) {
            ::CloseHandle(handle);
            return error != 0 ? error : fromSystem(ERROR_DIRECTORY);
        }
        // A folder is not flushed on Windows: there is no such call for it; the rename is written
        // through (MOVEFILE_WRITE_THROUGH) instead.
        canFlush = false;
        folder = Handle(*this, reinterpret_cast<std::intptr_t>(new Node{handle, full}));
        return 0;
    }

    Error flushFolder(const Handle&) override { return EINVAL; }

    std::size_t longestName(const Handle& folder) override {
        // In UTF-16 units, which are never more than the name's UTF-8 bytes: taken as bytes, it cuts
        // the temporary name shorter than it need be, never too long.
        DWORD longest = 0;
        if (::GetVolumeInformationByHandleW(native(folder), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) &&
            longest > 0)
            return longest;
        return 255;
    }

    std::vector<std::string> list(const Handle& folder) override {
        std::vector<std::string> names;
        WIN32_FIND_DATAW entry{};
        const HANDLE search = ::FindFirstFileExW(inFolder(folder, "*").c_str(), FindExInfoBasic, &entry,
                                                 FindExSearchNameMatch, nullptr, 0);
        if (search == INVALID_HANDLE_VALUE) return names;
        do names.push_back(narrow(entry.cFileName, static_cast<int>(std::wcslen(entry.cFileName))));
        while (::FindNextFileW(search, &entry));
        ::FindClose(search);
        return names;
    }

    bool keepsNoModes(const Handle& folder) override {
        wchar_t system[MAX_PATH + 1] = {};
        if (!::GetVolumeInformationByHandleW(native(folder), nullptr, 0, nullptr, nullptr, nullptr, system,
                                             MAX_PATH + 1))
            return false;
        const std::wstring name = system;
        return name == L"FAT" || name == L"FAT32" || name == L"exFAT";
    }

    Error inspectIn(const Handle& folder, const std::string& name, NodeInfo& info) override {
        return inspectPath(inFolder(folder, name), false, info);
    }

    Error removeIn(const Handle& folder, const std::string& name) override {
        return ::DeleteFileW(inFolder(folder, name).c_str()) ? 0 : lastError();
    }

    // MoveFileExW, not ReplaceFileW: the lock must be held until the new file has the target's
    // name (else another save's sweep could take it for a leftover meanwhile), and ReplaceFileW
    // wants the replacement open for itself alone (Wine's does; Windows' may), which the handle
    // holding the lock forbids. What ReplaceFileW would have merged from the old file, its
    // attributes and access list, the new one carries already. Written through: on the disk
    // before it returns.
    Error replaceIn(const Handle& folder, const std::string& from, const std::string& to) override {
        const std::wstring source = inFolder(folder, from), target = inFolder(folder, to);
        return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : lastError();
    }

    Error createUnnamed(const Handle&, std::uint32_t, Handle&) override { return EOPNOTSUPP; }

    // `permissions` mean nothing here: a new file gets the folder's inherited access list, as any
    // new file does, and a replacement then gets the old file's list before it holds a byte.
    Error createNamed(const Handle& folder, const std::string& name, std::uint32_t, Handle& file) override {
        // Shared with everyone for reading, writing and renaming: MoveFileExW renames it while the
        // handle that holds its lock is still open, and the sweep of another save opens it to try
        // the lock.
        const std::wstring path = inFolder(folder, name);
        const HANDLE handle =
            ::CreateFileW(path.c_str(), GENERIC_WRITE | READ_CONTROL | WRITE_DAC | FILE_READ_ATTRIBUTES, kShareAll,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        file = Handle(*this, reinterpret_cast<std::intptr_t>(new Node{handle, path}));
        return 0;
    }

    Error nameUnnamed(const Handle&, const Handle&, const std::string&) override { return EOPNOTSUPP; }

    Error openToLock(const Handle& folder, const std::string& name, Handle& file) override {
        // A lock needs an open file with either access; opening changes nothing.
        const std::wstring path = inFolder(folder, name);
        HANDLE handle = INVALID_HANDLE_VALUE;
        for (const DWORD access : {DWORD{GENERIC_READ}, DWORD{GENERIC_WRITE}}) {
            handle = ::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_ACCESS_DENIED) break;
        }
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        file = Handle(*this, reinterpret_cast<std::intptr_t>(new Node{handle, path}));
        return 0;
    }

    Error duplicate(const Handle& file, Handle& copy) override {
        HANDLE twin = nullptr;
        const HANDLE self = ::GetCurrentProcess();
        if (!::DuplicateHandle(self, native(file), self, &twin, 0, FALSE, DUPLICATE_SAME_ACCESS)) return lastError();
        copy = Handle(*this, reinterpret_cast<std::intptr_t>(new Node{twin, node(file).path}));
        return 0;
    }

    Error inspectOpen(const Handle& file, NodeInfo& info) override { return infoOfOpen(native(file), info); }

    // The lock belongs to the open file, which every duplicate of its handle shares, and goes when
    // the last of them is closed or the program ends, however it ends.
    Error lock(const Handle& file, bool wait) override {
        OVERLAPPED where{};
        where.OffsetHigh = kLockOffsetHigh;
        const DWORD how = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
        return ::LockFileEx(native(file), how, 0, 1, 0, &where) ? 0 : lastError();
    }

    Error writeAt(const Handle& file, std::uint64_t offset, const std::uint8_t* data, std::size_t size,
                  std::size_t& written) override {
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(offset);
        where.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD done = 0;
        const DWORD part = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        written = 0;
        if (!::WriteFile(native(file), data, part, &done, &where)) return lastError();
        written = done;
        return 0;
    }

    Error flush(const Handle& file) override { return ::FlushFileBuffers(native(file)) ? 0 : lastError(); }

    // Never asked for: sameOwner() says every file is the caller's own, since only an
    // administrator's privilege could give the new file another owner.
    Error setOwner(const Handle&, const NodeInfo&, bool) override { return 0; }

    Error setPermissions(const Handle& file, std::uint32_t permissions) override {
        FILE_BASIC_INFO basic{};  // times of 0: left as they are
        basic.FileAttributes = permissions & kCarriedAttributes;
        if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        return ::SetFileInformationByHandle(native(file), FileBasicInfo, &basic, sizeof basic) ? 0 : lastError();
    }

    Error setAccessList(const Handle& file, const std::optional<std::vector<std::uint8_t>>& list) override {
        if (!list) return 0;  // the folder's inherited list, which the new file has already
        auto* descriptor = const_cast<std::uint8_t*>(list->data());
        BOOL present = FALSE, defaulted = FALSE;
        PACL acl = nullptr;
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        if (!::GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) ||
            !::GetSecurityDescriptorControl(descriptor, &control, &revision))
            return lastError();
        // A list that inherits from the folder goes on inheriting (its inherited entries come from
        // the folder again); one that was cut off from it stays so.
        const SECURITY_INFORMATION what =
            DACL_SECURITY_INFORMATION |
            (control & SE_DACL_PROTECTED ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
        const DWORD code = ::SetSecurityInfo(native(file), SE_FILE_OBJECT, what, nullptr, nullptr, acl, nullptr);
        if (code == ERROR_SUCCESS) return 0;
        return fromSystem(code);
    }

    Error setAttribute(const Handle&, const Attribute&) override { return EOPNOTSUPP; }

    bool privileged() override { return false; }
    bool sameOwner(const NodeInfo&) override { return true; }

    bool randomBytes(std::uint8_t* data, std::size_t size) override {
        return BCRYPT_SUCCESS(
            ::BCryptGenRandom(nullptr, data, static_cast<ULONG>(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
    }

protected:
    Error closeNative(std::intptr_t handle) override {
        Node* closing = reinterpret_cast<Node*>(handle);
        const BOOL closed = ::CloseHandle(closing->handle);
        delete closing;
        return closed ? 0 : lastError();
    }
};

}  // namespace

PlatformFiles& platformFiles() {
    static WindowsFiles files;
    return files;
}

int openFile(const std::string& path, int flags, int mode) {
    const int fd = ::_wopen(widen(path).c_str(), flags | O_BINARY, mode);
    if (fd < 0) {
        // The C runtime keeps the system's code beside the errno value it made of it.
        lastSystemError = static_cast<DWORD>(_doserrno);
        lastMappedError = errno;
    }
    return fd;
}

std::string errorText(int error) { return platformFiles().errorText(error); }

void binaryStandardStreams() {
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

// ---- held interruptions --------------------------------------------------------------------------
//
// Ctrl+C and Ctrl+Break in a console, and the console closing, wait until the file is whole (or
// the save has failed cleanly); one that came meanwhile then ends the program as it would have.

namespace {
std::atomic<int> holding{0};
std::atomic<DWORD> heldEvent{~DWORD{0}};

BOOL WINAPI holdEvent(DWORD event) {
    if (holding.load() == 0) return FALSE;  // the next handler: the system's, which ends the program
    DWORD none = ~DWORD{0};
    heldEvent.compare_exchange_strong(none, event);
    return TRUE;
}
}  // namespace

struct HeldInterruptions::State {};

HeldInterruptions::HeldInterruptions() : state_(std::make_unique<State>()) {
    if (holding.fetch_add(1) == 0) ::SetConsoleCtrlHandler(holdEvent, TRUE);
}

HeldInterruptions::~HeldInterruptions() {
    if (holding.fetch_sub(1) != 1) return;
    ::SetConsoleCtrlHandler(holdEvent, FALSE);
    if (heldEvent.exchange(~DWORD{0}) != ~DWORD{0}) ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace files
