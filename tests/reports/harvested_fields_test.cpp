// Harvested fields: the listed entry of a backup, the preview of its soil in both unit systems and
// both layer kinds, the report's differences from the field report (golden lines on small backups
// built in code), and the report printed from a backup file with the selected field left as it was.
#include "reports/harvested_fields.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/calendar.h"
#include "core/context.h"
#include "core/numeric.h"
#include "engine/field_folder.h"
#include "reports/golden.h"
#include "reports/history_table.h"
#include "reports/report_fixtures.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

using test::columns;

TEST(HarvestedList, ItemAndPanelTexts) {
    const BackupListEntry hay{"N40       _071506_ 1.dat", "N40       ", "@Alfalfa l", FieldKind::Hay};
    EXPECT_EQ(backupItemText(hay), "N40  -  @Alfalfa l") << "the first 10 characters of the crop name";
    EXPECT_EQ(backupFieldPanel(hay), "Field=@Alfalfa l  ID=N40");
    const BackupListEntry corn{"x", "  Far 9   ", "Corn      ", FieldKind::Ordinary};
    EXPECT_EQ(backupItemText(corn), "Far 9  -  Corn      ") << "blanks of the ID trimmed, the crop's kept";
    EXPECT_EQ(backupFieldPanel(corn), "Field=Corn  ID=Far 9");
}

// The ordinary fixture with fixed layers of a given interval, or variable layers.
FieldCopy withLayers(float interval, std::array<float, 6> thickness = {}) {
    FieldCopy f = test::ordinaryCopy();
    f.header.CapacityInterval = f.header.ContentInterval = interval;
    f.soil.LayerThickness = thickness;
    f.variableLayers = thickness[0] > 0;
    f.soil.Capacity = {150, 125};
    f.soil.Content = {140, 100};
    return f;
}

TEST(HarvestedPreview, VariableLayersInBothUnits) {
    const FieldCopy f = withLayers(0.3048f, {0.3f, 0.6f, 0, 0, 0, 0});
    EXPECT_EQ(harvestedPreviewText(f, false),
              "\n\n"
              "Soil Layers\n"
              " Layer 1:   300.00 millimeters\n"
              " Layer 2:   600.00 millimeters\n"
              "\nSoil Water Capacity\n"
              "0.0 to 300.0\tmm:  150.0mm/m\n"
              "300.0 to 900.0\tmm:  125.0mm/m\n"
              "\nInitial Soil Water Content\n"
              "0.0 to 300.0\tmm:  140.0\n"
              "300.0 to 900.0\tmm:  100.0\n"
              "\n");
    const std::string english = harvestedPreviewText(f, true);
    EXPECT_NE(english.find(" Layer 1:   11.81 inches\n"), std::string::npos);
    EXPECT_NE(english.find("0.0 to 11.8\tinches:  1.80in/ft\n"), std::string::npos);
    EXPECT_NE(english.find("11.8 to 35.4\tinches:  1.20in/ft\n"), std::string::npos);
}

TEST(HarvestedPreview, FixedLayersInBothUnits) {
    EXPECT_EQ(harvestedPreviewText(withLayers(0.3f), false),
              "\n\n"
              "Fixed depth soil layers: interval = 00.3 meters\n"
              "\nSoil Water Capacity\n"
              "0.0 to 0.3m (mm/m):  150.0\n"
              "0.3 to 0.6m (mm/m):  125.0\n"
              "\nInitial Soil Water Content\n"
              "0.0 to 0.3m (mm/m):  140.0\n"
              "0.3 to 0.6m (mm/m):  100.0\n"
              "\n");
    const std::string english = harvestedPreviewText(withLayers(0.3048f), true);
    EXPECT_NE(english.find("\nFixed depth soil layers: interval = 01.0 feet\n"), std::string::npos);
    EXPECT_NE(english.find("1.0 to 2.0ft (in/ft):  1.50\n"), std::string::npos);
}

