// The field report: its blocks against the worked numbers, the saved file against golden files, the
// printed script, and the two commands on a real field file (the current field's state stays as it
// was; cancel, failures and the messages).
#include "reports/field_report.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/context.h"
#include "engine/field_folder.h"
#include "reports/golden.h"
#include "reports/history_table.h"
#include "reports/report_fixtures.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

FieldSummary summaryOf(const FieldCopy& f, int amount, DayNumber next) {
    FieldSummary s;
    const bool hay = f.kind == FieldKind::Hay;
    s.FieldId = hay ? f.hay.FieldId : f.header.FieldId;
    s.CropName = hay ? f.hay.CropName : f.header.CropName;
    s.Mad = 50;
    s.IrrigationAmount = static_cast<std::int16_t>(amount);
    s.NextIrrigationDay = next;
    s.LastUpdateDay = f.day + static_cast<DayNumber>(f.days.size()) - 1;
    return s;
}

TEST(FieldReport, PredictionsForEachAmount) {
    const FieldCopy f = test::ordinaryCopy();
    const DayNumber next = MakeDayNumber(7, 20, 2006);
    struct Case {
        int amount;
        bool english;
        const char* second;
    } cases[] = {
        {38, true, " Next Irrigation Date & Amnt:\t07-20-06,  1.5 inches."},
        {38, false, " Next Irrigation Date & Amnt:\t07-20-06,  38 mm."},
        {-1, true, "\t Harvest as soon as possible!"},
        {-2, false, "\t Harvest as soon as possible!"},
        {0, true, "\t No Data Yet!"},
    };
    for (const Case& c : cases) {
        const FieldSummary s = summaryOf(f, c.amount, next);
        EXPECT_EQ(predictionsText({f, s, c.english, ""}),
                  std::string(" PREDICTIONS:\r\n") + c.second + "\r\n");
    }

    FieldCopy hay = test::hayCopy();
    const FieldSummary s = summaryOf(hay, 0, 0);
    EXPECT_EQ(predictionsText({hay, s, true, ""}),
              " PREDICTIONS:\r\n\t No Data Yet!\r\n Growth Onset Date:      \t04-12-06\r\n"
              " Next Predicted Cutting: \t05-20-06")
        << "the growth onset of the current cycle is the last cut's day";
    hay.lists.CutList.clear();
    hay.hay.NextCutDay = 0;
    EXPECT_EQ(predictionsText({hay, s, true, ""}),
              " PREDICTIONS:\r\n\t No Data Yet!\r\n Growth Onset Date:      \t04-10-06\r\n"
              " Next Predicted Cutting: \tNeed data!");
}

TEST(FieldReport, TotalsLeaveOutLeachingFromTheLastUpdatedDayOn) {
    FieldCopy f = test::ordinaryCopy();
    f.totalIrrigationMm = 318;
    f.totalRainMm = 25;
    f.lists.LeachingList.replaceWith({{f.day + 1, 12}, {f.day + 3, 40}});
    const FieldSummary s = summaryOf(f, 0, 0);  // last updated: day 3
    EXPECT_EQ(irrigationTotalText({f, s, true, ""}), "12.52 in");
    EXPECT_EQ(rainTotalText({f, s, true, ""}), "00.98 in");
    EXPECT_EQ(leachingTotalText({f, s, true, ""}), "00.47 in");
    EXPECT_EQ(irrigationTotalText({f, s, false, ""}), " 318 mm");
    EXPECT_EQ(rainTotalText({f, s, false, ""}), " 25 mm");
    EXPECT_EQ(leachingTotalText({f, s, false, ""}), " 12 mm");
    f.lists.LeachingList.clear();
    EXPECT_EQ(leachingTotalText({f, s, true, ""}), "00.00 in");
    EXPECT_EQ(leachingTotalText({f, s, false, ""}), " 0 mm");
}

