// Durations: seconds in the records, a time of day in the time picker, text on the page.
#pragma once

#include <cstdint>
#include <string>

// A time of day as the picker holds it; the date it would carry means nothing here.
struct TimeValue {
    int hours = 0;    // 0-23
    int minutes = 0;  // 0-59
    int seconds = 0;  // 0-59
    friend bool operator==(const TimeValue&, const TimeValue&) = default;
};

TimeValue Utility_getTimeValue(std::uint16_t seconds);
TimeValue Utility_getTimeValue1(std::uint16_t seconds);

// HH:MM:SS when the hours are not zero, MM:SS otherwise; every field two digits.
std::string Utility_getTimeString(const TimeValue& time);
std::string Utility_getTimeString(std::uint16_t seconds);
// Always MM:SS: the hours are left out, so 3600 seconds show as 00:00.
std::string Utility_getTimeString1(const TimeValue& time);
std::string Utility_getTimeString1(std::uint16_t seconds);

// Seconds since midnight, 0-86399; callers check the field's maximum before narrowing.
std::uint32_t Utility_getTimeSeconds(const TimeValue& time);
