#pragma once
// The missing-weather chooser works through a range of missing days one calendar year at a time: each
// of the network's files and each of the station's weather files holds one year.

#include <vector>

#include "core/calendar.h"

namespace pelvane {

struct YearPart {
    int year = 0;
    DayNumber first = 0;
    DayNumber last = 0;
};

// The parts of first..last that lie in one calendar year each, in order: 20 December of one year to
// 10 January two years later gives 20-31 December, the whole middle year and 1-10 January. Nothing
// for an empty range.
std::vector<YearPart> yearParts(DayNumber first, DayNumber last);

}  // namespace pelvane