TEST(HarvestedPreview, InitialContentIsTheCopysStartDayContent) {
    FieldCopy f = withLayers(0.3f);
    f.soil.Content = {77, 66};  // as readFieldCopy leaves them: the contents of the start day
    EXPECT_NE(harvestedPreviewText(f, false).find("Content\n0.0 to 0.3m (mm/m):  77.0\n"), std::string::npos);
    EXPECT_EQ(backupPlantedPanel(f), " Planted: 05-01-06");
    EXPECT_EQ(backupPlantedPanel(test::hayCopy()), " Planted: 04-10-06");
}

std::vector<std::string> texts(const PrintScript& script) {
    std::vector<std::string> out;
    for (const PrintOp& op : script)
        if (op.kind == PrintOp::Kind::Text) out.push_back(op.text);
    return out;
}
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(HarvestedReport, TitleIdentityAndNoPredictions) {
    FieldCopy f = test::ordinaryCopy();
    f.header.Mad = 44;
    const PrintScript script = harvestedReportScript(f, true, "7/15/2006");
    ASSERT_GT(script.size(), 12u);
    EXPECT_EQ(script[0].kind, PrintOp::Kind::Font);
    EXPECT_EQ(script[0].text, "Times Roman");
    EXPECT_EQ(script[0].points, 12);
    const auto lines = texts(script);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 11);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "", "", " HISTORY/DELETED FIELD DATA", " Today is: 7/15/2006\r\n",
                        " FIELD ID:        \tNorth 40  ", " CROP Name:       \tPotatoes     ",
                        " CROP Planted On:  \t05-01-06", " Management Allowed Deficiency (MAD):   44%",
                        " Irrigation Efficiency:   75%", "", " Total Irrigation: \t00.98 in"}));
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("PREDICTIONS"), std::string::npos);
        EXPECT_EQ(l.find("FIELD DATA as of"), std::string::npos);
    }
}

TEST(HarvestedReport, LeachingOfEveryEntry) {
    FieldCopy f = test::ordinaryCopy();
    f.lists.LeachingList.replaceWith({{f.day + 2, 3}, {f.day + 900, 5}});
    const FieldSummary id = harvestedIdentity(f);
    EXPECT_EQ(leachingTotalText({f, id, false, "", ReportVariant::Harvested}), " 8 mm");
    EXPECT_EQ(leachingTotalText({f, id, true, "", ReportVariant::Harvested}), "00.31 in");
    f.lists.LeachingList.clear();
    EXPECT_EQ(leachingTotalText({f, id, true, "", ReportVariant::Harvested}), "00.00 in");
    EXPECT_EQ(leachingTotalText({f, id, false, "", ReportVariant::Harvested}), " 0 mm");
}

TEST(HarvestedReport, FixedLayersInFeetOrMetresForBothCropKinds) {
    for (FieldCopy f : {test::ordinaryCopy(), test::hayCopy()}) {
        const auto english = texts(harvestedReportScript(f, true, ""));
        EXPECT_TRUE(has(english, " Fixed depth soil layers: interval = 01.00 feet"));
        EXPECT_TRUE(has(english, "0.0 to 1.0ft (in/ft):  2.00\r\n1.0 to 2.0ft (in/ft):  1.80\r\n"));
        EXPECT_TRUE(has(english, "0.0 to 1.0ft (in/ft):  1.80\r\n1.0 to 2.0ft (in/ft):  1.44\r\n"));

        auto& h = f.kind == FieldKind::Hay ? f.hay.CapacityInterval : f.header.CapacityInterval;
        auto& c = f.kind == FieldKind::Hay ? f.hay.ContentInterval : f.header.ContentInterval;
        h = c = 0.3f;
        f.soil.Capacity = {125, 150};
        const auto metric = texts(harvestedReportScript(f, false, ""));
        EXPECT_TRUE(has(metric, " Fixed depth soil layers: interval = 0.3 meters"));
        EXPECT_TRUE(has(metric, "0.0 to 0.3m (mm/m):  125.0\r\n0.3 to 0.6m (mm/m):  150.0\r\n"));
    }
}