TEST(FieldReport, SoilLinesOfFixedAndVariableLayers) {
    FieldCopy f = test::ordinaryCopy();
    f.soil.Content = {100, 120};
    const FieldSummary s = summaryOf(f, 0, 0);
    EXPECT_EQ(contentLines({f, s, true, ""})[0], "000 to 012 in.  (in/ft):  1.20\r\n");
    EXPECT_EQ(contentLines({f, s, false, ""})[0], "000 to 305 mm.  (mm/m):  100.0\r\n");
    EXPECT_EQ(layerList({f, s, true, ""}),
              std::vector<std::string>{" Fixed depth soil layers: interval = 12.00 inches"});
    EXPECT_EQ(layerList({f, s, false, ""}),
              std::vector<std::string>{" Fixed depth soil layers: interval = 304.8 millimeters"});

    // A hay field lays its values out by masks of its own.
    FieldCopy hay = test::hayCopy();
    const FieldSummary hs = summaryOf(hay, 0, 0);
    EXPECT_EQ(contentLines({hay, hs, true, ""})[0], "000 to 012 in.  (in/ft):  01.8\r\n");
    EXPECT_EQ(contentLines({hay, hs, false, ""})[0], "000 to 305 mm.  (mm/m):  150\r\n");
    EXPECT_EQ(capacityLines({hay, hs, true, ""})[1], "012 to 024 in.  (in/ft):  1.80\r\n");
    EXPECT_EQ(capacityLines({hay, hs, false, ""})[1], "305 to 610 mm.  (mm/m):  150\r\n");

    // Variable layers: 0.3 m of 150 mm/m, then 0.2 m.
    f.variableLayers = true;
    f.soil.LayerThickness = {0.3f, 0.2f, 0, 0, 0, 0};
    f.soil.Capacity = {150, 120};
    f.soil.Content = {140, 100};
    EXPECT_EQ(capacityLines({f, s, true, ""}),
              (std::vector<std::string>{"0.0 to 11.8\tinches:  1.80in/ft\r\n",
                                        "11.8 to 19.7\tinches:  1.44in/ft\r\n"}));
    EXPECT_EQ(capacityLines({f, s, false, ""})[0], "0.0 to 300.0\tmm:  150.0mm/m\r\n");
    EXPECT_EQ(contentLines({f, s, false, ""})[1], "300.0 to 500.0\tmm:  100.0\r\n")
        << "no unit on content lines";
    EXPECT_EQ(
        layerList({f, s, true, ""}),
        (std::vector<std::string>{" Soil Layers", " Layer 1:   11.81 inches", " Layer 2:   7.87 inches"}));
    EXPECT_EQ(layerList({f, s, false, ""})[1], " Layer 1:   300.00 millimeters");
}

std::string writtenBytes(const std::vector<std::string>& writes) {
    test::TempFolder folder;
    const auto path = folder.path() / "report.txt";
    EXPECT_TRUE(writeReportFile(path, writes));
    return test::readBytes(path);
}

TEST(FieldReportGolden, OrdinaryFieldInEnglishUnits) {
    const FieldCopy f = test::ordinaryCopy();
    const FieldSummary s = summaryOf(f, 38, MakeDayNumber(5, 8, 2006));
    test::expectGolden("field_report_ordinary.txt", writtenBytes(fieldReportFile({f, s, true, "7/15/2006"})));
}

TEST(FieldReportGolden, HayFieldInMetricUnits) {
    const FieldCopy f = test::hayCopy();
    const FieldSummary s = summaryOf(f, -2, 0);
    test::expectGolden("field_report_hay.txt", writtenBytes(fieldReportFile({f, s, false, "7/15/2006"})));
}

