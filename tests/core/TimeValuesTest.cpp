#include <gtest/gtest.h>

#include "convert/TimeValues.h"

namespace {

TEST(TimeValues, TextOfSeconds) {
    struct Case {
        std::uint16_t seconds;
        const char* full;
        const char* shortForm;
    };
    const Case cases[] = {
        {0, "00:00", "00:00"},        {59, "00:59", "00:59"},       {60, "01:00", "01:00"},
        {180, "03:00", "03:00"},      {600, "10:00", "10:00"},      {3599, "59:59", "59:59"},
        {3600, "01:00:00", "00:00"},  {5940, "01:39:00", "39:00"},  {7200, "02:00:00", "00:00"},
        {36000, "10:00:00", "00:00"}, {60000, "16:40:00", "40:00"}, {65535, "18:12:15", "12:15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility_getTimeString(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(Utility_getTimeString1(c.seconds), c.shortForm) << c.seconds;
    }
}

TEST(TimeValues, PickerTimeToSeconds) {
    EXPECT_EQ(Utility_getTimeSeconds(TimeValue{23, 59, 59}), 86399u);
    EXPECT_EQ(Utility_getTimeSeconds(TimeValue{18, 12, 16}), 65536u);  // not cut to 16 bits
    EXPECT_EQ(Utility_getTimeString(TimeValue{9, 5, 7}), "09:05:07");
    EXPECT_EQ(Utility_getTimeString1(TimeValue{9, 5, 7}), "05:07");
}

TEST(TimeValues, EverySixteenBitCountRoundTrips) {
    // The counter is wider than 16 bits, since a 16-bit one would wrap to 0 and never end the
    // loop.
    for (unsigned s = 0; s <= 65535; ++s) {
        const TimeValue t = Utility_getTimeValue(static_cast<std::uint16_t>(s));
        // 65535 seconds is 18:12:15, hence the limit of 18 hours.
        ASSERT_TRUE(t.minutes < 60 && t.seconds < 60 && t.hours <= 18) << s;
        ASSERT_EQ(Utility_getTimeSeconds(t), s);
        ASSERT_EQ(Utility_getTimeValue1(static_cast<std::uint16_t>(s)), t);
    }
}

}  // namespace
