#include "core/calendar.h"

#include <gtest/gtest.h>

#include <limits>
#include <ranges>
#include <vector>

#include "support/fakes.h"

namespace pelvane {
namespace {

TEST(Calendar, WorkedTable) {
    struct Row {
        int m, d, y;
        DayNumber n;
        const char* longForm;
        const char* shortForm;
    };
    const Row rows[] = {
        {1, 1, 1900, 693902, "01-01-1900", "01-01-00"},   {12, 31, 1999, 730425, "12-31-1999", "12-31-99"},
        {1, 1, 2000, 730426, "01-01-2000", "01-01-00"},   {2, 29, 2000, 730485, "02-29-2000", "02-29-00"},
        {3, 1, 2000, 730486, "03-01-2000", "03-01-00"},   {1, 31, 2006, 732648, "01-31-2006", "01-31-06"},
        {3, 31, 2006, 732707, "03-31-2006", "03-31-06"},  {8, 31, 2006, 732860, "08-31-2006", "08-31-06"},
        {12, 31, 2099, 766950, "12-31-2099", "12-31-99"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MakeDayNumber(r.m, r.d, r.y), r.n) << r.longForm;
        EXPECT_EQ(FormatDayLong(r.n), r.longForm);
        EXPECT_EQ(FormatDayShort(r.n), r.shortForm);
    }
}

// Walks every date of the years 1 to 9999 in order, with month lengths counted here from the Gregorian
// rule: each date must get the number after the one before, and split back to itself.
TEST(Calendar, EveryDateOfTheYears1To9999RoundTrips) {
    const int monthLength[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    DayNumber expected = 307;  // 01-01-0001
    long failures = 0;
    std::string firstFailure;
    for (int y = 1; y <= 9999; ++y) {
        bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        for (int m = 1; m <= 12; ++m) {
            int last = monthLength[m] + (m == 2 && leap ? 1 : 0);
            for (int d = 1; d <= last; ++d, ++expected) {
                DayNumber n = MakeDayNumber(m, d, y);
                int sm = 0, sd = 0, sy = 0;
                SplitDayNumber(n, sm, sd, sy);
                if (n != expected || sm != m || sd != d || sy != y) {
                    if (failures++ == 0)
                        firstFailure = std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y) +
                                       " gave " + std::to_string(n) + " (expected " +
                                       std::to_string(expected) + "), split " + std::to_string(sm) + "/" +
                                       std::to_string(sd) + "/" + std::to_string(sy);
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "first: " << firstFailure;
    EXPECT_EQ(expected - 1, 3652365);  // 12-31-9999
}

TEST(Calendar, DayZeroIsTheLeapDayOfYearZero) {
    EXPECT_EQ(FormatDayLong(0), "02-29- 0");
    EXPECT_EQ(FormatDayShort(0), "02-29- 0");
    EXPECT_EQ(MakeDayNumber(3, 1, 0), 1);
    // A year below 1000 keeps its blank-signed text: " 1" fits in four characters.
    EXPECT_EQ(FormatDayLong(307), "01-01- 1");
    EXPECT_EQ(FormatDayShort(307), "01-01- 1");
    EXPECT_EQ(FormatDayShort(MakeDayNumber(7, 4, 1776)), "07-04-76");
}

// A damaged file can hold any day number: each one still splits into a date that gives it back.
TEST(Calendar, AnyDayNumberSplitsAndComesBack) {
    for (DayNumber n : {std::numeric_limits<DayNumber>::min(), -730426, -1, 0, 1, 59, 60, 306, 307,
                        std::numeric_limits<DayNumber>::max()}) {
        int m = 0, d = 0, y = 0;
        SplitDayNumber(n, m, d, y);
        EXPECT_GE(m, 1) << n;
        EXPECT_LE(m, 12) << n;
        EXPECT_GE(d, 1) << n;
        EXPECT_LE(d, 31) << n;
        EXPECT_EQ(MakeDayNumber(m, d, y), n);
        EXPECT_FALSE(FormatDayLong(n).empty());
    }
    EXPECT_EQ(FormatDayLong(-1), "02-28- 0");
    EXPECT_EQ(FormatDayLong(MakeDayNumber(12, 31, -1)), "12-31--1");
}

TEST(Calendar, TheRangeOfStoredDaysIsTheYears1To9999) {
    EXPECT_EQ(MakeDayNumber(1, 1, 1), kFirstCalendarDay);
    EXPECT_EQ(MakeDayNumber(12, 31, 9999), kLastCalendarDay);
    EXPECT_FALSE(IsCalendarDay(kFirstCalendarDay - 1));
    EXPECT_TRUE(IsCalendarDay(kFirstCalendarDay));
    EXPECT_TRUE(IsCalendarDay(kLastCalendarDay));
    EXPECT_FALSE(IsCalendarDay(kLastCalendarDay + 1));
    EXPECT_FALSE(IsCalendarDay(0));
    EXPECT_TRUE(IsStoredDay(0));
    EXPECT_FALSE(IsStoredDay(-1));
    EXPECT_FALSE(IsStoredDay(std::numeric_limits<DayNumber>::min()));
}

// A date whose number does not fit 32 bits gives 0 (no date), never a wrapped number.
TEST(Calendar, MakeDayNumberNeverNarrows) {
    EXPECT_EQ(MakeDayNumber(1, 1, 5879610), 2147483397);  // still fits
    EXPECT_EQ(MakeDayNumber(1, 1, 6000000), 0);
    EXPECT_EQ(MakeDayNumber(1, 1, -6000000), 0);
    EXPECT_EQ(MakeDayNumber(1, 1, std::numeric_limits<std::int64_t>::max()), 0);
    EXPECT_EQ(MakeDayNumber(std::numeric_limits<std::int64_t>::min(), 1, 2000), 0);
    EXPECT_EQ(DayOfYearToDay(std::numeric_limits<std::int64_t>::max(), 2000), 0);
    EXPECT_EQ(DayOfYearToDay(std::numeric_limits<DayNumber>::max(), 2000), 0);
    // The lowest day number still has a day of the year of its own.
    int doy = 0, y = 0;
    DayToDayOfYear(std::numeric_limits<DayNumber>::min(), doy, y);
    EXPECT_GE(doy, 1);
    EXPECT_LE(doy, 366);
}

TEST(Calendar, MakeDayNumberTakesDaysOutsideTheMonth) {
    // Day 0 is the last day of the month before; day 32 of January is February 1.
    EXPECT_EQ(MakeDayNumber(3, 0, 2000), MakeDayNumber(2, 29, 2000));
    EXPECT_EQ(MakeDayNumber(1, 0, 2000), 730425);
    EXPECT_EQ(MakeDayNumber(1, 32, 2006), MakeDayNumber(2, 1, 2006));
}

TEST(Calendar, DayOfYear) {
    struct Row {
        DayNumber n;
        int dayOfYear, year;
    };
    const Row rows[] = {
        {730485, 60, 2000},                                            // 02-29-2000
        {730426, 1, 2000},  {730425, 365, 1999}, {730791, 366, 2000},  // 12-31-2000
        {732618, 1, 2006},  {732982, 365, 2006}, {732677, 60, 2006},   // 03-01-2006
        {693902, 1, 1900},  {694266, 365, 1900},
    };
    for (const Row& r : rows) {
        int doy = -1, y = -1;
        DayToDayOfYear(r.n, doy, y);
        EXPECT_EQ(doy, r.dayOfYear) << r.n;
        EXPECT_EQ(y, r.year) << r.n;
        EXPECT_EQ(DayOfYearToDay(r.dayOfYear, r.year), r.n) << r.dayOfYear << "/" << r.year;
    }
    // Day 366 of a year of 365 days is the first of the next year.
    EXPECT_EQ(DayOfYearToDay(366, 2006), 732983);
}

// The counter gives DayToDayOfYear's answer for every day of the calendar and beyond its ends, whether
// asked day after day or out of turn.
TEST(Calendar, DayOfYearCounterAgreesWithDayToDayOfYear) {
    // The first day whose answer differs; 0 when none does.
    auto firstWrong = [](DayOfYearCounter& counter, auto days) -> std::int64_t {
        for (std::int64_t n : days) {
            int doy = -1, y = -1, countedDoy = -2, countedY = -2;
            DayToDayOfYear(DayNumber(n), doy, y);
            counter.of(DayNumber(n), countedDoy, countedY);
            if (countedDoy != doy || countedY != y) return n == 0 ? -1 : n;
        }
        return 0;
    };
    DayOfYearCounter daily;
    EXPECT_EQ(firstWrong(daily, std::views::iota(std::int64_t(kFirstCalendarDay) - 800,
                                                 std::int64_t(kLastCalendarDay) + 800)),
              0);
    // Out of turn: back, the same day again, a jump over a year's end, the ends of the day numbers.
    DayOfYearCounter jumps;
    const std::int64_t high = std::numeric_limits<DayNumber>::max(),
                       low = std::numeric_limits<DayNumber>::min();
    const std::vector<std::int64_t> days{732982, 732983,  732982, 732982, 732983, 730791,   730426,
                                         730791, 730792,  693902, 694266, 694267, high - 1, high,
                                         low,    low + 1, 0,      1,      306,    307,      308};
    EXPECT_EQ(firstWrong(jumps, days), 0);
}

TEST(Calendar, IsLeapYear) {
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2004));
    EXPECT_FALSE(IsLeapYear(2006));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_TRUE(IsLeapYear(2400));
    EXPECT_TRUE(IsLeapYear(0));
}

TEST(Calendar, ParseDateEntry) {
    const char* kFormat = "Please enter a date (greater than 1900) formated like: MM/DD/YYYY";
    const char* kMonth = "Enter a month between 1 and 12.";
    const char* kDay = "Enter a day between 1 and 31.";
    const char* kFeb29 = "February only has 29 days.";
    const char* kFeb28 = "February only has 28 days.";
    const char* k30 = "This month only has 30 days.";
    struct Row {
        const char* entry;
        const char* text;  // the rewritten text; on failure the entry stays as it was
        DayNumber day;     // 0: refused
        const char* message;
    };
    const Row rows[] = {
        {"1/2/2006", "01-02-2006", 732619, nullptr},
        {"12-25-2006", "12-25-2006", 732976, nullptr},
        {"12.25.2006", "12-25-2006", 732976, nullptr},
        {"12 25 2006", "12-25-2006", 732976, nullptr},
        {"02-29-2000", "02-29-2000", 730485, nullptr},
        {"1-1-1900", "01-01-1900", 693902, nullptr},
        {"12-31-9999", "12-31-9999", 3652365, nullptr},
        {"2-29-2004", "02-29-2004", 731946, nullptr},
        {"07-31-2006", "07-31-2006", 732829, nullptr},
        {"1a-01-2006", "10-01-2006", 732891, nullptr},  // a letter counts as the digit 0
        {"/1/2/2006", "01-02-2006", 732619, nullptr},   // a separator before any digit leaves month 0
        {"1//2/2006", "01-02-2006", 732619, nullptr},   // the empty day is overwritten by the next one
        {"1/2/3/2006", "01-03-2006", 732620, nullptr},  // the last number before the year is the day
        {"  1/2/2006", "01-02-2006", 732619, nullptr},  // blanks are characters and separators
        {"1-1-02006", "01-01-2006", 732618, nullptr},   // leading zeros of the year
        // Length.
        {"1-1-06", "1-1-06", 0, kFormat},
        {"1/1/200", "1/1/200", 0, kFormat},
        {"12-25-2006 ", "12-25-2006 ", 0, kFormat},
        {"", "", 0, kFormat},
        // Year: below 1900, or above 9999 (it could not be shown back in four digits).
        {"2006-12-25", "2006-12-25", 0, kFormat},  // the year is 25
        {"12-25-06", "12-25-06", 0, kFormat},
        {"1-1-1899", "1-1-1899", 0, kFormat},
        {"1-1-12006", "1-1-12006", 0, kFormat},
        {"12252006", "12252006", 0, kFormat},
        {"1/2/2006:", "1/2/2006:", 0, kFormat},  // ":" is a digit 0: the year is 20060
        // Month, day and month lengths, in this order.
        {"13-01-2006", "13-01-2006", 0, kMonth},
        {"00-00-2006", "00-00-2006", 0, kMonth},
        {"13-40-2006", "13-40-2006", 0, kMonth},
        {"01-00-2006", "01-00-2006", 0, kDay},
        {"00-01-2006", "00-01-2006", 0, kDay},  // month 0 is overwritten: month 1, day 0
        {"ab-01-2006", "ab-01-2006", 0, kDay},
        {"01-32-2006", "01-32-2006", 0, kDay},
        {"1/2006", "1/2006", 0, kFormat},
        {"01--2006", "01--2006", 0, kDay},
        {"02-30-2000", "02-30-2000", 0, kFeb29},
        {"02-29-1900", "02-29-1900", 0, kFeb28},
        {"02-29-2100", "02-29-2100", 0, kFeb28},
        {"02-29-2006", "02-29-2006", 0, kFeb28},
        {"04-31-2006", "04-31-2006", 0, k30},
        {"06-31-2006", "06-31-2006", 0, k30},
        {"09-31-2006", "09-31-2006", 0, k30},
        {"11-31-2006", "11-31-2006", 0, k30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("entry \"") + r.entry + "\"");
        test::FakeMessages messages;
        if (r.message) messages.expect(r.message, "Date input error");
        std::string text = r.entry;
        bool ok = false;
        DayNumber day = ParseDateEntry(messages, text, ok);
        EXPECT_EQ(day, r.day);
        EXPECT_EQ(text, r.text);
        EXPECT_EQ(ok, r.message == nullptr);
        if (r.message) {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].buttons, Buttons::Ok);
            EXPECT_EQ(messages.shown()[0].icon, Icon::None);
        } else {
            EXPECT_TRUE(messages.shown().empty());
        }
    }
}

// On failure the flag keeps whatever the caller passed.
TEST(Calendar, ParseDateEntryLeavesTheFlagOnFailure) {
    test::FakeMessages messages;
    messages.expect("Enter a month between 1 and 12.", "Date input error");
    std::string text = "13-01-2006";
    bool ok = true;
    EXPECT_EQ(ParseDateEntry(messages, text, ok), 0);
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace pelvane
