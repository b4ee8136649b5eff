#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport.h"
#include "convert/Utf8Fields.h"
#include "data/ImageRules.h"
#include "data/ProductRules.h"

namespace {

// A product whose fields all hold values that no rule writes, so a wrong store shows.
Product sentinelProduct() {
    // Clearing the whole struct first also sets any padding bytes, so that the byte comparisons
    // below do not depend on leftover memory. Fields not named here, such as the shake times, stay
    // 0.
    Product p;
    std::memset(&p, 0, sizeof p);
    p.holdTime = 111;
    p.cookTime = 222;
    p.cookTemp = 333;
    p.cookFlex = 44;
    p.drainTimer = 555;
    p.instantOn = 66;
    p.filterCount = 77;
    return p;
}

TEST(ProductValues, NumbersAreCheckedAgainstTheirRangeAndUnit) {
    struct Case {
        ProductValue value;
        std::uint8_t unit;
        int v;
        const char* refusal;
    };
    const char* const f = "Value is out of valid range! Valid range is from 32°F to 375°F";
    const char* const c = "Value is out of valid range! Valid range is from 0°C to 190°C";
    const Case cases[] = {
        {ProductValue::CookTemp, 1, 31, f},
        {ProductValue::CookTemp, 1, 32, nullptr},
        {ProductValue::CookTemp, 1, 375, nullptr},
        {ProductValue::CookTemp, 1, 500, f},
        {ProductValue::CookTemp, 7, 31, f},  // any unit but 0 is Fahrenheit
        {ProductValue::CookTemp, 0, 0, nullptr},
        {ProductValue::CookTemp, 0, 190, nullptr},
        {ProductValue::CookTemp, 0, 191, c},
        {ProductValue::CookTemp, 0, -1, c},
        {ProductValue::CookFlex, 1, 9, nullptr},
        {ProductValue::CookFlex, 1, 10, "Value is out of valid range! Valid range is from 0 to 9"},
        {ProductValue::FilterCount, 1, 30, nullptr},
        {ProductValue::FilterCount, 1, 31, "Value is out of valid range! Valid range is from 0 to 30"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("value " + std::to_string(int(k.value)) + ", unit " + std::to_string(k.unit) + ", v " +
                     std::to_string(k.v));
        Product p = sentinelProduct();
        const Product before = p;
        const Outcome check = enterNumber(p, k.value, k.v, k.unit);
        if (k.refusal) {
            EXPECT_FALSE(check.ok);
            EXPECT_EQ(check.message, k.refusal);
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << "a refused number changed the record";
            continue;
        }
        EXPECT_TRUE(check.ok);
        EXPECT_EQ(check.message, "");
        const int stored = k.value == ProductValue::CookTemp   ? p.cookTemp
                           : k.value == ProductValue::CookFlex ? p.cookFlex
                                                               : p.filterCount;
        EXPECT_EQ(stored, k.v);
    }
}

TEST(ProductValues, DurationsAboveTheirMaximumAreRefusedNotCut) {
    struct Case {
        ProductValue value;
        std::uint32_t seconds;
        std::uint16_t Product::*field;
        const char* refusal;
    };
    const Case cases[] = {
        {ProductValue::HoldTime, 60000, &Product::holdTime, nullptr},
        {ProductValue::HoldTime, 60001, &Product::holdTime,
         "Value is out of valid range! Valid range is from 00:00 to 16:40:00"},
        {ProductValue::HoldTime, 65536, &Product::holdTime,
         "Value is out of valid range! Valid range is from 00:00 to 16:40:00"},
        {ProductValue::InstantOn, 600, &Product::instantOn, nullptr},
        {ProductValue::InstantOn, 601, &Product::instantOn,
         "Value is out of valid range! Valid range is from 00:00 to 10:00"},
        {ProductValue::DrainTimer, 5940, &Product::drainTimer, nullptr},
        {ProductValue::DrainTimer, 5941, &Product::drainTimer,
         "Value is out of valid range! Valid range is from 00:00 to 01:39:00"},
        {ProductValue::CookTime, 3600, &Product::cookTime, nullptr},
        {ProductValue::CookTime, 3601, &Product::cookTime,
         "Value is out of valid range! Valid range is from 00:00 to 01:00:00"},
        {ProductValue::CookTime, 86399, &Product::cookTime,
         "Value is out of valid range! Valid range is from 00:00 to 01:00:00"},
        {ProductValue::CookTime, 65536 + 5, &Product::cookTime,
         "Value is out of valid range! Valid range is from 00:00 to 01:00:00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(int(k.value)) + " at " + std::to_string(k.seconds));
        Product p = sentinelProduct();
        const Product before = p;
        const Outcome check = enterDuration(p, k.value, k.seconds);
        EXPECT_EQ(check.ok, k.refusal == nullptr);
        EXPECT_EQ(check.message, k.refusal ? k.refusal : "");
        if (k.refusal) {
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        } else {
            EXPECT_EQ(p.*k.field, k.seconds);
        }
    }
}

// Each step is checked against what the steps before it left in the record.
struct DurationStep {
    // One entry to make on a record that earlier steps have already changed; refusal is nullptr
    // when the entry must be accepted.
    ProductValue value;
    std::uint32_t seconds;
    const char* refusal;
};

// Applies the steps in order to one record, so moving a step can change the outcome of later ones.
// A refused step must leave all bytes as they were; an accepted one is confirmed by later steps
// and by the caller's final checks.
void runSteps(Product& p, std::initializer_list<DurationStep> steps) {
    int n = 0;
    for (const DurationStep& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        // Taken anew for each step, because earlier accepted entries have rightly changed the
        // record.
        const Product before = p;
        const Outcome check = enterDuration(p, step.value, step.seconds);
        EXPECT_EQ(check.ok, step.refusal == nullptr);
        EXPECT_EQ(check.message, step.refusal ? step.refusal : "");
        if (step.refusal) {
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        }
    }
}

constexpr const char* kLessThanCook = "Value is out of valid range! Value must be less than cook time";
constexpr const char* kLessThanCookAndShake2 =
    "Value is out of valid range! Value must be less than cook time\nand less than shake 2 time";
constexpr const char* kShake2Refused =
    "Value is out of valid range! Value must be less than cook time\nand more than shake 1 time";
constexpr const char* kShakeSum =
    "Value is out of valid range! cook time must not be less than\nshake 1 time + shake 2 time";
constexpr const char* kCookRange = "Value is out of valid range! Valid range is from 00:00 to 01:00:00";

TEST(ProductValues, ShakeTimesFollowTheCookTimeAndEachOther) {
    Product p = sentinelProduct();
    p.cookTime = 0;
    runSteps(p, {
                    {ProductValue::ShakeTime1, 0, kLessThanCook},  // with no cook time not even 0 passes
                    {ProductValue::ShakeTime2, 0, kShake2Refused},
                    {ProductValue::CookTime, 180, nullptr},
                    {ProductValue::ShakeTime1, 60, nullptr},
                    {ProductValue::ShakeTime2, 60, kShake2Refused},  // must be above shake 1
                    {ProductValue::ShakeTime2, 120, nullptr},
                    {ProductValue::ShakeTime1, 120, kLessThanCookAndShake2},
                    {ProductValue::ShakeTime1, 119, nullptr},
                    {ProductValue::ShakeTime2, 180, kShake2Refused},  // not below the cook time
                    {ProductValue::ShakeTime2, 0, nullptr},           // 0 switches it off whatever shake 1 is
                    {ProductValue::ShakeTime1, 180, kLessThanCook},
                    {ProductValue::ShakeTime1, 179, nullptr},
                });
    EXPECT_EQ(p.cookTime, 180);
    EXPECT_EQ(p.shakeTime1, 179);
    EXPECT_EQ(p.shakeTime2, 0);
}

TEST(ProductValues, CookTimeChecksTheShakeSumBeforeItsRange) {
    Product p = sentinelProduct();
    p.shakeTime1 = 0;
    p.shakeTime2 = 0;
    runSteps(p, {
                    {ProductValue::CookTime, 3600, nullptr},
                    {ProductValue::ShakeTime1, 1200, nullptr},
                    {ProductValue::ShakeTime2, 3000, nullptr},  // the sum may pass the cook time here
                    {ProductValue::CookTime, 3599, kShakeSum},
                    {ProductValue::CookTime, 4199, kShakeSum},
                    {ProductValue::CookTime, 4200, kCookRange},
                    {ProductValue::CookTime, 86399, kCookRange},
                });
    EXPECT_EQ(p.cookTime, 3600);
    EXPECT_EQ(p.shakeTime1, 1200);
    EXPECT_EQ(p.shakeTime2, 3000);
}

// Durations below an hour show as minutes and seconds, from an hour on with the hours in front: 65
// gives 01:05 and 5940 gives 01:39:00. The unit only picks the letter after a temperature; the
// number is shown as stored, without conversion.
TEST(ProductValues, LabelTextsShowEachFieldInItsForm) {
    Product p = sentinelProduct();
    p.cookTemp = 350;
    p.cookTime = 180;
    p.holdTime = 7200;
    p.shakeTime1 = 5;
    p.shakeTime2 = 65;
    p.drainTimer = 5940;
    p.instantOn = 600;
    p.cookFlex = 4;
    p.filterCount = 30;
    EXPECT_EQ(valueText(p, ProductValue::CookTemp, 1), "350°F");
    EXPECT_EQ(valueText(p, ProductValue::CookTemp, 2), "350°F");
    p.cookTemp = 180;
    EXPECT_EQ(valueText(p, ProductValue::CookTemp, 0), "180°C");
    EXPECT_EQ(valueText(p, ProductValue::CookTime, 1), "03:00");
    EXPECT_EQ(valueText(p, ProductValue::HoldTime, 1), "02:00:00");
    EXPECT_EQ(valueText(p, ProductValue::ShakeTime1, 1), "00:05");
    EXPECT_EQ(valueText(p, ProductValue::ShakeTime2, 1), "01:05");
    EXPECT_EQ(valueText(p, ProductValue::DrainTimer, 1), "01:39:00");
    EXPECT_EQ(valueText(p, ProductValue::InstantOn, 1), "10:00");
    EXPECT_EQ(valueText(p, ProductValue::CookFlex, 1), "4");
    EXPECT_EQ(valueText(p, ProductValue::FilterCount, 1), "30");
}

// Disabling sets the group mask to 1, whatever it was. The former 0x0A is not kept anywhere in the
// record, so enabling again cannot bring it back.
TEST(ProductSwitches, DisablingLeavesEveryGroupAndEnablingDoesNotRejoin) {
    Product p = sentinelProduct();
    p.groupMask = 0x0A;
    setProductEnabled(p, true);
    EXPECT_EQ(p.productEnabled, 1);
    EXPECT_EQ(p.groupMask, 0x0A);
    setProductEnabled(p, false);
    EXPECT_EQ(p.productEnabled, 0);
    EXPECT_EQ(p.groupMask, 1);
    setProductEnabled(p, true);
    EXPECT_EQ(p.groupMask, 1);

    setAifEnabled(p, true);
    EXPECT_EQ(p.aifEnabled, 1);
    setAifEnabled(p, false);
    EXPECT_EQ(p.aifEnabled, 0);
}

// A position of -1 or 3 is ignored. That keeps a stored 5, which the list cannot show, from being
// replaced just because nothing valid is selected.
TEST(ProductSwitches, BasketPositionOutsideTheListKeepsTheStoredValue) {
    Product p = sentinelProduct();
    setBasketOption(p, 2);
    EXPECT_EQ(p.basketOption, 2);
    setBasketOption(p, 0);
    EXPECT_EQ(p.basketOption, 0);
    p.basketOption = 5;  // from another tool's file
    setBasketOption(p, -1);
    setBasketOption(p, 3);
    EXPECT_EQ(p.basketOption, 5);
}

// Deleting does not clear the record: some fields get defaults that are not 0, others are left
// alone. All fields that must survive get a recognisable value first, or already have one from the
// menu, so that a plain memset in the function under test would fail here.
TEST(ProductDelete, ResetsTheCookValuesAndKeepsEverythingElse) {
    TestMenu menu;
    Product& p = menu.library->products[0];  // enabled, named, with an image and a group
    p.groupMask = 0x06;
    p.shakeTime1 = 10;
    p.shakeTime2 = 20;
    p.filterCount = 12;
    p.instantOn = 45;
    p.reserved583 = 0xA1;
    p.reserved591 = 0xA2;
    std::memset(p.reserved607, 0xA3, sizeof p.reserved607);
    p.crc = 0x1234;

    // Starts as a copy, so only the changes a deletion may make are listed; everything not listed,
    // reserved bytes and checksum included, has to stay the same. A field newly reset by the
    // function must be added here.
    Product expected = p;
    std::memset(expected.name, 0, sizeof expected.name);
    expected.holdTime = 0;
    expected.cookTime = 0;
    // The lowest temperature allowed in Fahrenheit, not 0, which would be out of range there.
    expected.cookTemp = 32;
    expected.cookFlex = 4;
    expected.shakeTime1 = 0;
    expected.shakeTime2 = 0;
    // The same mask that disabling a product leaves behind.
    expected.groupMask = 1;
    expected.imageIndex = 0;
    expected.productEnabled = 0;
    expected.aifEnabled = 1;
    expected.filterCount = 0;

    resetDeletedProduct(p);
    EXPECT_EQ(std::memcmp(&p, &expected, sizeof p), 0);
    EXPECT_EQ(p.drainTimer, 30);
    EXPECT_EQ(p.instantOn, 45);
    EXPECT_EQ(p.basketOption, 2);
}

// Each line break becomes one space and nothing is trimmed, so breaks at the ends show as spaces.
TEST(ProductNames, ListCellShowsOneLine) {
    EXPECT_EQ(listCellText(u"AB\nCD"), u"AB CD");
    EXPECT_EQ(listCellText(u"\nA\n"), u" A ");
    EXPECT_EQ(listCellText(u""), u"");
}

// Gives each test a fresh menu in which just four names are set: three in English and one in
// French. Tests enter names mostly for product 0, which starts without any, and look for clashes
// with these four.
class ProductNameEntry : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu comes with names of its own; clearing them keeps an unexpected duplicate from
        // deciding a test.
        for (Product& p : menu.library->products) std::memset(p.name, 0, sizeof p.name);
        name(3, LangEnglish, u"FRIES");
        name(4, LangEnglish, u"AB\nCD");
        name(25, LangEnglish, u"NUGGETS");  // a disabled product
        name(5, LangFrench, u"POULET");
    }
    // Stores straight into the field, past the duplicate check, to set up a starting state. It has
    // to return void because ASSERT_TRUE leaves the function with a plain return; a failure here
    // does not stop the calling test by itself.
    void name(int product, std::uint8_t lang, const std::u16string& text) {
        ASSERT_TRUE(Utility_storeNameField(menu.library->products[product].name[lang], text));
    }
    std::u16string stored(int product, std::uint8_t lang) const {
        return Utility_readNameField(menu.library->products[product].name[lang]);
    }
    TestMenu menu;
};

// The check covers all products, disabled ones too, and a refused entry keeps the old name. The
// name with a line break must match its stored form exactly.
TEST_F(ProductNameEntry, RefusesAnotherProductsNameInTheSameLanguage) {
    name(0, LangEnglish, u"OLD");
    for (const std::u16string taken : {u"FRIES", u"AB\nCD", u"NUGGETS"}) {
        const Outcome check = enterProductName(*menu.library, 0, LangEnglish, taken);
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.message, "Product name is duplicated!");
        EXPECT_EQ(stored(0, LangEnglish), u"OLD");
    }
}

