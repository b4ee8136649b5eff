// The bytes of the working menu that an edit can change, counted as one run: the configuration,
// the 40 products, the lane blocks and the groups record, one after the other. The header, the
// records' CRCs as the writer leaves them and the reserved picture slots belong to the writer and
// are not among them. The window's history keeps its steps as runs of these bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/MenuRecords.h"

namespace EditableBytes {

// A part of the run: what an edit declares it may change.
struct Span {
    std::size_t offset;
    std::size_t size;
    static Span product(int index);
    static Span products();
    static Span lanes();
    static Span groups();
};

// How many bytes there are.
extern const std::size_t kSize;

// The byte at `offset` of the run; null past its end.
std::uint8_t* byteAt(ProductLibrary& library, ProductGroups_Tag& groups, std::size_t offset);
// All of them, copied.
std::vector<std::uint8_t> copy(const ProductLibrary& library, const ProductGroups_Tag& groups);

// The first offset at which `after` differs from `before` outside every span of `spans`: an edit
// that wrote where it did not declare it would. None when every change lies within.
std::optional<std::size_t> firstChangeOutside(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                                              std::span<const Span> spans);

}  // namespace EditableBytes
