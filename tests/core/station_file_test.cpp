/*
 * Checks the path of default weather from the station file to the values of one day. A station
 * number selects a block name, the loader finds that block in weathdef.dat and puts its eight
 * coefficient rows into rows 1..8 of a nine-row table in the program state, and the day routine
 * evaluates those rows as a yearly series into CurrentWeather. The table is the only link between
 * the two halves, so the later tests fill it directly and need no file. A failed load shows a
 * message and leaves the table zeroed, never holding an earlier station's rows.
 */
#include "core/station_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/fakes.h"
#include "support/weather_fixtures.h"

namespace pelvane {
namespace {

using test::blockRowStart;
using test::coefficientBlock;
using test::stationFileWithRegions;
using test::stationHead;
using test::TestContext;

// c0 of each row of the loaded table, rows 1..8.
std::vector<float> rowStarts(const ProgramState& st) {
    std::vector<float> out;
    // at() throws on a table with too few rows, so a short table fails the test instead of reading
    // past its end.
    for (int k = 1; k <= 8; ++k) out.push_back(st.DefaultWeatherCoefficients.at(k)[0]);
    return out;
}

std::vector<float> rowStartsOf(int base) {
    std::vector<float> out;
    // The cast gives both vectors the same element type, so they can be compared whole with
    // rowStarts.
    for (int k = 1; k <= 8; ++k) out.push_back(static_cast<float>(blockRowStart(base, k)));
    return out;
}

bool allZero(const ProgramState& st) {
    // The size is checked first because the loops below would also pass on an empty table. Nine
    // rows are row 0 plus the eight coefficient rows, and row 0 must be zero too.
    if (st.DefaultWeatherCoefficients.size() != 9) return false;
    for (const auto& row : st.DefaultWeatherCoefficients)
        for (float c : row)
            if (c != 0) return false;
    return true;
}

TEST(StationFile, StationNamesFromTheHead) {
    auto names = parseStationNames(stationFileWithRegions());
    ASSERT_TRUE(names.ok()) << names.error();
    // Index 0 is an empty filler, so the names count from 1: the first name in the head is at
    // index 1. DESNARO is both a station name here and a block name, which is why the block search
    // must not match inside the head.
    EXPECT_EQ(*names, (std::vector<std::string>{"", "NORTH FORK", "DESNARO", "LAKE END"}));
    EXPECT_FALSE(parseStationNames("3, 0\r\n\"A\", \"B\"\r\n").ok());  // fewer names than announced
    EXPECT_FALSE(parseStationNames("two, 0\r\n").ok());
}

TEST(StationFile, BlockTableOfTheCurrencyCheck) {
    struct Case {
        const char* station;
        const char* block;
    };
    // The last four entries expect no block. "1" is among them although "01" has one: the number
    // must come with its leading zero.
    const Case cases[] = {
        {"02", "TOLBEC VALLEY"},
        {"03", "TOLBEC VALLEY"},
        {"14", "TOLBEC VALLEY"},
        {"24", "TOLBEC VALLEY"},
        {"01", "DESNARO"},
        {"06", "DESNARO"},
        {"07", "DESNARO"},
        {"10", "DESNARO"},
        {"11", "DESNARO"},
        {"13", "DESNARO"},
        {"16", "DESNARO"},
        {"19", "DESNARO"},
        {"26", "DESNARO"},
        {"04", "KELWIN"},
        {"05", "KELWIN"},
        {"09", "KELWIN"},
        {"22", "KELWIN"},
        {"33", "KELWIN"},
        {"08", "RODELL"},
        {"23", "RODELL"},
        {"20", "VASKIN"},
        {"12", "LORDA"},
        {"15", "LORDA"},
        {"21", "LORDA"},
        {"30", ""},
        {"00", ""},
        {"17", ""},
        {"1", ""},
    };
    // Counts the table entries that name a block, 24 in all. They are distinct two-digit numbers,
    // so if the sweep over 00..99 also finds 24, no number outside the table can have a block.
    int named = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultWeatherBlock(c.station), c.block) << "station " << c.station;
        if (*c.block) ++named;
    }
    // Every other two-digit number falls to the first block.
    int withBlock = 0;
    for (int n = 0; n <= 99; ++n) {
        // Pads to two digits, so 7 is looked up as "07".
        std::string s = (n < 10 ? "0" : "") + std::to_string(n);
        if (!DefaultWeatherBlock(s).empty()) ++withBlock;
    }
    EXPECT_EQ(withBlock, named);
}