TEST_F(ProductNameEntry, AcceptsNamesThatDifferInCaseLineBreakOrLanguage) {
    struct Case {
        std::uint8_t lang;
        std::u16string text;
    };
    const Case cases[] = {
        {LangEnglish, u"fries"}, {LangEnglish, u"AB CD"}, {LangEnglish, u"ABCD"},
        {LangEnglish, u"AB\nC"}, {LangFrench, u"FRIES"},  // another product's English name
        {LangGerman, u"POULET"},                          // another product's French name
    };
    for (const Case& c : cases) {
        const Outcome check = enterProductName(*menu.library, 0, c.lang, c.text);
        EXPECT_TRUE(check.ok) << check.message;
        EXPECT_EQ(stored(0, c.lang), c.text);
    }
}

TEST_F(ProductNameEntry, ComparesOnlyUpToTheTerminator) {
    // A field from another tool may carry bytes after its zero; they are no part of the name.
    char* field = menu.library->products[7].name[LangEnglish];
    // Nine bytes: WINGS, its zero and three more letters. Comparing the full width of the field
    // would find a difference and let the duplicate through.
    std::memcpy(field, "WINGS\0XYZ", 9);
    EXPECT_EQ(enterProductName(*menu.library, 0, LangEnglish, u"WINGS").message, "Product name is duplicated!");
}

