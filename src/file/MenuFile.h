// Writing and reading whole menu files.
#pragma once

#include <string>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"
#include "data/Outcome.h"
#include "file/ByteStream.h"

// Every operation here returns an Outcome. Failures the editor shows are Plain (the reader's
// messages, the platform's text) or SaveWarning (a refused save); a record that could not be
// written is Silent, as the editor says nothing about it.

// A file the reader cannot take for a reason its records do not state (it is cut short, an
// offset is 0): "File read failed. " and the reason, as the reader's other messages.
Outcome readFailure(std::string why);

// ---- writing -----------------------------------------------------------------------------------

struct WriteOptions {
    std::uint8_t currentInputLanguage = LangEnglish;  // for the empty group name check
};

// The header the writer makes for a menu of `pictures` pictures, its CRC aside: the revision, and
// where each record goes, one after the other in the file's order (the configuration, the 40
// products, the pictures, the lane products, the groups).
LibraryHeader writtenHeader(std::size_t pictures);

// Writes every record of the menu file to `out`: header last, at position 0. On success the
// working records hold the fresh offsets, CRCs and image count, and slot 0 the all-recipes names;
// groupCount is unchanged whatever happens. False at the first write that fails, and for more
// pictures than the header has room for.
bool writeMenuStream(ByteStream& out, ProductLibrary& library, ProductGroups_Tag& groups, const ImageList& images);

// Saves the menu as `fileName`. The new file is written beside the target as an unnamed temporary
// file where the file system has them (else under a temporary name), flushed to the disk and only
// then put in the target's place, so a failure never harms the file that was there. It takes over
// the old file's owner, permissions, access list and extended attributes (those the file system
// keeps: FAT keeps no modes or owners, and a save there goes on without them), and never grants
// anyone more than the old file did, not even for a moment. Other names of the old file (hard
// links) keep the old bytes. What a killed save of the same name left behind (its temporary file)
// is removed first, and never the file of a save still running; a failed save leaves nothing. A
// link is followed to the file it names, or to where a file not made yet is to go; a target that
// is not a file (a pipe, a device) is refused unopened. Refused with the group name warning
// before anything is touched. A failed flush of the folder after the rename is a failure with
// `inPlace` set: the new file is there, but may not survive a power cut.
Outcome writeMenuFile(const std::string& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                      const ImageList& images, const WriteOptions& options = {});

// Saves `bytes` as `fileName` as writeMenuFile() saves a menu (the group name check and
// currentInputLanguage aside): for the other files the program writes, such as a menu's sheet.
Outcome writeFileSafely(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

// The file that a save as `fileName` would replace or make: links followed as the save follows
// them. `fileName` itself when it cannot be told.
std::string fileSavedAs(const std::string& fileName);

// ---- reading -----------------------------------------------------------------------------------

// The largest file the reader takes: the largest menu file holds 40 pictures in 421158 bytes, and
// a file past this is not one. A bound, too, so that a huge file or /dev/zero is not read for ever.
inline constexpr std::uint64_t kLargestMenuFile = 64u << 20;

// Why a file of `bytes` bytes (more than that, with `atLeast`) is not read: "File read failed.
// The file is too large to be a menu file (N bytes)".
Outcome menuFileTooLarge(std::uint64_t bytes, bool atLeast = false);

// Reads a menu file into the working records and image list, falling back to the older 332-byte
// header form when the current header's CRC does not match. Stops at the first problem. After a
// failure the records are partly replaced and the caller reloads the defaults.
Outcome readMenuFile(const std::string& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                     ImageList& images);
// The same from a whole file in memory.
Outcome readMenuBytes(const std::uint8_t* data, std::size_t size, ProductLibrary& library, ProductGroups_Tag& groups,
                      ImageList& images);
// The same from a stream, read whole from its start.
Outcome readMenuStream(ByteStream& in, ProductLibrary& library, ProductGroups_Tag& groups, ImageList& images);