TEST(StationFile, LoadsTheBlockOfEachStation) {
    struct Case {
        const char* station;
        int base;
    };
    // Station 30 belongs to no region and gets the file's first block.
    const Case cases[] = {{"01", 200}, {"33", 300}, {"30", 100}, {"02", 100},
                          {"08", 400}, {"20", 500}, {"21", 600}};
    // A fresh context for each station keeps a table loaded for one from satisfying the check of
    // the next.
    for (const Case& c : cases) {
        TestContext t;
        t.folder.write("weathdef.dat", stationFileWithRegions());
        ASSERT_TRUE(LoadDefaultWeatherBlock(t.ctx, DefaultWeatherBlock(c.station))) << c.station;
        EXPECT_EQ(rowStarts(t.ctx.state), rowStartsOf(c.base)) << "station " << c.station;
    }
}

TEST(StationFile, BlockSearchByLine) {
    const std::string head = stationHead();
    struct Case {
        const char* what;
        std::string file;
        const char* name;
        int base;  // 0: the block is missing
    };
    // The name must stand on a line after the head, matches as part of a longer line and is
    // case-sensitive. A header with no numbers after it counts as missing. In the last case the
    // numbers are taken by count and not by line: 1 and 2 are passed over, then each run of seven
    // fills a row, so the rows start with 22, 7, 82, 32, 205, 1, 207 and 208.
    const Case cases[] = {
        {"text around the name", head + coefficientBlock("** KELWIN 2 (north) **", 300), "KELWIN", 300},
        {"later block", head + coefficientBlock("TOLBEC VALLEY", 100) + coefficientBlock("LORDA", 600),
         "LORDA", 600},
        {"lower-case header", head + coefficientBlock("kelwin", 300), "KELWIN", 0},
        {"name only in the head", head + coefficientBlock("LORDA", 600), "DESNARO", 0},
        {"name only on the last line", head + coefficientBlock("LORDA", 600) + "KELWIN", "KELWIN", 0},
        {"name on the last line, line end after it", head + coefficientBlock("LORDA", 600) + "KELWIN\r\n",
         "KELWIN", 0},
        {"empty name takes the first block",
         head + coefficientBlock("VASKIN", 500) + coefficientBlock("LORDA", 600), "", 500},
        {"empty name skips empty lines", head + "\r\n\r\n" + coefficientBlock("RODELL", 400), "", 400},
        {"numbers spread over lines",
         head + "DESNARO\n1\n2\n22,0,0,0,0,0,0,7,0,0,0,0,0,0,82,0,0,0,0,0,0\n"
                "32,0,0,0,0,0,0,205,0,0,0,0,0,0,1,0,0,0,0,0,0\n207,0,0,0,0,0,0,"
                "208\n0\n0\n0\n0\n0\n0\n",
         "DESNARO", 200},
    };
    for (const Case& c : cases) {
        auto block = findCoefficientBlock(c.file, c.name);
        if (c.base == 0) {
            EXPECT_FALSE(block.has_value()) << c.what;
            // A missing block has no rows to compare, and reading the empty optional below would
            // be undefined.
            continue;
        }
        ASSERT_TRUE(block.has_value()) << c.what;
        // The block counts its rows from 0 and the table from 1, hence k - 1.
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ((*block)[k - 1][0], blockRowStart(c.base, k)) << c.what << ", row " << k;
    }
}

// Each coefficient is 10 * row + column, so row 4 holds 40..46 and any swap or shift shows in the
// failing value. The "0, 0" line stands for the two numbers ahead of the rows, which must not end
// up in row 1.
TEST(StationFile, WholeRowsInOrder) {
    std::string file = stationHead() + "KELWIN\r\n0, 0\r\n";
    for (int k = 1; k <= 8; ++k) {
        for (int i = 0; i < 7; ++i) file += std::to_string(10 * k + i) + (i < 6 ? ", " : "\r\n");
    }
    auto block = findCoefficientBlock(file, "KELWIN");
    ASSERT_TRUE(block.has_value());
    for (int k = 1; k <= 8; ++k)
        for (int i = 0; i < 7; ++i) EXPECT_EQ((*block)[k - 1][i], 10 * k + i) << "row " << k << ", c" << i;
}

