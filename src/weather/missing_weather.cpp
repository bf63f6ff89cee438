#include "weather/missing_weather.h"

#include <algorithm>

namespace pelvane {

std::vector<YearPart> yearParts(DayNumber first, DayNumber last) {
    std::vector<YearPart> parts;
    if (first < 1 || first > last) return parts;
    int dayOfYear = 0, year = 0, lastYear = 0;
    DayToDayOfYear(first, dayOfYear, year);
    DayToDayOfYear(last, dayOfYear, lastYear);
    for (int y = year; y <= lastYear; ++y)
        parts.push_back(
            {y, std::max(first, MakeDayNumber(1, 1, y)), std::min(last, MakeDayNumber(12, 31, y))});
    return parts;
}

}  // namespace pelvane