// A product is not compared with itself, so confirming an unchanged name works. Empty names are
// exempt from the duplicate check; otherwise only one product could go without a name in a
// language.
TEST_F(ProductNameEntry, OwnNameAndEmptyNamesAreAlwaysStored) {
    EXPECT_TRUE(enterProductName(*menu.library, 3, LangEnglish, u"FRIES").ok);
    EXPECT_EQ(stored(3, LangEnglish), u"FRIES");
    EXPECT_TRUE(enterProductName(*menu.library, 3, LangEnglish, u"").ok);
    EXPECT_TRUE(enterProductName(*menu.library, 4, LangEnglish, u"").ok);
    for (int product : {3, 4})
        for (char c : menu.library->products[product].name[LangEnglish]) EXPECT_EQ(c, 0);
}

TEST_F(ProductNameEntry, StoringZeroFillsTheField) {
    char* field = menu.library->products[0].name[LangRussian];
    std::memset(field, 'Q', kProductNameWidth);
    ASSERT_TRUE(enterProductName(*menu.library, 0, LangRussian, u"\u0416A").ok);
    EXPECT_EQ(std::memcmp(field,
                          "\xD0\x96"
                          "A",
                          3),
              0);
    for (int i = 3; i < kProductNameWidth; ++i) EXPECT_EQ(field[i], 0) << i;
}

