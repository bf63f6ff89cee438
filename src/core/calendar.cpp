#include "core/calendar.h"

#include <cmath>
#include <limits>

#include "core/numeric.h"
#include "platform/messages.h"

namespace pelvane {
namespace {

// Integer division rounded toward minus infinity.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::string twoDigits(int v) {
    return (v < 10 && v >= 0 ? "0" : "") + plainText(v);
}

// The last `width` characters of the blank-signed year text.
std::string yearTail(std::int64_t year, std::size_t width) {
    std::string y = signedText(year);
    return y.size() > width ? y.substr(y.size() - width) : y;
}

constexpr const char* kDateTitle = "Date input error";

std::int64_t dayNumber64(std::int64_t month, std::int64_t day, std::int64_t year) {
    std::int64_t m = month + 1, y = year;
    if (m < 4) {  // January and February count as months 13 and 14 of the year before
        m += 12;
        y -= 1;
    }
    return floorDiv(1461 * y, 4) + day + floorDiv(306 * m, 10) - floorDiv(y, 100) + floorDiv(y, 400) - 122;
}

DayNumber fitted(std::int64_t n) {
    return n >= std::numeric_limits<DayNumber>::min() && n <= std::numeric_limits<DayNumber>::max()
               ? static_cast<DayNumber>(n)
               : DayNumber{0};
}

}  // namespace

bool IsLeapYear(std::int64_t year) {
    if (year % 400 == 0) return true;
    if (year % 100 == 0) return false;
    return year % 4 == 0;
}

DayNumber MakeDayNumber(std::int64_t month, std::int64_t day, std::int64_t year) {
    // Years a whole file's worth of bytes could name stay far inside 64 bits; larger ones give 0.
    constexpr std::int64_t kYearLimit = std::int64_t(1) << 40;
    if (year > kYearLimit || year < -kYearLimit || month > kYearLimit || month < -kYearLimit ||
        day > kYearLimit || day < -kYearLimit)
        return 0;
    return fitted(dayNumber64(month, day, year));
}

void SplitDayNumber(DayNumber n, int& month, int& day, int& year) {
    std::int64_t a = static_cast<std::int64_t>(n) + 122;
    std::int64_t t = floorDiv(4 * a, 1461);
    std::int64_t b = a + floorDiv(t, 100) - floorDiv(t, 400);
    std::int64_t y = floorDiv(4 * b, 1461);
    if (y != t) b = a + floorDiv(y, 100) - floorDiv(y, 400);
    std::int64_t c = b - floorDiv(1461 * y, 4);
    std::int64_t m = floorDiv(10 * c - 1, 306);
    if (m < 4) {
        y -= 1;
        c = a + floorDiv(y, 100) - floorDiv(y, 400) - floorDiv(1461 * y, 4);
        m = floorDiv(10 * c - 1, 306);
    }
    std::int64_t d = c - floorDiv(306 * m, 10);
    std::int64_t mo = m - 1;
    if (mo > 12) {
        mo -= 12;
        y += 1;
    }
    month = static_cast<int>(mo);
    day = static_cast<int>(d);
    year = static_cast<int>(y);
}

DayNumber DayOfYearToDay(std::int64_t dayOfYear, std::int64_t year) {
    return MakeDayNumber(1, dayOfYear, year);
}

void DayToDayOfYear(DayNumber n, int& dayOfYear, int& year) {
    int m, d;
    SplitDayNumber(n, m, d, year);
    dayOfYear = static_cast<int>(std::int64_t(n) - dayNumber64(1, 1, year) + 1);
}

void DayOfYearCounter::of(DayNumber n, int& dayOfYear, int& year) {
    // Counting on stays inside the calendar, where a year's days run from its first to the next one's.
    if (known && std::int64_t(n) == std::int64_t(last) + 1 && n < nextYearStart && IsCalendarDay(n)) {
        ++lastDayOfYear;
    } else {
        DayToDayOfYear(n, lastDayOfYear, lastYear);
        nextYearStart = dayNumber64(1, 1, std::int64_t(lastYear) + 1);
        known = true;
    }
    last = n;
    dayOfYear = lastDayOfYear;
    year = lastYear;
}

std::string FormatDayLong(DayNumber n) {
    int m, d, y;
    SplitDayNumber(n, m, d, y);
    return twoDigits(m) + "-" + twoDigits(d) + "-" + yearTail(y, 4);
}

std::string FormatDayShort(DayNumber n) {
    int m, d, y;
    SplitDayNumber(n, m, d, y);
    return twoDigits(m) + "-" + twoDigits(d) + "-" + yearTail(y, 2);
}

DayNumber ParseDateEntry(Messages& messages, std::string& text, bool& ok) {
    auto fail = [&](const char* message) {
        messages.show(message, kDateTitle, Buttons::Ok, Icon::None);
        return DayNumber{0};
    };
    constexpr const char* kFormatMessage =
        "Please enter a date (greater than 1900) formated like: MM/DD/YYYY";
    if (text.size() < 8 || text.size() > 10) return fail(kFormatMessage);

    // Every character at or below "/" separates; every other one is a digit, letters counting as 0.
    // Ten characters hold at most ten digits, so 64-bit integers never overflow here.
    std::int64_t month = 0, day = 0, acc = 0;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 47) {
            if (month > 0)
                day = acc;
            else
                month = acc;
            acc = 0;
        } else {
            acc = acc * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
        }
    }
    std::int64_t year = acc;

    // A year past 9999 would be confirmed with four digits other than the ones stored.
    if (year < 1900 || year > 9999) return fail(kFormatMessage);
    if (month < 1 || month > 12) return fail("Enter a month between 1 and 12.");
    if (day < 1 || day > 31) return fail("Enter a day between 1 and 31.");
    if (IsLeapYear(year) && month == 2 && day > 29) return fail("February only has 29 days.");
    if (!IsLeapYear(year) && month == 2 && day > 28) return fail("February only has 28 days.");
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30)
        return fail("This month only has 30 days.");

    text =
        twoDigits(static_cast<int>(month)) + "-" + twoDigits(static_cast<int>(day)) + "-" + yearTail(year, 4);
    ok = true;
    return MakeDayNumber(month, day, year);
}

}  // namespace pelvane