// A hay row of the harvested table laid out from given values.
HistoryRowValues hayRow() {
    HistoryRowValues v;
    v.day = MakeDayNumber(6, 1, 2006);
    v.index = 5;
    v.soilWater = 100;
    v.taw = 200;
    v.gdd = 10;
    v.cumGdd = 100;
    v.etr = 6.45f;
    v.cumEtr = 123.4f;
    v.kc = 0.9f;
    v.kd = 0.8f;
    v.etc = 4.5f;
    v.cumEtc = 88.8f;
    v.daysSinceWetting = 4;
    return v;
}

TEST(HarvestedTable, FixedLinesOfBothKinds) {
    constexpr auto H = ReportVariant::Harvested;
    EXPECT_EQ(historyHeadLine(FieldKind::Ordinary, H), historyHeadLine(FieldKind::Ordinary));
    EXPECT_EQ(historyUnitLine(FieldKind::Ordinary, false, H), historyUnitLine(FieldKind::Ordinary, false));
    EXPECT_EQ(historyDashLine(FieldKind::Ordinary, H), " " + std::string(96, '-'));
    EXPECT_EQ(historyDashLine(FieldKind::Hay, H), " " + std::string(101, '-'));
    EXPECT_EQ(historyHeadLine(FieldKind::Hay, H).substr(66), "   Etc   Etc    Day   Irr  Rain  Cut");
    EXPECT_EQ(historyUnitLine(FieldKind::Hay, true, H).substr(66), "   (in)  Cumm   PIr   (in) (in)  No.");
    EXPECT_EQ(historyUnitLine(FieldKind::Hay, false, H).substr(66), "   (mm)  Cumm   PIr   (mm) (mm)  No.");
}

TEST(HarvestedTable, ColumnsThatDifferFromTheFieldReport) {
    constexpr auto H = ReportVariant::Harvested;
    // Ordinary, metric: ET columns by the English masks.
    HistoryRowValues v = hayRow();
    v.rootDepth = 0.5f;
    auto c = columns(historyRow(FieldKind::Ordinary, false, v, H));
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[6], "6.450");
    EXPECT_EQ(c[7], "123.40");
    EXPECT_EQ(c[10], "4.500");
    EXPECT_EQ(c[11], "88.80");
    c = columns(historyRow(FieldKind::Ordinary, true, v, H));
    EXPECT_EQ(columns(historyRow(FieldKind::Ordinary, true, v)), c) << "English columns unchanged";

    // Hay: the days since wetting, the depletion's blank in front, three decimals of English ETR.
    const std::string row = historyRow(FieldKind::Hay, true, v, H);
    c = columns(row);
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(row.substr(16, 14), "03.94    050  ");
    EXPECT_EQ(c[6], "0.254");
    EXPECT_EQ(c[12], "04") << "days since wetting";
    EXPECT_EQ(row.substr(row.size() - 20), "04   00.0  0.0   0\r\n");
    c = columns(historyRow(FieldKind::Hay, false, v, H));
    EXPECT_EQ(c[6], "6.450");
    EXPECT_EQ(c[7], "123.40");
    EXPECT_EQ(c[10], "4.500");
    EXPECT_EQ(c[11], "88.80");
}

TEST(HarvestedTable, ErrWhereTheDailyReferenceEtShowsAboveNineNinetyNine) {
    constexpr auto H = ReportVariant::Harvested;
    struct Case {
        float etr;
        bool english;
        const char* shown;
        const char* cumulative;
    } cases[] = {
        {9.99f, false, "9.990", "123.40"}, {10.0f, false, "Err", "Error"}, {9.996f, false, "Err", "Error"},
        {253.7f, true, "9.988", "04.86"},  {254.0f, true, "Err", "Error"},
    };
    for (const Case& k : cases) {
        HistoryRowValues v = hayRow();
        v.etr = k.etr;
        const std::string row = historyRow(FieldKind::Hay, k.english, v, H);
        const auto c = columns(row);
        EXPECT_EQ(c[6], k.shown) << k.etr;
        EXPECT_EQ(c[7], k.cumulative) << k.etr;
        EXPECT_EQ(c[10], k.english ? "0.177" : "4.500") << "Etc keeps the true ETR";
        if (std::string(k.shown) == "Err") {
            EXPECT_NE(row.find("   Err   Error  "), std::string::npos);
        }
    }
    // The ordinary table has no such rule; the field report's hay table neither.
    HistoryRowValues v = hayRow();
    v.etr = 12.5f;
    EXPECT_EQ(columns(historyRow(FieldKind::Ordinary, false, v, H))[6], "12.500");
    EXPECT_EQ(columns(historyRow(FieldKind::Hay, false, v))[6], "12.50");
}

