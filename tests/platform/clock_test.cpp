#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace pelvane {
namespace {

// The day after d (the host may pass midnight between setting and reading).
CalendarDate nextDay(CalendarDate d) {
    using namespace std::chrono;
    year_month_day ymd{
        sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}} +
        days{1}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Setting the date moves the program's own working date, whatever the host's is.
TEST(SystemClock, SetsTheWorkingDate) {
    SystemClock clock;
    for (CalendarDate d : {CalendarDate{2000, 2, 29}, CalendarDate{1999, 12, 31}, CalendarDate{2040, 1, 1}}) {
        clock.setSystemDate(d);
        CalendarDate got = clock.systemDate();
        EXPECT_TRUE(got == d || got == nextDay(d)) << got.year << "-" << got.month << "-" << got.day;
    }
    int s = clock.secondsSinceMidnight();
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 24 * 3600 + 1);  // a leap second
}

}  // namespace
}  // namespace pelvane
