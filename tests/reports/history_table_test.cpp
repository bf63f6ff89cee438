// The field report's history table: the fixed lines, the worked row, the column rules of both crop
// kinds and unit systems, and the rows computed from a field's days and lists.
#include "reports/history_table.h"

#include <gtest/gtest.h>

#include <limits>

#include "reports/report_fixtures.h"

namespace pelvane {
namespace {

using test::columns;

// Head and unit lines are 97 characters long for both kinds. The ordinary dash line, one blank and
// 96 dashes, is just as wide, while the hay one has 99 dashes and so runs three characters past
// its heading.
TEST(HistoryTable, FixedLinesHaveTheirWidths) {
    for (FieldKind kind : {FieldKind::Ordinary, FieldKind::Hay}) {
        EXPECT_EQ(historyHeadLine(kind).size(), 97u);
        EXPECT_EQ(historyUnitLine(kind, true).size(), 97u);
        EXPECT_EQ(historyUnitLine(kind, false).size(), 97u);
        EXPECT_EQ(historyHeadLine(kind).front(), ' ');
    }
    EXPECT_EQ(historyDashLine(FieldKind::Ordinary), " " + std::string(96, '-'));
    EXPECT_EQ(historyDashLine(FieldKind::Hay), " " + std::string(99, '-'));
    // From position 80 to the end of a 97-character line there are 17 characters, so this one
    // comparison fixes both the text and the place of the last three hay headings.
    EXPECT_EQ(historyUnitLine(FieldKind::Hay, true).substr(80), "   (in)  (in) No.");
}

HistoryRowValues workedRow(const EventRecord& irrigation) {
    HistoryRowValues v;
    v.day = MakeDayNumber(5, 1, 2006) + 12;
    v.index = 12;
    // Soil water equal to the capacity means a depletion of 0, shown as "000".
    v.soilWater = v.taw = 101.6f;
    v.gdd = 10;
    v.cumGdd = 200;
    v.etr = 5.08f;
    v.cumEtr = 50.8f;
    v.kc = 0.5f;
    v.kd = 1;
    v.etc = 2.54f;
    v.cumEtc = 25.4f;
    v.rootDepth = 0.3048f;
    v.irrigation = &irrigation;
    return v;
}

// Degree-days are temperature differences, so they are multiplied by 1.8 without adding 32: 10
// becomes 018.0 and 200 becomes 0360. The irrigation of 25 mm is 0.98 in, shown as 01.0, and the
// rain left unset shows as 0.0.
TEST(HistoryTable, TheWorkedRow) {
    const EventRecord irrigation{MakeDayNumber(5, 13, 2006), 25};
    const std::string row = historyRow(FieldKind::Ordinary, true, workedRow(irrigation));
    EXPECT_EQ(row,
              " 05-13-06  012  04.00  000  018.0  0360   0.200  02.00  0.50  1.00  0.100  01.00  1.00  01.0  "
              "0.0\r\n");
    // 97 characters as in the heading, plus the CR LF that the row itself carries.
    EXPECT_EQ(row.size(), 97u + 2);
}

// One column of a row laid out from given values, by kind and units.
struct ColumnCase {
    const char* what;
    FieldKind kind;
    bool english;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing, so whatever they point at must live at namespace scope.
    void (*set)(HistoryRowValues&);
    int column;  // 0-based among the blank-separated columns
    const char* expected;
};

// For a cut the second member is the cut number, not an amount in millimetres.
const EventRecord kIrrigation{0, 25}, kRain{0, 13}, kCut{0, 3};

TEST(HistoryTable, ColumnRules) {
    const ColumnCase cases[] = {
        {"metric soil water, 1 decimal", FieldKind::Ordinary, false, [](auto& v) { v.soilWater = 101.66f; },
         2, "101.70"},
        {"depletion", FieldKind::Ordinary, false, [](auto& v) { v.soilWater = 60, v.taw = 100; }, 3, "040"},
        {"above capacity is FULL", FieldKind::Ordinary, false,
         [](auto& v) { v.soilWater = 120, v.taw = 100; }, 3, "FULL"},
        {"hay FULL", FieldKind::Hay, true, [](auto& v) { v.soilWater = 101, v.taw = 100; }, 3, "FULL"},
        {"a shade above capacity rounds to zero", FieldKind::Ordinary, false,
         [](auto& v) { v.soilWater = 100.2f, v.taw = 100; }, 3, "000"},
        {"no capacity: dashes", FieldKind::Ordinary, true, [](auto& v) { v.soilWater = 0, v.taw = 0; }, 3,
         "----"},
        {"hay no capacity: dashes", FieldKind::Hay, false, [](auto& v) { v.taw = 0; }, 3, "----"},
        {"English GDD in F", FieldKind::Ordinary, true, [](auto& v) { v.gdd = 12.345f; }, 4, "022.2"},
        {"metric GDD, rounded twice", FieldKind::Ordinary, false, [](auto& v) { v.gdd = 12.345f; }, 4,
         "012.4"},
        {"hay restart: the day's own cumulative", FieldKind::Hay, true,
         [](auto& v) { v.gddRestarted = true, v.gdd = -150, v.cumGdd = 6.25f; }, 4, "011.3"},
        {"hay restart metric", FieldKind::Hay, false,
         [](auto& v) { v.gddRestarted = true, v.cumGdd = 6.25f; }, 4, "006.3"},
        {"metric cumulative GDD", FieldKind::Ordinary, false, [](auto& v) { v.cumGdd = 1234.56f; }, 5,
         "1235"},
        {"wide cumulative GDD", FieldKind::Ordinary, true, [](auto& v) { v.cumGdd = 9000; }, 5, "16200"},
        {"English ETR three decimals", FieldKind::Ordinary, true, [](auto& v) { v.etr = 6.1f; }, 6, "0.240"},
        {"hay English ETR two decimals", FieldKind::Hay, true, [](auto& v) { v.etr = 6.1f; }, 6, "0.24"},
        {"metric ETR", FieldKind::Ordinary, false, [](auto& v) { v.etr = 6.125f; }, 6, "06.12"},
        {"wide English cumulative ETR", FieldKind::Ordinary, true, [](auto& v) { v.cumEtr = 2540; }, 7,
         "100.00"},
        {"metric cumulative ETR", FieldKind::Hay, false, [](auto& v) { v.cumEtr = 512.34f; }, 7, "512.3"},
        {"ordinary Kc rounded", FieldKind::Ordinary, false, [](auto& v) { v.kc = 0.8349f; }, 8, "0.83"},
        {"hay Kc as stored", FieldKind::Hay, false, [](auto& v) { v.kc = 0.835f; }, 8, "0.84"},
        {"Kd", FieldKind::Ordinary, false, [](auto& v) { v.kd = 0.456f; }, 9, "0.46"},
        {"metric Etc", FieldKind::Ordinary, false, [](auto& v) { v.etc = 3.456f; }, 10, "03.46"},
        {"English cumulative Etc", FieldKind::Hay, true, [](auto& v) { v.cumEtc = 127; }, 11, "05.00"},
        {"English root depth in feet", FieldKind::Ordinary, true, [](auto& v) { v.rootDepth = 0.6096f; }, 12,
         "2.00"},
        {"metric root depth", FieldKind::Ordinary, false, [](auto& v) { v.rootDepth = 0.6096f; }, 12,
         "00.61"},
        {"metric irrigation", FieldKind::Ordinary, false, [](auto& v) { v.irrigation = &kIrrigation; }, 13,
         "25.0"},
        {"no irrigation", FieldKind::Ordinary, true, [](auto& v) { v.irrigation = nullptr; }, 13, "00.0"},
        {"English rain", FieldKind::Ordinary, true, [](auto& v) { v.rain = &kRain; }, 14, "0.5"},
        {"hay irrigation", FieldKind::Hay, false, [](auto& v) { v.irrigation = &kIrrigation; }, 12, "25.0"},
        {"hay rain", FieldKind::Hay, false, [](auto& v) { v.rain = &kRain; }, 13, "13.0"},
        {"hay cut number", FieldKind::Hay, false, [](auto& v) { v.cut = &kCut; }, 14, "3"},
        {"hay without a cut", FieldKind::Hay, false, [](auto& v) { v.cut = nullptr; }, 14, "0"},
    };
    for (const ColumnCase& c : cases) {
        // Starting afresh for each case keeps one case's change out of the next.
        HistoryRowValues v = workedRow(kIrrigation);
        // Without this the worked row's irrigation would show in cases that have nothing to do
        // with water.
        v.irrigation = nullptr;
        c.set(v);
        const auto cols = columns(historyRow(c.kind, c.english, v));
        // Checked before the indexing below, which would run past the end of a short row. A
        // failure here ends the test, so the remaining cases are not tried.
        ASSERT_EQ(cols.size(), 15u) << c.what;
        EXPECT_EQ(cols[std::size_t(c.column)], c.expected) << c.what;
    }
}

TEST(HistoryTable, DamagedValuesStillGiveARow) {
    // A damaged file may hold any bit pattern in its reals: every column still shows something.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // 3.0e38 is still a finite float, but 1.8 times as much is beyond the range of the type, so a
    // finite input can overflow on conversion.
    for (float bad : {nan, inf, -inf, 3.0e38f, -3.0e38f}) {
        HistoryRowValues v = workedRow(kIrrigation);
        v.soilWater = v.gdd = v.cumGdd = v.etr = v.cumEtr = v.kc = v.kd = v.etc = v.cumEtc = v.rootDepth =
            bad;
        // At least 14 columns are asked for, not exactly 15, which leaves room for two wide
        // neighbours that run together without a blank.
        for (FieldKind kind : {FieldKind::Ordinary, FieldKind::Hay})
            for (bool english : {true, false})
                EXPECT_GE(columns(historyRow(kind, english, v)).size(), 14u) << bad;
    }
    FieldCopy f = test::ordinaryCopy();
    // One bad day among good ones, with the capacities at both ends of the 16-bit range: the count
    // of rows must still follow the count of days.
    f.days[1] = {nan, inf, -inf, nan, 1};
    f.soil.Capacity = {-32768, 32767};
    EXPECT_EQ(historyRows(f, true).size(), 4u);
}

// The stored days hold running totals, so a row's own value is the difference from the day before:
// 22 - 10 = 12 degree-days and 9.5 - 4.0 = 5.5 mm of ETR for row 1. Row 0 has no day before it and
// shows its totals as they are.
TEST(HistoryTable, RowsFromTheFieldsDays) {
    const FieldCopy f = test::ordinaryCopy();
    const auto rows = historyRows(f, false);
    ASSERT_EQ(rows.size(), 4u);
    const auto r0 = columns(rows[0]), r1 = columns(rows[1]), r2 = columns(rows[2]);
    EXPECT_EQ(r0[0], "05-01-06");
    EXPECT_EQ(r0[1], "000");
    EXPECT_EQ(r0[4], "010.0") << "row 0: its own degree-days";
    EXPECT_EQ(r0[6], "04.00") << "row 0: its own ETR";
    EXPECT_EQ(r1[4], "012.0");
    EXPECT_EQ(r1[6], "05.50");
    EXPECT_EQ(r1[14], "7.0") << "the day's rain";
    EXPECT_EQ(r2[13], "25.0") << "the day's irrigation";
    EXPECT_EQ(r0[13], "00.0");
    EXPECT_EQ(r0[14], "0.0");
    // TAW of 0.2 m of 167 mm/m = 33.4 mm; 40 mm is above it.
    EXPECT_EQ(r0[3], "FULL");
    EXPECT_EQ(r0[9], "1.00");
    // The cumulative Etc is the sum of the rows' Etc.
    double sum = 0;
    for (const auto& row : rows) sum += std::stod(columns(row)[10]);
    // The texts being added are already rounded to two decimals, up to 0.005 off in each of four
    // rows, and the printed total is rounded too, hence a margin instead of equality.
    EXPECT_NEAR(std::stod(columns(rows[3])[11]), sum, 0.06);

    // Without a season total the lists are not searched.
    FieldCopy dry = f;
    // The copy still has its 7 mm of rain and 25 mm of irrigation in the lists. Code that fills
    // the lists of a copy must set the totals too, or the rows show zeros.
    dry.totalRainMm = 0;
    dry.totalIrrigationMm = 0;
    EXPECT_EQ(columns(historyRows(dry, false)[1])[14], "0.0");
    EXPECT_EQ(columns(historyRows(dry, false)[2])[13], "00.0");
}

// The running total falls from 19.5 to 6.25 on the cutting day, and a plain difference would be
// -13.25. The third member of a stored day is the Kc in a hay field, where an ordinary field keeps
// its root depth.
TEST(HistoryTable, HayRowsRestartTheirDegreeDaysOnACuttingDay) {
    const auto rows = historyRows(test::hayCopy(), true);
    ASSERT_EQ(rows.size(), 3u);
    const auto r1 = columns(rows[1]), r2 = columns(rows[2]);
    EXPECT_EQ(r1[4], "020.7") << "11.5 degree-days C of the day, in F";
    EXPECT_EQ(r2[4], "011.3") << "the day's own cumulative 6.25 x 1.8, not a negative difference";
    EXPECT_EQ(r2[14], "1");
    EXPECT_EQ(r1[14], "0");
    EXPECT_EQ(r1[13], "0.5") << "12 mm of rain";
    EXPECT_EQ(r2[8], "0.40") << "the stored Kc";
}

}  // namespace
}  // namespace pelvane
