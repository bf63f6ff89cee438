// The field history windows' texts: the layout of a row of either kind, every column's rule in both
// unit systems, the headings, the boxes above the table and the table of a field's days.
#include "reports/field_history.h"

#include <gtest/gtest.h>

#include "reports/report_fixtures.h"

namespace pelvane {
namespace {

using test::columns;

std::string b(int n) {
    return std::string(std::size_t(n), ' ');
}

// A day 12 days after the start with round values: half the root zone's water left (TAW 203.2 mm).
HistoryRowValues worked() {
    HistoryRowValues v;
    v.day = MakeDayNumber(5, 13, 2006);
    v.index = 12;
    v.soilWater = 101.6f;
    v.taw = 203.2f;
    v.gdd = 10;
    v.cumGdd = 200;
    v.etr = 5.08f;
    v.cumEtr = 50.8f;
    v.kc = 0.5f;
    v.kd = 1;
    v.etc = 2.54f;
    v.cumEtc = 25.4f;
    v.rootDepth = 0.3048f;
    return v;
}

const EventRecord kIrrigation{MakeDayNumber(5, 13, 2006), 25};
const EventRecord kCut{MakeDayNumber(5, 13, 2006), 2};

TEST(FieldHistoryRow, OrdinaryRowLayout) {
    HistoryRowValues v = worked();
    v.irrigation = &kIrrigation;
    EXPECT_EQ(historyScreenRow(FieldKind::Ordinary, true, v),
              "05-13-06" + b(6) + "012" + b(6) + "4.00" + b(9) + "50" + b(8) + "18.0" + b(6) + "360" + "\t" +
                  b(1) + "0.20" + b(8) + "02.0" + b(7) + "0.50" + b(6) + "1.00" + b(7) + "0.100" + b(6) +
                  "01.0" + b(9) + "01.0" + b(7) + "01.0" + b(5) + "00.0\r\n");
    EXPECT_EQ(historyScreenRow(FieldKind::Ordinary, false, v),
              "05-13-06" + b(6) + "012" + b(6) + "10.16" + b(7) + "50" + b(8) + "10.0" + b(6) + "200" + "\t" +
                  b(1) + "05.1" + b(8) + "050.8" + b(7) + "0.50" + b(6) + "1.00" + b(7) + "02.5" + b(6) +
                  "025.4" + b(9) + "00.3" + b(7) + "25.0" + b(5) + "00.0\r\n");
}

TEST(FieldHistoryRow, HayRowLayout) {
    HistoryRowValues v = worked();
    v.irrigation = &kIrrigation;
    v.cut = &kCut;
    EXPECT_EQ(historyScreenRow(FieldKind::Hay, true, v),
              "05-13-06" + b(4) + " 012" + b(6) + "04.00" + b(6) + "50.00" + b(3) + "18.0" + b(6) + "360" +
                  "\t" + b(2) + "0.20" + b(6) + "002.00" + b(7) + "0.50" + b(6) + "1.00" + b(5) + "0.10" +
                  b(6) + "01.00" + b(9) + "01.0" + b(6) + "00.0" + b(12) + "2\r\n");
}

// One column of a row laid out from the worked values changed as the case says.
struct ColumnCase {
    const char* what;
    FieldKind kind;
    bool english;
    void (*set)(HistoryRowValues&);
    int column;  // among the blank-separated columns
    const char* expected;
};

const EventRecord kFifty{0, 50};

const ColumnCase kColumns[] = {
    // Ordinary: 0 date, 1 DAP, 2 AWC, 3 Depl, 4 GDD, 5 Cum GDD, 6 ETR, 7 Cum ETR, 8 kc, 9 kd, 10 ETC,
    // 11 Cum ETC, 12 root, 13 irrigation, 14 rain.
    {"AWC of 50.8 mm in inches", FieldKind::Ordinary, true, [](HistoryRowValues& v) { v.soilWater = 50.8f; },
     2, "2.00"},
    {"AWC of 50.8 mm in centimetres", FieldKind::Ordinary, false,
     [](HistoryRowValues& v) { v.soilWater = 50.8f; }, 2, "05.08"},
    {"excess water is FULL", FieldKind::Ordinary, true, [](HistoryRowValues& v) { v.soilWater = 250; }, 3,
     "FULL"},
    {"0.4 % lays out as 00: FULL", FieldKind::Ordinary, true,
     [](HistoryRowValues& v) { v.soilWater = 0.996f * v.taw; }, 3, "FULL"},
    {"0.6 % shows", FieldKind::Ordinary, false, [](HistoryRowValues& v) { v.soilWater = 0.994f * v.taw; }, 3,
     "01"},
    {"no capacity: no depletion", FieldKind::Ordinary, true, [](HistoryRowValues& v) { v.taw = 0; }, 3, "--"},
    {"no capacity: no Kd", FieldKind::Ordinary, true, [](HistoryRowValues& v) { v.taw = 0; }, 9, "----"},
    {"10 degree C-days in F", FieldKind::Ordinary, true, [](HistoryRowValues&) {}, 4, "18.0"},
    {"10 degree C-days in C", FieldKind::Ordinary, false, [](HistoryRowValues&) {}, 4, "10.0"},
    {"cumulative 1000 in F", FieldKind::Ordinary, true, [](HistoryRowValues& v) { v.cumGdd = 1000; }, 5,
     "1800"},
    {"cumulative 1000 in C", FieldKind::Ordinary, false, [](HistoryRowValues& v) { v.cumGdd = 1000; }, 5,
     "1000"},
    {"reference ET 6.35 mm in inches", FieldKind::Ordinary, true, [](HistoryRowValues& v) { v.etr = 6.35f; },
     6, "0.25"},
    {"reference ET 6.35 mm", FieldKind::Ordinary, false, [](HistoryRowValues& v) { v.etr = 6.35f; }, 6,
     "06.4"},
    {"crop ET 5.08 mm in inches", FieldKind::Ordinary, true, [](HistoryRowValues& v) { v.etc = 5.08f; }, 10,
     "0.200"},
    {"root 1.2 m in feet", FieldKind::Ordinary, true, [](HistoryRowValues& v) { v.rootDepth = 1.2f; }, 12,
     "03.9"},
    {"root 1.2 m", FieldKind::Ordinary, false, [](HistoryRowValues& v) { v.rootDepth = 1.2f; }, 12, "01.2"},
    {"irrigation 50 mm in inches", FieldKind::Ordinary, true,
     [](HistoryRowValues& v) { v.irrigation = &kFifty; }, 13, "02.0"},
    {"irrigation 50 mm", FieldKind::Ordinary, false, [](HistoryRowValues& v) { v.irrigation = &kFifty; }, 13,
     "50.0"},
    {"rain 50 mm", FieldKind::Ordinary, false, [](HistoryRowValues& v) { v.rain = &kFifty; }, 14, "50.0"},
    {"a season's reference ET beyond 16 bits widens", FieldKind::Ordinary, false,
     [](HistoryRowValues& v) { v.cumEtr = 4000; }, 7, "4000.0"},
    // Hay: 0 date, 1 day, 2 available, 3 Depl, 4 GDD, 5 Cum GDD, 6 ETR, 7 Cum ETR, 8 kc, 9 kd, 10 ETC,
    // 11 Cum ETC, 12 irrigation, 13 rain, 14 cut number.
    {"hay water 50.8 mm in inches", FieldKind::Hay, true, [](HistoryRowValues& v) { v.soilWater = 50.8f; }, 2,
     "02.00"},
    {"hay water 50.8 mm", FieldKind::Hay, false, [](HistoryRowValues& v) { v.soilWater = 50.8f; }, 2,
     "50.80"},
    {"hay without water left", FieldKind::Hay, true, [](HistoryRowValues& v) { v.soilWater = 0; }, 3,
     "100.0"},
    {"hay excess water", FieldKind::Hay, true, [](HistoryRowValues& v) { v.soilWater = 250; }, 3, "FULL"},
    {"hay without capacity", FieldKind::Hay, true, [](HistoryRowValues& v) { v.taw = 0; }, 3, "-----"},
    {"hay count restarted, in F unrounded", FieldKind::Hay, true,
     [](HistoryRowValues& v) { v.gddRestarted = true, v.cumGdd = 8; }, 4, "14.4"},
    {"hay count restarted, in C", FieldKind::Hay, false,
     [](HistoryRowValues& v) { v.gddRestarted = true, v.cumGdd = 8; }, 4, "08.0"},
    {"hay day above 99.9 loses its decimal", FieldKind::Hay, true,
     [](HistoryRowValues& v) { v.gddRestarted = true, v.cumGdd = 60; }, 4, "108"},
    {"hay cumulative count 000 in F", FieldKind::Hay, true, [](HistoryRowValues& v) { v.cumGdd = 20; }, 5,
     "036"},
    {"hay day 123", FieldKind::Hay, true, [](HistoryRowValues& v) { v.index = 123; }, 1, "123"},
    {"hay crop ET 5.08 mm in inches", FieldKind::Hay, true, [](HistoryRowValues& v) { v.etc = 5.08f; }, 10,
     "0.20"},
    {"hay cumulative reference ET", FieldKind::Hay, false, [](HistoryRowValues&) {}, 7, "050.80"},
    {"hay without a cutting", FieldKind::Hay, true, [](HistoryRowValues&) {}, 14, "0"},
};

TEST(FieldHistoryRow, EveryColumnsRule) {
    for (const ColumnCase& c : kColumns) {
        HistoryRowValues v = worked();
        c.set(v);
        const auto cols = columns(historyScreenRow(c.kind, c.english, v));
        ASSERT_EQ(cols.size(), 15u) << c.what;
        EXPECT_EQ(cols[std::size_t(c.column)], c.expected) << c.what;
    }
}

TEST(FieldHistoryRow, TrailingBlanksFollowTheTextsLength) {
    HistoryRowValues v = worked();
    v.soilWater = 250;  // FULL: 4 characters, 3 blanks
    EXPECT_NE(historyScreenRow(FieldKind::Ordinary, false, v).find("25.00" + b(7) + "FULL" + b(3) + "10.0"),
              std::string::npos);
    v.soilWater = 0;  // 100: 3 characters, 6 blanks
    EXPECT_NE(historyScreenRow(FieldKind::Ordinary, true, v).find("0.00" + b(9) + "100" + b(6) + "18.0"),
              std::string::npos);
    v.soilWater = 250;
    EXPECT_NE(historyScreenRow(FieldKind::Hay, true, v).find("FULL " + b(3) + "18.0"), std::string::npos);
    v.index = 7;
    EXPECT_NE(historyScreenRow(FieldKind::Hay, true, v).find(b(4) + " 007" + b(6)), std::string::npos);
}

TEST(FieldHistoryTable, OneRowPerStoredDayFromTheStart) {
    const FieldCopy f = test::ordinaryCopy();
    const std::string table = historyScreenTable(f, true);
    std::vector<std::string> rows;
    for (std::size_t at = 0, end; (end = table.find("\r\n", at)) != std::string::npos; at = end + 2)
        rows.push_back(table.substr(at, end - at));
    ASSERT_EQ(rows.size(), f.days.size());
    EXPECT_EQ(table.substr(table.size() - 2), "\r\n");
    const auto first = columns(rows[0]);
    EXPECT_EQ(first[0], "05-01-06");
    EXPECT_EQ(first[1], "000");
    EXPECT_EQ(first[10].substr(0, 4), "0.00");
    // Row 0's cumulative crop ET is its own.
    EXPECT_EQ(columns(rows[0])[11], "00.0");
    EXPECT_EQ(columns(rows[2])[13], "01.0");  // 25 mm irrigated on the third day
    EXPECT_EQ(columns(rows[1])[14], "00.3");  // 7 mm of rain on the second
    const FieldCopy hay = test::hayCopy();
    const std::string hayTable = historyScreenTable(hay, false);
    EXPECT_NE(hayTable.find(b(12) + "1\r\n"), std::string::npos) << "the cutting's number on its day";
    // The count restarted on the cutting day shows that day's degree-days as they stand.
    const std::string third = hayTable.substr(hayTable.rfind("04-12-06"));
    EXPECT_EQ(columns(third)[4], "06.3");
    EXPECT_EQ(columns(third)[5], "006");
}

TEST(FieldHistoryHeadings, ByKindAndUnits) {
    auto caption = [](FieldKind kind, bool english, int index) -> std::string {
        for (const HistoryHeading& h : historyHeadings(kind, english))
            if (h.index == index) return h.caption;
        return "(none)";
    };
    EXPECT_EQ(caption(FieldKind::Ordinary, true, 2), "AWC   (in)");
    EXPECT_EQ(caption(FieldKind::Ordinary, false, 2), "AWC   (cm)");
    EXPECT_EQ(caption(FieldKind::Ordinary, false, 12), "Root   (m)");
    EXPECT_EQ(caption(FieldKind::Ordinary, true, 13), "Irrig.  (in)");
    EXPECT_EQ(caption(FieldKind::Ordinary, true, 15), "(none)");
    EXPECT_EQ(caption(FieldKind::Hay, false, 13), "Irrig.   (mm)");
    EXPECT_EQ(caption(FieldKind::Hay, true, 12), "(none)");
    EXPECT_EQ(caption(FieldKind::Hay, true, 14), "Rain- fall");
    EXPECT_EQ(caption(FieldKind::Hay, true, 15), "Cut No.");
    EXPECT_EQ(historyHeadings(FieldKind::Hay, true).back().left, 10140);
}

TEST(FieldHistoryBoxes, PredictionsAndDates) {
    FieldCopy f = test::ordinaryCopy();
    FieldSummary s;
    s.FieldId = codec::FixedText<10>::of("North 40");
    s.CropName = codec::FixedText<13>::of("Potatoes");
    s.NextIrrigationDay = MakeDayNumber(7, 20, 2006);
    struct Case {
        int amount;
        bool english;
        const char* date;
        const char* amountText;
    } cases[] = {{76, true, "07-20-06", " 2.99 inches"}, {76, false, "07-20-06", " 76 mm"},
                 {-1, true, "Harvest Soon!", "0"},       {-2, true, "Not Required", "0"},
                 {0, true, "No Data Yet!", "0"},         {-5, false, "No Data Yet!", "0"}};
    for (const Case& c : cases) {
        s.IrrigationAmount = std::int16_t(c.amount);
        const HistoryBoxes boxes = historyBoxes(f, s, c.english);
        EXPECT_EQ(boxes.irrigationDate, c.date) << c.amount;
        EXPECT_EQ(boxes.irrigationAmount, c.amountText) << c.amount;
    }
    const HistoryBoxes ordinary = historyBoxes(f, s, true);
    EXPECT_EQ(ordinary.id, "North 40  ");
    EXPECT_EQ(ordinary.crop, "Potatoes     ");
    EXPECT_EQ(ordinary.startDate, "05-01-06");

    FieldCopy hay = test::hayCopy();
    s.NextCutDay = MakeDayNumber(5, 20, 2006);
    HistoryBoxes boxes = historyBoxes(hay, s, true);
    EXPECT_EQ(boxes.startDate, "04-12-06") << "the last cutting";
    EXPECT_EQ(boxes.cutDate, "05-20-06");
    hay.lists.CutList.clear();
    s.NextCutDay = 0;
    boxes = historyBoxes(hay, s, true);
    EXPECT_EQ(boxes.startDate, "04-10-06") << "the growth onset";
    EXPECT_EQ(boxes.cutDate, "Need data!");
}

TEST(FieldHistoryWaitText, SixBlankLinesThenThreeIndented) {
    const std::string t = historyWaitText();
    EXPECT_EQ(t.substr(0, 18), " \r\n \r\n \r\n \r\n \r\n \r\n");
    EXPECT_NE(t.find(b(19) + "Loading & formatting Field Data\r\n"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 12), "Thank you!\r\n");
}

}  // namespace
}  // namespace pelvane