// The limit is in bytes of UTF-8, not in characters: 19 letters of 3 bytes make 57 and fit, one
// more A makes 58 and does not. The display's limit of six Katakana letters plays no part in this
// function. The caller has to look at ok, since the message stays empty.
TEST_F(ProductNameEntry, ANameTooLongForTheFieldIsRefusedSilently) {
    name(0, LangKatakana, u"OLD");
    EXPECT_TRUE(enterProductName(*menu.library, 1, LangKatakana, std::u16string(19, u'\u30A2')).ok);  // 57 bytes
    const Outcome check = enterProductName(*menu.library, 0, LangKatakana, std::u16string(19, u'\u30A2') + u"A");
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.message, "");
    EXPECT_EQ(stored(0, LangKatakana), u"OLD");
}

// Disabled products count as users too. Index 0 is in use here because all the other products
// point to it.
TEST(ImageRules, APictureInUseByAnyProductCannotGo) {
    TestMenu menu;
    for (Product& p : menu.library->products) p.imageIndex = 0;
    menu.library->products[30].imageIndex = 9;  // product 31 is disabled
    EXPECT_TRUE(isImageInUse(*menu.library, 9));
    EXPECT_FALSE(isImageInUse(*menu.library, 8));
    EXPECT_TRUE(isImageInUse(*menu.library, 0));
}

// Indexes above the removed one drop by one, so that they still point to the same picture: 7
// becomes 6 and 9 becomes 8, while 3 and 0 stay. No product points at 5 itself, so the test
// settles nothing for that case; whether a picture is in use has to be asked before it is removed.
TEST(ImageRules, LaterPicturesMoveDownAfterADeletion) {
    TestMenu menu;
    for (Product& p : menu.library->products) p.imageIndex = 0;
    menu.library->products[0].imageIndex = 3;
    menu.library->products[1].imageIndex = 7;
    menu.library->products[39].imageIndex = 9;
    renumberAfterImageRemoved(*menu.library, 5);
    EXPECT_EQ(menu.library->products[0].imageIndex, 3);
    EXPECT_EQ(menu.library->products[1].imageIndex, 6);
    EXPECT_EQ(menu.library->products[39].imageIndex, 8);
    EXPECT_EQ(menu.library->products[2].imageIndex, 0);
}

}  // namespace
