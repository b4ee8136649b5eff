#include "data/EditableBytes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace EditableBytes {
namespace {

constexpr std::size_t kProductsAt = sizeof(LibraryConfig);
constexpr std::size_t kLanesAt = kProductsAt + sizeof(Product) * kProductCount;
constexpr std::size_t kGroupsAt = kLanesAt + sizeof(LaneProduct);

template <typename Library, typename Groups>
auto parts(Library& library, Groups& groups) {
    using Byte = std::conditional_t<std::is_const_v<Library>, const std::uint8_t, std::uint8_t>;
    const auto bytes = [](auto& record) { return std::span<Byte>(reinterpret_cast<Byte*>(&record), sizeof record); };
    return std::array<std::span<Byte>, 4>{bytes(library.config), bytes(library.products), bytes(library.laneProduct),
                                          bytes(groups)};
}

}  // namespace

const std::size_t kSize = kGroupsAt + sizeof(ProductGroups_Tag);

Span Span::product(int index) { return {kProductsAt + sizeof(Product) * std::size_t(index), sizeof(Product)}; }
Span Span::products() { return {kProductsAt, sizeof(Product) * kProductCount}; }
Span Span::lanes() { return {kLanesAt, sizeof(LaneProduct)}; }
Span Span::groups() { return {kGroupsAt, sizeof(ProductGroups_Tag)}; }

std::uint8_t* byteAt(ProductLibrary& library, ProductGroups_Tag& groups, std::size_t offset) {
    for (std::span<std::uint8_t> part : parts(library, groups)) {
        if (offset < part.size()) return part.data() + offset;
        offset -= part.size();
    }
    return nullptr;
}

std::vector<std::uint8_t> copy(const ProductLibrary& library, const ProductGroups_Tag& groups) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kSize);
    for (std::span<const std::uint8_t> part : parts(library, groups))
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

std::optional<std::size_t> firstChangeOutside(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                                              std::span<const Span> spans) {
    const std::size_t size = std::min(before.size(), after.size());
    if (before.size() != after.size()) return size;
    std::vector<Span> sorted(spans.begin(), spans.end());
    std::sort(sorted.begin(), sorted.end(), [](const Span& a, const Span& b) { return a.offset < b.offset; });
    std::size_t from = 0;
    const auto differs = [&](std::size_t begin, std::size_t end) -> std::optional<std::size_t> {
        for (std::size_t i = begin; i < end; ++i)
            if (before[i] != after[i]) return i;
        return std::nullopt;
    };
    for (const Span& span : sorted) {
        const std::size_t begin = std::min(span.offset, size);
        if (from < begin)
            if (auto at = differs(from, begin)) return at;
        from = std::max(from, std::min(span.offset + span.size, size));
    }
    return differs(from, size);
}

}  // namespace EditableBytes
