#pragma once
// The program's day numbers: day 1 is 03-01-0000 of the proleptic Gregorian calendar (year 0 a leap
// year), so 01-01-2000 is 730426; 0 means no date. All arithmetic is exact integer arithmetic.

#include <cstdint>
#include <string>

namespace pelvane {

using DayNumber = std::int32_t;
class Messages;

// The calendar's range, 01-01-0001 to 12-31-9999: a day number read from a file outside it (other
// than 0, no date) marks the file as damaged.
inline constexpr DayNumber kFirstCalendarDay = 307;
inline constexpr DayNumber kLastCalendarDay = 3652365;
constexpr bool IsCalendarDay(std::int64_t n) {
    return n >= kFirstCalendarDay && n <= kLastCalendarDay;
}
// A stored day: 0 (no date) or a day of the calendar.
constexpr bool IsStoredDay(std::int64_t n) {
    return n == 0 || IsCalendarDay(n);
}

bool IsLeapYear(std::int64_t year);
// A date whose day number does not fit a DayNumber gives 0 (no date), never a narrowed number.
DayNumber MakeDayNumber(std::int64_t month, std::int64_t day, std::int64_t year);
void SplitDayNumber(DayNumber n, int& month, int& day, int& year);
// The same rule: a result that does not fit a DayNumber gives 0.
DayNumber DayOfYearToDay(std::int64_t dayOfYear, std::int64_t year);
void DayToDayOfYear(DayNumber n, int& dayOfYear, int& year);
// DayToDayOfYear over days that mostly follow one another, as a season's run asks for them: the day
// after the one asked about last is counted on from it, any other day worked out in full. Either way
// the answer is DayToDayOfYear's.
class DayOfYearCounter {
public:
    void of(DayNumber n, int& dayOfYear, int& year);

private:
    bool known = false;
    DayNumber last = 0;
    int lastDayOfYear = 0, lastYear = 0;
    std::int64_t nextYearStart = 0;  // the day number of the first day of the year after lastYear
};
// "MM-DD-YYYY" and "MM-DD-YY" (the last four or two characters of the blank-signed year).
std::string FormatDayLong(DayNumber n);
std::string FormatDayShort(DayNumber n);

// Validates a typed date. On success rewrites text to "MM-DD-YYYY", sets ok and returns the day number;
// on failure shows its message under "Date input error" and returns 0, leaving text and ok alone.
DayNumber ParseDateEntry(Messages& messages, std::string& text, bool& ok);
inline DayNumber ParseDateEntry(Messages& messages, std::string& text) {
    bool ok = true;
    return ParseDateEntry(messages, text, ok);
}

}  // namespace pelvane