// The printed script as lines: each print ends its line; a font change on a line of its own. The golden
// files are regenerated as reports/golden.h says.
std::string scriptBytes(const PrintScript& script) {
    std::string s;
    for (const PrintOp& op : script)
        s += (op.kind == PrintOp::Kind::Font ? "[font " + op.text + " " + plainText(op.points) + "]"
                                             : op.text) +
             "\r\n";
    return s;
}

TEST(HarvestedReportGolden, OrdinaryBackupInEnglishUnits) {
    FieldCopy f = test::ordinaryCopy();
    f.days[2].CumEto = 300;  // a day of 285 mm of reference ET: all its digits, no "Err" on ordinary tables
    f.days[3].CumEto = 306;
    test::expectGolden("harvested_report_ordinary.txt",
                       scriptBytes(harvestedReportScript(f, true, "7/15/2006")));
}

TEST(HarvestedReportGolden, HayBackupInMetricUnits) {
    FieldCopy f = test::hayCopy();
    f.days.push_back({120.0f, 20, 0.6f, 23.5f, 4});  // 11.5 mm of reference ET: " Err " and "Error"
    f.lists.LeachingList.replaceWith({{f.day + 1, 3}, {f.day + 3, 5}});
    f.variableLayers = true;
    f.soil.LayerThickness = {0.3f, 0.6f, 0, 0, 0, 0};
    test::expectGolden("harvested_report_hay.txt", scriptBytes(harvestedReportScript(f, false, "7/15/2006")));
}

// A backup in the data folder, as a harvest leaves it: the field file of slot 1 copied under the
// backup's name. The selected field's state is set apart from the backup's, to see that it stays.
struct BackupFolder : test::FieldFolder {
    test::RecordingPrinter printer;
    std::string name = "North 40  _071506_ 1.dat";
    BackupFolder() {
        ctx.printer = &printer;
        plant(test::fieldCorn(MakeDayNumber(5, 1, 2006)));
        EXPECT_TRUE(ctx.folder().copy("FIELD1.DAT", name));
        name = ctx.folder().resolve(name)->filename().string();  // as the folder made it
        t.clock.date = {2006, 7, 15};
        st.CurrentFieldHeader.Mad = 61;
        st.CurrentHayHeader.Mad = 62;
        st.FieldDays.assign(3, DailyRecord{1, 2, 3, 4, 5});
        st.HayDays.assign(2, DailyRecord{1, 2, 3, 4, 5});
        st.TotalRainMm = 11;
        st.TotalIrrigationMm = 12;
        st.VariableLayers = true;
    }
    std::vector<std::uint8_t> bytes() { return *ctx.folder().readAll(name); }
    BackupListEntry entry() {
        const auto listed = ListHarvestedFiles(ctx);
        EXPECT_EQ(listed.size(), 1u);
        return listed.empty() ? BackupListEntry{} : listed.front();
    }
    void expectStateKept() {
        EXPECT_EQ(st.CurrentFieldHeader.Mad, 61);
        EXPECT_EQ(st.CurrentHayHeader.Mad, 62);
        EXPECT_EQ(st.FieldDays.size(), 3u);
        EXPECT_EQ(st.HayDays.size(), 2u);
        EXPECT_EQ(st.TotalRainMm, 11);
        EXPECT_EQ(st.TotalIrrigationMm, 12);
        EXPECT_TRUE(st.VariableLayers);
        EXPECT_EQ(st.CurrentField, 1);
    }
};