TEST(StationFile, BlankLinesInsideABlockShiftNoCoefficient) {
    std::string file = stationHead() + "\r\nKELWIN\r\n\r\n0, 0\r\n";
    for (int k = 1; k <= 8; ++k) {
        for (int i = 0; i < 7; ++i) file += std::to_string(10 * k + i) + (i < 6 ? ", " : "\r\n");
        // Adds an empty line and one of spaces only after row 3. Row 4 must still start with 40.
        if (k == 3) file += "\r\n   \r\n";
    }
    auto block = findCoefficientBlock(file, "KELWIN");
    ASSERT_TRUE(block.has_value());
    for (int k = 1; k <= 8; ++k)
        for (int i = 0; i < 7; ++i) EXPECT_EQ((*block)[k - 1][i], 10 * k + i) << "row " << k << ", c" << i;
}

TEST(StationFile, UnusableFileGivesTheMessageAndAZeroTable) {
    const std::string good = stationFileWithRegions();
    std::string shortBlock = stationHead() + coefficientBlock("DESNARO", 200);
    shortBlock.resize(shortBlock.size() - 12);  // the last row loses numbers
    // 1e39 is above the largest 32-bit real, about 3.4e38. With the 55 zeros the block has its
    // full 56 numbers, so only the size of that one can cause the refusal.
    std::string hugeNumber = stationHead() + "DESNARO\r\n1, 2\r\n1e39";
    for (int i = 1; i < 56; ++i) hugeNumber += ", 0";
    // A complete file with a usable DESNARO block follows the bad one, here and in wordInBlock.
    // The load must still fail: the first block that matches decides, and the search does not go
    // on to a later one.
    hugeNumber += "\r\n" + good;
    std::string wordInBlock = stationHead() + "DESNARO\r\n1, 2\r\n201, 0, 0, none, 0, 0, 0\r\n" + good;
    struct Case {
        const char* what;
        std::optional<std::string> file;
    };
    // The two count cases replace the first six characters of a good file, the length of a line
    // such as "3, 2" with its line end. The blocks behind stay intact, so an unreadable head alone
    // is enough to refuse the file.
    const Case cases[] = {
        {"no station file", std::nullopt},
        {"empty file", std::string()},
        {"head announces more names than it has", std::string("9, 0\r\n\"A\"\r\nDESNARO\r\n")},
        {"negative count", "-3, 2\r\n" + good.substr(6)},
        {"count not a number", "three, 2\r\n" + good.substr(6)},
        {"block cut short", shortBlock},
        {"text where a number belongs", wordInBlock},
        {"number beyond a 32-bit real", hugeNumber},
        {"block missing", stationHead() + coefficientBlock("LORDA", 600) + coefficientBlock("VASKIN", 500)},
    };
    for (const Case& c : cases) {
        TestContext t;
        // Without a value nothing is written, so a file that does not exist is tested apart from
        // one that is empty.
        if (c.file) t.folder.write("weathdef.dat", *c.file);
        // A block of an earlier station must not survive the failure.
        t.ctx.state.DefaultWeatherCoefficients.assign(9, std::array<float, 7>{7, 7, 7, 7, 7, 7, 7});
        t.messages.expect("Your default weather station was not found!", "Weather Error");
        EXPECT_FALSE(LoadDefaultWeatherBlock(t.ctx, "DESNARO")) << c.what;
        EXPECT_TRUE(allZero(t.ctx.state)) << c.what;
    }
}

