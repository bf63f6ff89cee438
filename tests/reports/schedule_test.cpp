// The irrigation schedule: the sort, the blocks of the printed form, the saved file against a golden
// file, and the printed form over a data folder (every field read into copies: the selection and the
// status records stay as they were; a field without its file is shown from its status).
#include "reports/schedule.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/context.h"
#include "engine/field_folder.h"
#include "reports/golden.h"
#include "reports/report_fixtures.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

using test::summary;

// Follows the irrigation schedule from status records to paper and to disk. The first tests build
// the records by hand and compare the text of single blocks, of the sorted body and of the saved
// file. The command tests then run printing and saving on a data folder with three planted fields,
// a recording printer and scripted dialogs and messages. The printed form is sorted and reads the
// field files, while the saved one keeps slot order and takes its rows from the status records.
// Printing must leave the selected field, the records and the status file as they were.
std::vector<std::string> fieldIdsInOrder(const std::string& body) {
    std::vector<std::string> ids;
    // A printed block opens with these five characters, and the field ID, padded to ten, follows
    // them. The "Next cut" line of a hay field also starts with CR LF and two blanks, but no tab
    // stands before them, so it is not taken for a field.
    for (std::size_t at = 0; (at = body.find("\t\r\n  ", at)) != std::string::npos; at += 5)
        ids.push_back(body.substr(at + 5, 10));
    return ids;
}

TEST(Schedule, SortsByTheNextIrrigationThenTheCodesKeepingSlotOrder) {
    const DayNumber d = MakeDayNumber(7, 20, 2006);
    // Listed in slot order. The four with a day come first, by day; then 0 and the unknown code -7
    // together, then -2, then -1. "early" stays ahead of "early2" although its amount is larger,
    // so equal days keep slot order.
    const std::vector<FieldSummary> s = {
        summary("harvest", "Potatoes", -1),  summary("late", "Potatoes", 30, d + 5),
        summary("none", "Potatoes", 0),      summary("notreq", "Potatoes", -2),
        summary("early", "Potatoes", 30, d), summary("early2", "Potatoes", 20, d),
        summary("weird", "Potatoes", -7),    summary("middle", "Potatoes", 30, d + 2),
    };
    std::vector<ScheduleField> fields;
    // A ScheduleField points to its record: the loop variable must be a reference into s, and s
    // must outlive the fields.
    for (const FieldSummary& f : s) fields.push_back({&f, d, 10, false, {}});
    EXPECT_EQ(fieldIdsInOrder(scheduleBody(fields, true)),
              (std::vector<std::string>{"early     ", "early2    ", "middle    ", "late      ", "none      ",
                                        "weird     ", "notreq    ", "harvest   "}));
}

TEST(Schedule, BlocksOfThePrintedForm) {
    const DayNumber d = MakeDayNumber(7, 20, 2006);
    const FieldSummary corn = summary("North 40", "Field corn", 38, d);
    const ScheduleField f{&corn, d - 6, 42, false, EventRecord{d - 10, 25}};
    // 25 mm / 25.4 = 0.98 in and 38 mm / 25.4 = 1.50 in. The leading zeros make the amounts nine
    // characters wide in both units, which keeps the tab columns in line.
    EXPECT_EQ(scheduleBlock(f, true),
              "\t\r\n  North 40  \tField corn   \t      07-14-06: 42%\t\t07-10-06: 00.98 in.\t07-20-06: "
              "01.50 in.\r\n");
    EXPECT_EQ(scheduleBlock(f, false),
              "\t\r\n  North 40  \tField corn   \t      07-14-06: 42%\t\t07-10-06: 025.00 mm\t07-20-06: "
              "038.00 mm\r\n");

    // Soil water above capacity: a negative depletion; no irrigation yet: three tabs; the hay line.
    const FieldSummary hay = summary("Hay Flat", "@Alfalfa", -1, 0, 0);
    const ScheduleField h{&hay, d, -5, false, {}};
    // The minus sign takes the place of the blank that stands before 42% above. Amount -1 reads
    // "Harvest Now!", and a cutting day of 0 reads "Need data!".
    EXPECT_EQ(scheduleBlock(h, true),
              "\t\r\n  Hay Flat  \t@Alfalfa     \t      07-20-06:-5%\t\t\t\t\tHarvest Now!\r\n  \t\tNext "
              "cut: Need data!\r\n");
    const FieldSummary hay2 = summary("Hay Flat", "@Alfalfa", -2, 0, d + 9);
    // A depletion of 0 is a real figure; only a missing value prints as "--%", as the last check
    // shows.
    EXPECT_NE(
        scheduleBlock({&hay2, d, 0, false, {}}, true).find("Not Required\r\n  \t\tNext cut: 07-29-06\r\n"),
        std::string::npos);
    // A root zone without capacity has no depletion.
    EXPECT_NE(scheduleBlock({&corn, d, std::nullopt, false, {}}, true).find("07-20-06: --%"),
              std::string::npos);
}