TEST(HarvestedReportCommand, PrintsTheBackupAndLeavesTheSelectedField) {
    BackupFolder f;
    const auto before = f.bytes();
    f.t.messages.expect("Field Histroy Report was sent to your default printer", "Pelvane");
    EXPECT_TRUE(PrintHarvestedReport(f.ctx, f.entry()));
    EXPECT_TRUE(f.t.messages.allShown());
    EXPECT_EQ(f.printer.ops.front(), "begin Harvested Field Report North 40");
    EXPECT_EQ(f.printer.ops.back(), "end ok");
    const auto printed = f.printer.texts();
    EXPECT_TRUE(has(printed, " HISTORY/DELETED FIELD DATA"));
    EXPECT_TRUE(has(printed, " Today is: 7/15/2006\r\n"));
    EXPECT_TRUE(has(printed, " Management Allowed Deficiency (MAD):   50%")) << "the backup's own MAD";
    f.expectStateKept();
    EXPECT_EQ(f.bytes(), before);
}

TEST(HarvestedReportCommand, PrinterCancelAndFailureAsEveryReports) {
    BackupFolder f;
    f.printer.cancelDialog = true;
    EXPECT_FALSE(PrintHarvestedReport(f.ctx, f.entry()));  // nothing printed, nothing said
    f.printer.cancelDialog = false;
    f.printer.failEnd = "out of paper";
    f.t.messages.expect("The report could not be printed on Test Printer: out of paper", "Print Error");
    EXPECT_FALSE(PrintHarvestedReport(f.ctx, f.entry()));
    EXPECT_TRUE(f.t.messages.allShown());
    f.expectStateKept();
}

TEST(HarvestedReportCommand, ABackupGoneDamagedOrChangedSinceTheListing) {
    BackupFolder f;
    const BackupListEntry listed = f.entry();

    // Cut short after the listing: the reader's message, nothing printed, the file as it was.
    auto cut = f.bytes();
    cut.resize(120);
    ASSERT_TRUE(f.ctx.folder().writeAtomically(f.name, cut));
    f.t.messages.expect("This is not good. :-( Your field file is damaged...  Select another.",
                        "FIELD:  " + toUpperAscii(f.name));
    EXPECT_FALSE(PrintHarvestedReport(f.ctx, listed));
    EXPECT_EQ(f.bytes(), cut);

    // Removed.
    std::filesystem::remove(f.t.folder.path() / f.name);
    f.t.messages.expectStartingWith("This is not good. :-( Your field file is missing",
                                    "FIELD:  " + toUpperAscii(f.name));
    EXPECT_FALSE(PrintHarvestedReport(f.ctx, listed));
    EXPECT_FALSE(f.t.folder.has(f.name)) << "never created";

    // Listed as ordinary, now a hay field's: never read as an ordinary one, whether its layout reads as
    // one or not.
    f.plant(test::alfalfa(MakeDayNumber(4, 10, 2006)));
    ASSERT_TRUE(f.ctx.folder().copy("FIELD1.DAT", f.name));
    f.t.messages.expect("This is not good. :-( Your field file is damaged...  Select another.",
                        "FIELD:  " + toUpperAscii(f.name));
    EXPECT_FALSE(PrintHarvestedReport(f.ctx, listed));
    FieldHeader odd = test::fieldCorn(MakeDayNumber(5, 1, 2006));
    odd.CropName = codec::FixedText<13>::of("@Corn");
    f.plant(odd);
    ASSERT_TRUE(f.ctx.folder().copy("FIELD1.DAT", f.name));
    f.t.messages.expectStartingWith("The file " + f.name + " has changed since the list was made.",
                                    "Harvested Fields");
    EXPECT_FALSE(PrintHarvestedReport(f.ctx, listed));
    EXPECT_TRUE(f.t.messages.allShown());
    EXPECT_TRUE(f.printer.ops.empty());
}

}  // namespace
}  // namespace pelvane
