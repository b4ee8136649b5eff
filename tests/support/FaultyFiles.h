// Faults of the platform's file calls, for the tests of saves: put in the place of the system's
// calls with files::FilesReplaced.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file/PlatformFiles.h"

// The platform's calls as a disk or a file system can make them fail (one call, a disk that fills
// up, no modes, no unnamed files), a moment to act in right before the new file replaces the
// target, and the permissions of the new file recorded after each call that touches them.
class FaultyFiles : public files::ForwardingFiles {
public:
    std::string failing;  // the call that fails: "lock", "setPermissions", "flushFolder", ...
    files::Error error = EIO;
    bool noModes = false;         // the folder's file system keeps no modes (FAT)
    bool noUnnamedFiles = false;  // it has no unnamed files: every save writes a named one
    // The bytes the disk has room for: a write past them moves what fits, the next fails ENOSPC.
    std::optional<std::size_t> room;
    // Called where the complete new file has its temporary name, right before it replaces the
    // target.
    std::function<void()> beforeReplacing;
    std::vector<std::uint32_t> permissions;  // the new file's, after each call on it

    files::Error lock(const files::Handle& file, bool wait) override {
        return failing == "lock" && wait ? error : ForwardingFiles::lock(file, wait);
    }
    files::Error createNamed(const files::Handle& folder, const std::string& name, std::uint32_t mode,
                             files::Handle& file) override {
        if (failing == "createNamed") return error;
        return record(file, ForwardingFiles::createNamed(folder, name, mode, file));
    }
    files::Error createUnnamed(const files::Handle& folder, std::uint32_t mode, files::Handle& file) override {
        if (noUnnamedFiles) return EOPNOTSUPP;
        return record(file, ForwardingFiles::createUnnamed(folder, mode, file));
    }
    files::Error setOwner(const files::Handle& file, const files::NodeInfo& from, bool owner) override {
        if (failing == "setOwner") return error;
        return record(file, ForwardingFiles::setOwner(file, from, owner));
    }
    files::Error setPermissions(const files::Handle& file, std::uint32_t mode) override {
        if (failing == "setPermissions") return error;
        return record(file, ForwardingFiles::setPermissions(file, mode));
    }
    files::Error setAccessList(const files::Handle& file,
                               const std::optional<std::vector<std::uint8_t>>& list) override {
        if (failing == "setAccessList") return error;
        return record(file, ForwardingFiles::setAccessList(file, list));
    }
    files::Error writeAt(const files::Handle& file, std::uint64_t offset, const std::uint8_t* data, std::size_t size,
                         std::size_t& written) override {
        if (failing == "writeAt") return error;
        if (!room) return ForwardingFiles::writeAt(file, offset, data, size, written);
        if (*room == 0) return ENOSPC;
        const files::Error result = ForwardingFiles::writeAt(file, offset, data, std::min(size, *room), written);
        if (result == 0) *room -= written;
        return result;
    }
    files::Error flush(const files::Handle& file) override {
        return failing == "flush" ? error : ForwardingFiles::flush(file);
    }
    files::Error flushFolder(const files::Handle& folder) override {
        return failing == "flushFolder" ? error : ForwardingFiles::flushFolder(folder);
    }
    files::Error replaceIn(const files::Handle& folder, const std::string& from, const std::string& to) override {
        if (beforeReplacing) beforeReplacing();
        return failing == "replaceIn" ? error : ForwardingFiles::replaceIn(folder, from, to);
    }
    bool keepsNoModes(const files::Handle& folder) override { return noModes || ForwardingFiles::keepsNoModes(folder); }

private:
    files::Error record(const files::Handle& file, files::Error result) {
        files::NodeInfo info;
        if (result == 0 && file.valid() && inspectOpen(file, info) == 0) permissions.push_back(info.permissions);
        return result;
    }
};