TEST(FieldReport, PrintedScript) {
    const FieldCopy f = test::ordinaryCopy();
    const FieldSummary s = summaryOf(f, 38, MakeDayNumber(5, 8, 2006));
    const FieldReportInput in{f, s, true, "7/15/2006"};
    test::RecordingPrinter printer;
    for (const PrintOp& op : fieldReportScript(in)) {
        if (op.kind == PrintOp::Kind::Font)
            printer.setFont(op.text, op.points, false);
        else
            printer.print(op.text);
    }
    const auto& ops = printer.ops;
    ASSERT_GE(ops.size(), 30u);
    const std::vector<std::string> head(ops.begin(), ops.begin() + 12);
    EXPECT_EQ(
        head,
        (std::vector<std::string>{
            "font Arial 12", "text ", "text ", "text  FIELD DATA as of 7/15/2006\r\n",
            "text  FIELD ID:        \tNorth 40  ", "text  CROP Name:       \tPotatoes     ",
            "text  CROP Planted On:  \t05-01-06", "text  Management Allowed Deficiency (MAD):   50%",
            "text  Irrigation Efficiency:   75%", "text ",
            "text  PREDICTIONS:\r\n Next Irrigation Date & Amnt:\t05-08-06,  1.5 inches.\r\n", "text "}));
    const std::vector<std::string> tail(ops.end() - 8, ops.end());
    EXPECT_EQ(tail[0], "text ");
    EXPECT_EQ(tail[1], "font Courier New 9");
    EXPECT_EQ(tail[2], "text  FIELD HISTORY\r\n");
    EXPECT_EQ(tail[3], "text " + historyHeadLine(FieldKind::Ordinary));
    EXPECT_EQ(tail[4], "text " + historyUnitLine(FieldKind::Ordinary, true));
    EXPECT_EQ(tail[5], "text " + historyDashLine(FieldKind::Ordinary));
    EXPECT_EQ(tail[6].substr(0, 15), "text  05-01-06 ");
    EXPECT_EQ(tail[7], "text ");
    // The printed report has the layer list, the file has not.
    EXPECT_NE(std::find(ops.begin(), ops.end(), "text  Fixed depth soil layers: interval = 12.00 inches"),
              ops.end());

    // A hay field is planted on its growth onset, with one blank less before the tab.
    const FieldCopy hay = test::hayCopy();
    const FieldSummary hs = summaryOf(hay, 0, 0);
    EXPECT_EQ(fieldReportScript({hay, hs, true, ""})[6].text, " CROP Planted On: \t04-10-06");
}

// The commands on slot 1 of a data folder, as Field Options runs them.
struct ReportFolder : test::FieldFolder {
    test::RecordingPrinter printer;
    ReportFolder() {
        ctx.printer = &printer;
        plant(test::fieldCorn(MakeDayNumber(5, 1, 2006)));
        st.FieldCount = 1;
        st.CurrentField = 1;
        st.IsHayField = false;
        t.clock.date = {2006, 7, 15};
    }
};

TEST(FieldReportCommand, PrintsWithoutChangingTheCurrentField) {
    ReportFolder f;
    f.st.CurrentFieldHeader.Mad = 61;  // as the screens hold it, which the report must leave alone
    f.st.FieldDays.assign(3, DailyRecord{1, 2, 3, 4, 5});
    f.st.TotalRainMm = 11;
    f.st.VariableLayers = true;
    f.t.messages.expect("Field Histroy Report was sent to your default printer", "Pelvane");
    WriteFieldReport(f.ctx, "printer");
    EXPECT_TRUE(f.t.messages.allShown());
    EXPECT_EQ(f.printer.ops.front(), "begin Field Report North 40");
    EXPECT_EQ(f.printer.ops.back(), "end ok");
    EXPECT_EQ(f.st.CurrentFieldHeader.Mad, 61);
    EXPECT_EQ(f.st.FieldDays.size(), 3u);
    EXPECT_EQ(f.st.TotalRainMm, 11);
    EXPECT_TRUE(f.st.VariableLayers);
    EXPECT_EQ(f.st.CurrentField, 1);
}

TEST(FieldReportCommand, CancelAndFailuresOfThePrinter) {
    ReportFolder f;
    f.printer.cancelDialog = true;
    WriteFieldReport(f.ctx, "printer");  // nothing printed, nothing said
    EXPECT_EQ(f.printer.ops.size(), 1u);

    f.printer.cancelDialog = false;
    f.printer.failEnd = "out of paper";
    f.t.messages.expect("The report could not be printed on Test Printer: out of paper", "Print Error");
    WriteFieldReport(f.ctx, "printer");
    EXPECT_TRUE(f.t.messages.allShown());

    f.t.messages.expect("Error - No choice to save or print report. Contact QTS.", "Error");
    WriteFieldReport(f.ctx, "screen");
    EXPECT_TRUE(f.t.messages.allShown());
}