std::string writtenBytes(const std::vector<std::string>& writes) {
    test::TempFolder folder;
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
    // string cannot do.
    EXPECT_TRUE(writeReportFile(folder.path() / "predict.txt", writes));
    return test::readBytes(folder.path() / "predict.txt");
}

TEST(ScheduleGolden, SavedScheduleInSlotOrder) {
    const DayNumber d = MakeDayNumber(7, 20, 2006);
    // Back 80 has the earliest day but stays last, as the saved file is not sorted. The records
    // cover a day with an amount and the codes -1, -2 and 0.
    const std::vector<FieldSummary> s = {summary("North 40", "Field corn", 38, d),
                                         summary("Hay Flat", "@Alfalfa", -1),
                                         summary("Creek", "Potatoes", -2), summary("New one", "Potatoes", 0),
                                         summary("Back 80", "Field corn", 51, d - 3)};
    test::expectGolden("schedule.txt", writtenBytes(scheduleFile(s, true, "7/15/2006")));
}

TEST(Schedule, SavedRowsInMetricUnitsAndWithoutFields) {
    const std::vector<FieldSummary> s = {summary("North 40", "Field corn", 38, MakeDayNumber(7, 20, 2006))};
    // Element 3, after the headings, holds the rows, each with its own CR LF. The CR LF that the
    // writer adds then leaves an empty line after the last row; with no fields that empty line is
    // what remains of the body.
    EXPECT_EQ(scheduleFile(s, false, "")[3], "      North 40  \t\tField corn   \t07-20-06\t 38 mm\r\n");
    EXPECT_EQ(writtenBytes(scheduleFile({}, true, "7/15/2006")),
              "\r\n   IRRIGATION PREDICTIONS as of 7/15/2006\r\n\r\n\r\n\r\n"
              "   FIELD ID\t\tCROP NAME      IRRIGATE ON      AMOUNT\r\n   " +
                  std::string(47, '=') + "\r\n\r\n");
}

// Three fields planted in slots 1 to 3, the second selected.
struct ScheduleFolder : test::FieldFolder {
    test::RecordingPrinter printer;
    ScheduleFolder() {
        // The context keeps a pointer to this member, so the fixture has to stay where it was
        // built.
        ctx.printer = &printer;
        t.clock.date = {2006, 7, 15};
        const DayNumber may1 = MakeDayNumber(5, 1, 2006);
        plantIn(1, test::fieldCorn(may1));
        plantIn(2, test::alfalfa(may1 - 20));
        plantIn(3, test::fieldCorn(may1 + 3));
        st.FieldCount = 3;
        st.FieldSummaries[1].IrrigationAmount = 30;
        // Today is 07-15-06, so slot 1 is due on 07-19 and slot 3 on 07-16: by day slot 3 comes
        // first, by slot number slot 1.
        st.FieldSummaries[1].NextIrrigationDay = st.Today + 4;
        st.FieldSummaries[3].IrrigationAmount = 30;
        st.FieldSummaries[3].NextIrrigationDay = st.Today + 1;
        // The figure the schedule falls back on when the field's file is gone.
        st.FieldSummaries[2].Depletion = 33;
        // The selection: slot 2 as Field Options read it.
        st.CurrentField = 2;
        st.IsHayField = true;
        st.CurrentHayHeader = test::alfalfa(may1 - 20);
        // Marker values: a command that read a field into the shared state instead of a copy would
        // overwrite them.
        st.HayDays.assign(5, DailyRecord{7, 7, 7, 7, 7});
        st.TotalIrrigationMm = 77;
        st.VariableLayers = false;
    }
    template <class H>
    void plantIn(int slot, const H& header) {
        // Planting works on slot 1, and the file and status record are then copied to the wanted
        // slot. Each later call plants over slot 1 again, so the irrigation days are set only
        // after the last call.
        plant(header);
        if (slot != 1) {
            t.folder.write(fieldFileName(slot), t.folder.read("field1.dat"));
            st.FieldSummaries[slot] = st.FieldSummaries[1];
        }
    }
};

