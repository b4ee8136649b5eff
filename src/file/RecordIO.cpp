/*
 * Passes records to the stream as raw bytes and compares the count it returns with the length; a
 * zero length succeeds without touching the stream.
 */
#include "file/RecordIO.h"

bool Utility_fileWriteRecord(const void* data, std::uint16_t length, ByteStream& binaryWriter) {
    if (length == 0) return true;
    return binaryWriter.write(static_cast<const std::uint8_t*>(data), length) == length;
}

bool Utility_fileReadRecord(void* data, std::uint16_t length, ByteStream& brFile) {
    if (length == 0) return true;
    return brFile.read(static_cast<std::uint8_t*>(data), length) == length;
}