TEST(FieldReportCommand, SavesUnderTheNameOfTheDialogOrFieldTxt) {
    ReportFolder f;
    f.t.screens.onModal("frmReportOptions", [&] { f.st.ReportFileName = "season.txt"; });
    f.t.messages.expect("Your Field Report was saved to: " + f.st.DataFolder + "season.txt", "File Saved");
    WriteFieldReport(f.ctx, "disk");
    EXPECT_TRUE(f.t.messages.allShown());
    const std::string bytes = test::readBytes(f.t.folder.path() / "season.txt");
    EXPECT_EQ(bytes.substr(0, 33), " FIELD DATA as of 7/15/2006\r\n\r\n F");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    // An empty name is the data folder's "Field.txt", which then stays.
    f.t.screens.onModal("frmReportOptions", [&] { f.st.ReportFileName.clear(); });
    f.t.messages.expect("Your Field Report was saved to: " + f.st.DataFolder + "Field.txt", "File Saved");
    WriteFieldReport(f.ctx, "disk");
    EXPECT_TRUE(f.t.folder.has("Field.txt"));
    EXPECT_EQ(f.st.ReportFileName, f.st.DataFolder + "Field.txt");

    // Cancelled: nothing read, written or said.
    f.t.screens.onModal("frmReportOptions", [&] { f.st.DialogCancelled = true; });
    f.st.ReportFileName = "other.txt";
    WriteFieldReport(f.ctx, "disk");
    EXPECT_FALSE(f.t.folder.has("other.txt"));
    EXPECT_TRUE(f.t.messages.allShown());
}

TEST(FieldReportCommand, AFileThatCannotBeWrittenIsReportedAndNothingElse) {
    ReportFolder f;
    f.t.screens.onModal("frmReportOptions", [&] { f.st.ReportFileName = "gone/report.txt"; });
    f.t.messages.expectStartingWith("The file " + f.st.DataFolder + "gone/report.txt could not be created.",
                                    "Disk Error");
    WriteFieldReport(f.ctx, "disk");
    EXPECT_TRUE(f.t.messages.allShown());
}

TEST(FieldReportCommand, AMissingFieldFileStopsTheReportAfterItsMessage) {
    ReportFolder f;
    std::filesystem::remove(f.t.folder.path() / "field1.dat");
    f.t.messages.expectStartingWith("This is not good.", "FIELD:  FIELD1.DAT");
    WriteFieldReport(f.ctx, "printer");
    EXPECT_TRUE(f.t.messages.allShown());
    EXPECT_TRUE(f.printer.ops.empty());
}

TEST(FieldReportCommand, InitialContentIsTheStartDays) {
    ReportFolder f;
    // A refill on the tenth day: the stored contents are those after it, the first snapshot the start's.
    {
        auto file = OpenFieldFile(f.ctx, 1);
        ASSERT_TRUE(file);
        DayNumber day = 0;
        SoilProfile soil;
        std::vector<DailyRecord> days;
        FieldLists lists;
        ASSERT_TRUE(ReadFieldFile(f.ctx, *file, day, soil, days, lists));
        const std::vector<std::int16_t> start = soil.Content;
        soil.Content = {199, 179, 159, 149};
        lists.clearInputs();
        lists.LayerHistory.startAfter(day);
        lists.LayerHistory.entries.push_back({day + 10, start});
        ASSERT_TRUE(WriteFieldFile(f.ctx, *file, day, soil, days, lists));
        ASSERT_TRUE(file->close());
    }
    auto copy = readFieldCopy(f.ctx, 1, FieldKind::Ordinary, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->soil.Content, (std::vector<std::int16_t>{170, 150, 130, 120}));
}

}  // namespace
}  // namespace pelvane