TEST(ScheduleCommand, PrintsEveryFieldAndLeavesTheSelectionAlone) {
    ScheduleFolder f;
    const auto header = f.st.CurrentHayHeader.encode();
    const auto summaries = f.st.FieldSummaries;
    const auto stat = f.statBytes();
    f.t.messages.expect("Irrigation & Cutting Predictions Report was sent to your default printer",
                        "Pelvane");
    PrintSchedule(f.ctx);
    EXPECT_TRUE(f.t.messages.allShown());

    const auto& ops = f.printer.ops;
    ASSERT_EQ(ops.size(), 11u);
    EXPECT_EQ(ops[0], "begin Irrigation Schedule");
    EXPECT_EQ(ops[1], "font Rockwell 12");
    EXPECT_EQ(ops[4],
              "text \r\n    IRRIGATION PREDICTIONS as of 7/15/2006\r\n    - Also includes cutting "
              "predictions for hay\r\n\r\n");
    EXPECT_EQ(ops[5], "font Courier New 9");
    EXPECT_EQ(ops[6], "text   FIELD ID     \tCROP NAME\t      LAST WEATHER/DEPL. \tLAST IRR.\t\tNEXT IRR.");
    EXPECT_EQ(ops[7], "text   " + std::string(104, '='));
    // The whole body goes to the printer as one text. The two corn fields come by day, then the
    // hay field, which has no irrigation day.
    EXPECT_EQ(fieldIdsInOrder(ops[8]), (std::vector<std::string>{"North 40  ", "North 40  ", "Hay East  "}));
    EXPECT_NE(ops[8].find("Next cut: "), std::string::npos);
    EXPECT_EQ(ops[9], "text ");
    EXPECT_EQ(ops[10], "end ok");

    EXPECT_EQ(f.st.CurrentField, 2);
    EXPECT_TRUE(f.st.IsHayField);
    EXPECT_EQ(f.st.CurrentHayHeader.encode(), header);
    EXPECT_EQ(f.st.HayDays.size(), 5u);
    EXPECT_EQ(f.st.TotalIrrigationMm, 77);
    EXPECT_FALSE(f.st.VariableLayers);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(f.st.FieldSummaries[slot].encode(), summaries[slot].encode());
    // Compares the file too, since a change could be written to disk and undone in memory.
    EXPECT_EQ(f.statBytes(), stat);
}

TEST(ScheduleCommand, AFieldWithoutItsFileIsShownFromItsStatus) {
    ScheduleFolder f;
    ASSERT_TRUE(f.ctx.folder().remove(fieldFileName(2)));
    f.t.messages.expectStartingWith("This is not good.", "FIELD:  FIELD2.DAT");
    f.t.messages.expect("Irrigation & Cutting Predictions Report was sent to your default printer",
                        "Pelvane");
    PrintSchedule(f.ctx);
    EXPECT_TRUE(f.t.messages.allShown());
    // As many printer calls as with all files present: the lost file costs a message, not the
    // report.
    ASSERT_EQ(f.printer.ops.size(), 11u);
    EXPECT_NE(f.printer.ops[8].find("Hay East  \t@Alfalfa     \t      "), std::string::npos);
    EXPECT_NE(f.printer.ops[8].find(": 33%"), std::string::npos) << "the stored depletion";
}

TEST(ScheduleCommand, SavesTheStatusRecordsOrGivesUp) {
    ScheduleFolder f;
    // Stands in for the user: the command opens the options dialog, and this handler sets what the
    // dialog would have left behind.
    f.t.screens.onModal("frmReportOptions", [&] { f.st.DialogCancelled = true; });
    SaveSchedule(f.ctx);
    EXPECT_FALSE(f.t.folder.has("Predict.txt"));

    f.t.screens.onModal("frmReportOptions", [&] {
        f.st.DialogCancelled = false;
        // An empty name falls back on Predict.txt in the data folder.
        f.st.ReportFileName.clear();
    });
    f.t.messages.expect("Your Irrigation Schedule was saved to: " + f.st.DataFolder + "Predict.txt",
                        "File Saved");
    SaveSchedule(f.ctx);
    EXPECT_TRUE(f.t.messages.allShown());
    const auto lines = test::crlfLines(test::readBytes(f.t.folder.path() / "Predict.txt"));
    // Seven heading lines (0 to 6), three rows (7 to 9), the empty line after the body, and the
    // final empty piece.
    ASSERT_EQ(lines.size(), 12u);  // the last element is what follows the final CR LF
    // 30 mm / 25.4 = 1.18 in. The row for 07-19 stands before the one for 07-16, because the file
    // keeps slot order.
    EXPECT_EQ(lines[7], "      North 40  \t\tField corn   \t07-19-06\t 1.18 inches");
    EXPECT_EQ(lines[9], "      North 40  \t\tField corn   \t07-16-06\t 1.18 inches");
    EXPECT_EQ(lines[10], "");
}

}  // namespace
}  // namespace pelvane
