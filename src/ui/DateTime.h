#pragma once

namespace QVBaseCore {

// A local calendar date and time of day.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    static DateTime Now();
    bool operator==(const DateTime&) const = default;
};

}  // namespace QVBaseCore
