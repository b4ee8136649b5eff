// SHA-256 of a whole input, for the checksum a menu sheet and check record of a file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data);

// The digest as 64 lower-case hex digits, as sha256sum prints it.
std::string sha256Hex(std::span<const std::uint8_t> data);
