#include "tools/Sha256.h"

// The system's own digest: Nettle on Linux (on every Debian system already, as GnuTLS and so apt
// use it), the Cryptography API on Windows.
#ifdef _WIN32
#include <windows.h>

#include <bcrypt.h>
#else
#include <nettle/sha2.h>
#endif

#include <algorithm>
#include <limits>
#include <stdexcept>

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 32> digest{};
#ifdef _WIN32
    // Fed in pieces: BCryptHashData takes a 32-bit length.
    constexpr std::size_t kPiece = std::numeric_limits<ULONG>::max();
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool ok = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
              BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
    for (std::size_t at = 0; ok && at < data.size(); at += kPiece) {
        const std::size_t size = std::min(kPiece, data.size() - at);
        ok = BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<PUCHAR>(data.data() + at), static_cast<ULONG>(size), 0));
    }
    ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!ok) throw std::runtime_error("the system gives no SHA-256");
#else
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, data.size(), data.data());
    sha256_digest(&context, digest.size(), digest.data());
#endif
    return digest;
}

std::string sha256Hex(std::span<const std::uint8_t> data) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : sha256(data)) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}
