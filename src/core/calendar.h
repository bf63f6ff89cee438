#pragma once
// The program's day numbers: day 1 is 03-01-0000 of the proleptic Gregorian calendar (year 0 a leap
// year), so 01-01-2000 is 730426; 0 means no date. All arithmetic is exact integer arithmetic.

#include <cstdint>
#include <string>

namespace pelvane {

using DayNumber = std::int32_t;
class Messages;

bool IsLeapYear(std::int64_t year);
DayNumber MakeDayNumber(std::int64_t month, std::int64_t day, std::int64_t year);
void SplitDayNumber(DayNumber n, int& month, int& day, int& year);
DayNumber DayOfYearToDay(std::int64_t dayOfYear, std::int64_t year);
void DayToDayOfYear(DayNumber n, int& dayOfYear, int& year);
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
