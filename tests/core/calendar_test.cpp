#include "core/calendar.h"

#include <gtest/gtest.h>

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
        {1, 1, 1900, 693902, "01-01-1900", "01-01-00"}, {12, 31, 1999, 730425, "12-31-1999", "12-31-99"},
        {1, 1, 2000, 730426, "01-01-2000", "01-01-00"}, {2, 29, 2000, 730485, "02-29-2000", "02-29-00"},
        {3, 1, 2000, 730486, "03-01-2000", "03-01-00"}, {1, 31, 2006, 732648, "01-31-2006", "01-31-06"},
        {3, 31, 2006, 732707, "03-31-2006", "03-31-06"}, {8, 31, 2006, 732860, "08-31-2006", "08-31-06"},
        {12, 31, 2099, 766950, "12-31-2099", "12-31-99"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MakeDayNumber(r.m, r.d, r.y), r.n) << r.longForm;
        EXPECT_EQ(FormatDayLong(r.n), r.longForm);
        EXPECT_EQ(FormatDayShort(r.n), r.shortForm);
    }
}

}  // namespace
}  // namespace pelvane
