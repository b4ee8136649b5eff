#include "file/Crc16.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VATCRAFT_CRC_FOLDING 1
#include <immintrin.h>
#endif

#include "convert/ProcessorFeatures.h"

namespace {

// ---- eight bytes a step -------------------------------------------------------------------------

// Slicing by eight: table k gives the effect of a byte followed by k zero bytes, so eight bytes
// take one step of eight lookups instead of eight dependent ones.
constexpr std::array<std::array<std::uint16_t, 256>, 8> makeSlicingTables() {
    std::array<std::array<std::uint16_t, 256>, 8> tables{};
    tables[0] = l_Crc16Table;
    for (int k = 1; k < 8; ++k)
        for (unsigned n = 0; n < 256; ++n) {
            const std::uint16_t previous = tables[k - 1][n];
            tables[k][n] = static_cast<std::uint16_t>((previous >> 8) ^ l_Crc16Table[previous & 0xFFu]);
        }
    return tables;
}

constexpr auto kSlices = makeSlicingTables();

std::uint32_t sliced(const std::uint8_t* bytes, std::size_t left, std::uint32_t crc) {
    while (left >= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);  // the host is little-endian (checked with the records)
        word ^= crc;
        crc = kSlices[7][word & 0xFF] ^ kSlices[6][(word >> 8) & 0xFF] ^ kSlices[5][(word >> 16) & 0xFF] ^
              kSlices[4][(word >> 24) & 0xFF] ^ kSlices[3][(word >> 32) & 0xFF] ^ kSlices[2][(word >> 40) & 0xFF] ^
              kSlices[1][(word >> 48) & 0xFF] ^ kSlices[0][word >> 56];
        bytes += 8;
        left -= 8;
    }
    for (; left > 0; --left, ++bytes) crc = l_Crc16Table[(*bytes ^ crc) & 0xFF] ^ (crc >> 8);
    return crc;
}

#ifdef VATCRAFT_CRC_FOLDING
// ---- sixty-four bytes a step, by carry-less multiplication ----------------------------------------
//
// The reflected CRC-16 with polynomial P = x^16 + x^15 + x^2 + 1 is the reflected 32-bit CRC with
// generator G = x^16 * P in a 32-bit register whose upper half stays zero. That lets the folding
// method for reflected 32-bit CRCs (Gopal et al., "Fast CRC Computation for Generic Polynomials
// Using PCLMULQDQ", Intel 2009) compute it: 128-bit blocks are folded forward with x^n mod G, and
// the last 128 bits are reduced to 32 by a Barrett reduction. The constants follow from G here.

constexpr std::uint64_t kG = (std::uint64_t{1} << 32) | 0x80050000u;

constexpr std::uint64_t xPowerModG(int n) {
    std::uint64_t r = 1;
    for (int i = 0; i < n; ++i) {
        r <<= 1;
        if (r >> 32) r ^= kG;
    }
    return r;
}

constexpr std::uint64_t reflect(std::uint64_t v, int bits) {
    std::uint64_t out = 0;
    for (int i = 0; i < bits; ++i)
        if ((v >> i) & 1) out |= std::uint64_t{1} << (bits - 1 - i);
    return out;
}

// Reflected, and one place up: the product of two reflected operands comes out a place down.
constexpr std::uint64_t foldConstant(int n) { return reflect(xPowerModG(n), 32) << 1; }

// The quotient of x^64 by G, a polynomial of degree 32.
constexpr std::uint64_t quotientX64ByG() {
    std::uint64_t quotient = std::uint64_t{1} << 32;     // x^64 = x^32 * G + ...
    std::uint64_t remainder = (kG & 0xFFFFFFFFu) << 32;  // ... what is left below x^64
    for (int i = 63; i >= 32; --i)
        if ((remainder >> i) & 1) {
            quotient |= std::uint64_t{1} << (i - 32);
            remainder ^= kG << (i - 32);
        }
    return quotient;
}

constexpr std::uint64_t kFold4Low = foldConstant(4 * 128 + 32);
constexpr std::uint64_t kFold4High = foldConstant(4 * 128 - 32);
constexpr std::uint64_t kFold1Low = foldConstant(128 + 32);
constexpr std::uint64_t kFold1High = foldConstant(128 - 32);
constexpr std::uint64_t kFold64 = foldConstant(64);
constexpr std::uint64_t kBarrettQuotient = reflect(quotientX64ByG(), 33);
constexpr std::uint64_t kBarrettPolynomial = reflect(kG, 33);

__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i x, __m128i constants, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(x, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(x, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// `size` at least 64 and a multiple of 16.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t folded(const std::uint8_t* p, std::size_t size,
                                                              std::uint32_t crc) {
    const auto load = [](const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i by4 = _mm_set_epi64x(static_cast<long long>(kFold4High), static_cast<long long>(kFold4Low));
    const __m128i by1 = _mm_set_epi64x(static_cast<long long>(kFold1High), static_cast<long long>(kFold1Low));
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(p + 16), x3 = load(p + 32), x4 = load(p + 48);
    p += 64;
    size -= 64;
    for (; size >= 64; p += 64, size -= 64) {
        x1 = fold(x1, by4, load(p));
        x2 = fold(x2, by4, load(p + 16));
        x3 = fold(x3, by4, load(p + 32));
        x4 = fold(x4, by4, load(p + 48));
    }
    x1 = fold(x1, by1, x2);
    x1 = fold(x1, by1, x3);
    x1 = fold(x1, by1, x4);
    for (; size >= 16; p += 16, size -= 16) x1 = fold(x1, by1, load(p));

    // 128 bits to 64, then to 32, then the Barrett reduction to the remainder.
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, by1, 0x10), _mm_srli_si128(x1, 8));
    x1 = _mm_xor_si128(
        _mm_srli_si128(x1, 4),
        _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), _mm_set_epi64x(0, static_cast<long long>(kFold64)), 0x00));
    const __m128i barrett =
        _mm_set_epi64x(static_cast<long long>(kBarrettQuotient), static_cast<long long>(kBarrettPolynomial));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

#endif

}  // namespace

std::uint16_t detail::crc16ByTables(const void* data, std::size_t size) {
    return static_cast<std::uint16_t>(sliced(static_cast<const std::uint8_t*>(data), size, 0xFFFF));
}

std::uint16_t Utility_getCRC16(const void* data, std::uint16_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t crc = 0xFFFF;
    std::size_t left = size;
#ifdef VATCRAFT_CRC_FOLDING
    if (left >= 64 && processorHasCarrylessMultiply()) {
        const std::size_t blocks = left & ~std::size_t{15};
        crc = folded(bytes, blocks, crc);
        bytes += blocks;
        left -= blocks;
    }
#endif
    return static_cast<std::uint16_t>(sliced(bytes, left, crc));
}
