#include "convert/TimeValues.h"

namespace {
void appendTwoDigits(std::string& text, int value) {
    if (value < 10) text += '0';
    text += std::to_string(value);
}
}  // namespace

// The largest input, 65535, gives 18:12:15, so hours stay within 0-18.
TimeValue Utility_getTimeValue(std::uint16_t seconds) {
    const int hours = seconds / 3600;
    const int rest = seconds % 3600;
    const int minutes = rest / 60;
    return TimeValue{hours, minutes, rest - 60 * minutes};
}

TimeValue Utility_getTimeValue1(std::uint16_t seconds) { return Utility_getTimeValue(seconds); }

std::string Utility_getTimeString(const TimeValue& time) {
    std::string text;
    if (time.hours > 0) {
        appendTwoDigits(text, time.hours);
        text += ':';
    }
    // The MM:SS part is shared: 3661 seconds give "01:" and then "01:01".
    return text + Utility_getTimeString1(time);
}

std::string Utility_getTimeString(std::uint16_t seconds) {
    return Utility_getTimeString(Utility_getTimeValue(seconds));
}

std::string Utility_getTimeString1(const TimeValue& time) {
    std::string text;
    appendTwoDigits(text, time.minutes);
    text += ':';
    appendTwoDigits(text, time.seconds);
    return text;
}

std::string Utility_getTimeString1(std::uint16_t seconds) {
    return Utility_getTimeString1(Utility_getTimeValue1(seconds));
}

std::uint32_t Utility_getTimeSeconds(const TimeValue& time) {
    // 23:59:59 gives 86399, more than 16 bits hold, hence the wider result.
    return static_cast<std::uint32_t>((time.hours * 60 + time.minutes) * 60 + time.seconds);
}