// A block whose days fall outside the weather the program meets anywhere (the season run's limits for
// measured days; the weather screen's ranges where the run has none) is refused as a damaged one is: it
// would reach every field of its stations and every day filled from it. Ordinary climates, cold ones
// beyond the screen's entry range included, load.
TEST(StationFile, ABlockWhoseDaysAreNoWeatherIsRefused) {
    using Row = std::array<float, 7>;
    // A steady summer day: 28 / 12 deg C, 80 / 35 %, 150 km, ratio 2, 550 langleys, 4 mm.
    const CoefficientBlock steady = {Row{28}, Row{12}, Row{80}, Row{35}, Row{150}, Row{2}, Row{550}, Row{4}};
    struct Case {
        const char* what;
        // Only this row of the steady block changes. The cold winter case therefore keeps a
        // minimum of 12 beside a maximum of -25 and still loads: a maximum below the minimum is no
        // reason to refuse.
        int k;  // the row replaced, 1..8
        Row row;
        bool loads;
    };
    // A row is c0 + c1 cos b + c2 sin b and so on, with cos b near 1 at the turn of the year and
    // -1 in midsummer. Humidity {95, 6} thus peaks at 101 and {94, 6} at 100, while wind {100,
    // 120} falls to -20. Radiation peaks in spring at c0 + c2: at 0.04184 MJ per langley, 1004
    // gives 42.007 and 1003 gives 41.966. For {3e38, 3e38} each coefficient fits a 32-bit real,
    // but their sum does not.
    const Case cases[] = {
        {"solar radiation of -2.8e29 langleys", 7, {-2.77e29f}, false},
        {"relative humidity of 101 % at the turn of the year", 3, {95, 6}, false},
        {"a day/night wind ratio down to -1 in midsummer", 6, {0.5f, 1.5f}, false},
        {"a wind run below 0 in midsummer", 5, {100, 120}, false},
        {"a minimum temperature of -101 deg C", 2, {-101}, false},
        {"a reference ET of 1001 mm", 8, {1001}, false},
        {"a maximum temperature past the range of a 32-bit real", 1, {3e38f, 3e38f}, false},
        {"solar radiation above 42 MJ per square metre", 7, {1000, 0, 4}, false},
        {"solar radiation up to 42 MJ per square metre", 7, {1000, 0, 3}, true},
        {"relative humidity reaching 100 % exactly", 3, {94, 6}, true},
        {"a cold continental winter: -25 deg C by day, -40 at night", 1, {-5, -20}, true},
        {"a night of -40 deg C", 2, {-20, -20}, true},
        {"no sun at midwinter", 7, {275, -275}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoefficientBlock block = steady;
        block[std::size_t(c.k - 1)] = c.row;
        TestContext t;
        t.folder.write("weathdef.dat", stationHead() + coefficientBlock("DESNARO", block));
        t.ctx.state.DefaultWeatherCoefficients.assign(9, std::array<float, 7>{7, 7, 7, 7, 7, 7, 7});
        // The message is expected for refused blocks only, and before the load, which is what
        // shows it.
        if (!c.loads) t.messages.expect("Your default weather station was not found!", "Weather Error");
        EXPECT_EQ(LoadDefaultWeatherBlock(t.ctx, "DESNARO"), c.loads);
        if (c.loads) {
            // Compares the whole table, row 0 included, so none of the sevens may remain. Exact
            // equality works because the blocks that load hold whole numbers, which pass through
            // the text unchanged.
            EXPECT_EQ(t.ctx.state.DefaultWeatherCoefficients, coefficientTable(block));
        } else {
            EXPECT_TRUE(allZero(t.ctx.state));
        }
    }
}

// Fills the table without a file. Row 1 drives MaxTemp, the value most tests read; the other rows,
// row 0 included, take the second argument, zero by default.
void loadRows(ProgramState& st, std::array<float, 7> row1, std::array<float, 7> others = {}) {
    st.DefaultWeatherCoefficients.assign(9, others);
    st.DefaultWeatherCoefficients[1] = row1;
}

TEST(DefaultWeatherDay, ConstantRowsGiveConstantWeather) {
    TestContext t;
    auto& st = t.ctx.state;
    // With c1..c6 at zero the series reduces to c0, so the day must not matter, not even day 366.
    loadRows(st, {10, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0});
    st.CurrentWeather.Source.assign("qelmo");
    for (std::int16_t doy : {1, 100, 365, 366}) {
        DefaultWeatherDay(t.ctx, doy);
        EXPECT_EQ(st.CurrentWeather.DayOfYear, doy);
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(st.CurrentWeather.value(k), 10.0f) << "day " << doy << ", value " << k;
    }
    EXPECT_EQ(st.CurrentWeather.Source.text(), "qelmo   ");  // the tag is the fill's business
}

TEST(DefaultWeatherDay, RowKFillsValueK) {
    TestContext t;
    auto& st = t.ctx.state;
    st.DefaultWeatherCoefficients.assign(9, {});
    // Each row is the constant k, so a row that feeds the wrong field shows up as the wrong
    // number.
    for (int k = 1; k <= 8; ++k) st.DefaultWeatherCoefficients[k] = {static_cast<float>(k), 0, 0, 0, 0, 0, 0};
    DefaultWeatherDay(t.ctx, 77);
    const WeatherRecord& w = st.CurrentWeather;
    EXPECT_EQ(w.MaxTemp, 1);
    EXPECT_EQ(w.MinTemp, 2);
    EXPECT_EQ(w.MaxHumidity, 3);
    EXPECT_EQ(w.MinHumidity, 4);
    EXPECT_EQ(w.WindRun, 5);
    EXPECT_EQ(w.DayNightWindRatio, 6);
    EXPECT_EQ(w.SolarRadiation, 7);
    EXPECT_EQ(w.ReferenceEt, 8);  // from the series, not from the other values
}

TEST(DefaultWeatherDay, WorkedValues) {
    TestContext t;
    auto& st = t.ctx.state;
    // (30, -10): 30 - 10 cos b; b of day 1 is 2 x 3.14159 / 365 = 0.017214.
    loadRows(st, {30, -10, 0, 0, 0, 0, 0});
    DefaultWeatherDay(t.ctx, 1);
    EXPECT_FLOAT_EQ(st.CurrentWeather.MaxTemp, 20.001482f);
    DefaultWeatherDay(t.ctx, 183);
    EXPECT_FLOAT_EQ(st.CurrentWeather.MaxTemp, 39.99963f);

    // Every harmonic at once. The expected values follow the classic steps: b = 2 x day x 3.14159 / 365
    // rounded to 32 bits (365 in leap years too), each cosine and sine rounded to 32 bits. With pi for
    // 3.14159, or 366 days, day 100 would give 15.89711 or 15.849416.
    loadRows(st, {12.5f, -8.25f, 3.5f, 1.75f, -0.5f, 0.25f, -0.125f});
    struct Case {
        std::int16_t doy;
        float maxTemp;
    };
    for (Case c :
         {Case{60, 9.75228691f}, Case{100, 15.8970957f}, Case{200, 20.4420567f}, Case{366, 6.28642368f}}) {
        // The coefficients go with 1, cos b, sin b, cos 2b, sin 2b, cos 3b and sin 3b, in that
        // order. For day 60, b = 1.03285 and the terms are 12.5 - 4.2271 + 3.0057 - 0.8312 -
        // 0.4400 - 0.2498 - 0.0054 = 9.7523.
        DefaultWeatherDay(t.ctx, c.doy);
        // EXPECT_FLOAT_EQ allows 4 units in the last place, about 0.000004 near 15.9. Using pi in
        // place of 3.14159 moves day 100 by about 0.000014, so the check still notices it.
        EXPECT_FLOAT_EQ(st.CurrentWeather.MaxTemp, c.maxTemp) << "day " << c.doy;
    }
    // Day 366 lies a little past a full period: sin b = sin(6.300394) = 0.0172079.
    loadRows(st, {0, 0, 1, 0, 0, 0, 0});
    DefaultWeatherDay(t.ctx, 366);
    EXPECT_FLOAT_EQ(st.CurrentWeather.MaxTemp, 0.0172079019f);
}

TEST(DefaultWeatherDay, TableNeverLoadedGivesZeroWeather) {
    TestContext t;
    // A leftover value shows whether the day routine really overwrites the record when there are
    // no coefficients, rather than returning early.
    t.ctx.state.CurrentWeather.MaxTemp = 5;
    DefaultWeatherDay(t.ctx, 10);
    EXPECT_EQ(t.ctx.state.CurrentWeather.DayOfYear, 10);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(t.ctx.state.CurrentWeather.value(k), 0.0f);
}

}  // namespace
}  // namespace pelvane
