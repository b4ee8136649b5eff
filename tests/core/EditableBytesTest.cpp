#include "data/EditableBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using EditableBytes::Span;

// A change at each place beside a span, inside it and between two, with the offset the check
// must give (or none).
TEST(EditableBytes, FindsAChangeOutsideTheDeclaredSpans) {
    struct Case {
        const char* what;
        std::vector<std::size_t> changed;
        std::optional<std::size_t> found;
    };
    const std::vector<Span> spans{{10, 5}, {30, 10}};
    const Case cases[] = {
        {"nothing changed", {}, std::nullopt},
        {"inside the first span, both ends", {10, 14}, std::nullopt},
        {"inside both spans", {12, 39}, std::nullopt},
        {"the byte before the first span", {9}, 9},
        {"the byte after the first span", {12, 15}, 15},
        {"between the spans", {20, 31}, 20},
        {"the byte after the last span", {40}, 40},
        {"the first byte", {0}, 0},
        {"the last byte", {49}, 49},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> before(50, 7);
        std::vector<std::uint8_t> after = before;
        for (std::size_t at : c.changed) after[at] = 8;
        EXPECT_EQ(EditableBytes::firstChangeOutside(before, after, spans), c.found) << c.what;
    }
    // Spans in any order, overlapping.
    const std::vector<std::uint8_t> before(50, 0);
    std::vector<std::uint8_t> after = before;
    after[25] = 1;
    const std::vector<Span> unordered{{30, 10}, {20, 8}, {22, 2}};
    EXPECT_EQ(EditableBytes::firstChangeOutside(before, after, unordered), std::nullopt);
    after[28] = 1;
    EXPECT_EQ(EditableBytes::firstChangeOutside(before, after, unordered), 28u);
}

// The run's offsets reach the records' own bytes: a product's span is that product, the groups'
// span the groups record.
TEST(EditableBytes, SpansAreTheRecords) {
    auto library = std::make_unique<ProductLibrary>();
    auto groups = std::make_unique<ProductGroups_Tag>();
    std::memset(library.get(), 0, sizeof *library);
    std::memset(groups.get(), 0, sizeof *groups);
    const Span fifth = Span::product(4);
    EXPECT_EQ(EditableBytes::byteAt(*library, *groups, fifth.offset),
              reinterpret_cast<std::uint8_t*>(&library->products[4]));
    EXPECT_EQ(fifth.size, sizeof(Product));
    EXPECT_EQ(EditableBytes::byteAt(*library, *groups, Span::lanes().offset),
              reinterpret_cast<std::uint8_t*>(&library->laneProduct));
    EXPECT_EQ(EditableBytes::byteAt(*library, *groups, Span::groups().offset),
              reinterpret_cast<std::uint8_t*>(groups.get()));
    EXPECT_EQ(Span::groups().offset + Span::groups().size, EditableBytes::kSize);
    EXPECT_EQ(EditableBytes::byteAt(*library, *groups, EditableBytes::kSize), nullptr);

    library->products[4].cookTemp = 375;
    const std::vector<std::uint8_t> bytes = EditableBytes::copy(*library, *groups);
    ASSERT_EQ(bytes.size(), EditableBytes::kSize);
    EXPECT_EQ(std::memcmp(bytes.data() + fifth.offset, &library->products[4], sizeof(Product)), 0);
}

}  // namespace
