// SHA-256 (FIPS 180-4) of a whole input, for the checksum a menu sheet records of its file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data);

// The digest as 64 lower-case hex digits, as sha256sum prints it.
std::string sha256Hex(std::span<const std::uint8_t> data);
