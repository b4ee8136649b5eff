// Moving one record between memory and a stream, at the stream's current position.
#pragma once

#include <cstdint>

#include "file/ByteStream.h"

// Writes `length` bytes; true when all of them were written. Bytes written before an error stay.
bool Utility_fileWriteRecord(const void* data, std::uint16_t length, ByteStream& binaryWriter);

// Reads `length` bytes; true when all of them were read. After an error or the end of the data,
// the bytes read so far are in the first destination bytes and the rest keep their old contents.
bool Utility_fileReadRecord(void* data, std::uint16_t length, ByteStream& brFile);
