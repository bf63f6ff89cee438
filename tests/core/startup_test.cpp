/*
 * Runs InitializeProgramData against a temporary data folder and checks the state, the messages
 * and the files it leaves. Each test writes the files it needs, announces the messages it expects,
 * makes the call and then compares. The cases go from defaults and the station list, through
 * counting used slots and closing gaps left by missing field files, to station files that stop the
 * program. Expected messages have to be set before the call, because they are raised during it.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include "core/status_files.h"
#include "support/fakes.h"
#include "support/status_fixtures.h"

namespace pelvane {
namespace {

using B = std::vector<std::uint8_t>;
using test::TestContext;

// A small valid station file. The count 3 covers A, B and C; the REGION1 line after them does not
// become a station name.
const char* kStations = "3,0\n\"A\",\"B\",\"C\"\n\"REGION1\"\n1,2,3,4,5,6,7\n";

using test::resetDayRecord;
using test::statRecord;

// Joins the parts in order with nothing between them, as the status files are plain runs of
// fixed-size records: slot n of stat.dat starts at byte (n - 1) * 41.
B concat(std::initializer_list<B> parts) {
    B out;
    for (const B& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

B zeros(std::size_t n) {
    // The parentheses matter: braces would ask for a list of two elements instead of n zero bytes.
    return B(n, 0);
}

TEST(Startup, SetsTheDefaultsAndReadsTheStationList) {
    TestContext t;
    // A leap day, to exercise the day count: 29 February 2000 closes five full 400-year cycles of
    // 146097 days, which gives 730485.
    t.clock.date = {2000, 2, 29};
    t.folder.write("weathdef.dat", kStations);
    auto& st = t.ctx.state;
    // Whatever an earlier run left: a second run goes back to the defaults.
    st.EnglishUnits = false;
    st.FieldsPerSet = 16;
    st.CurrentField = 4;
    st.FieldCount = 9;
    st.DeletingIrrigation = true;
    st.DeletingRain = true;
    st.FillStartDay = 5;
    st.FillEndDay = 6;
    // Slot 7 has no record on disk in this test, so zeros there afterwards show that the old table
    // was cleared and not merely overwritten by loading.
    st.FieldSummaries[7].LastUpdateDay = 730000;
    st.DepletionResetDays[7] = 730000;
    st.StationNames = {"", "OLD"};
    st.FieldDays.assign(5, DailyRecord{1, 2, 3, 4, 5});

    ASSERT_TRUE(InitializeProgramData(t.ctx));
    EXPECT_EQ(st.Today, 730485);
    EXPECT_TRUE(st.EnglishUnits);
    EXPECT_EQ(st.FieldsPerSet, 12);
    EXPECT_EQ(st.CurrentField, 0);
    EXPECT_EQ(st.FieldCount, 0);
    EXPECT_FALSE(st.DeletingIrrigation);
    EXPECT_FALSE(st.DeletingRain);
    EXPECT_EQ(st.FillStartDay, 0);
    EXPECT_EQ(st.FillEndDay, 0);
    EXPECT_EQ(st.FieldSummaries[7].LastUpdateDay, 0);
    EXPECT_EQ(st.DepletionResetDays[7], 0);
    EXPECT_EQ(st.StationNames, (std::vector<std::string>{"", "A", "B", "C"}));
    // The five old days shrink to one zeroed record, not to an empty list, so index 0 stays valid.
    // The size is asserted first because the next lines read that element.
    ASSERT_EQ(st.FieldDays.size(), 1u);
    EXPECT_EQ(st.FieldDays[0].SoilWater, 0);
    EXPECT_EQ(st.FieldDays[0].DaysSinceWetting, 0);
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST(Startup, ForgetsTheStretchDaysOfEveryEarlierRun) {
    TestContext t;
    t.folder.write("weathdef.dat", kStations);
    auto& st = t.ctx.state;
    // No field occupies slot 3 in this folder, so the zeros expected below come from the reset
    // itself.
    st.MadExceededDay[3] = 730000;
    st.DriedOutDay[3] = 730010;
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    EXPECT_EQ(st.MadExceededDay[3], 0);
    EXPECT_EQ(st.DriedOutDay[3], 0);
}

TEST(Startup, StationNamesAreLatin1OnDisk) {
    TestContext t;
    // Byte DC is U with umlaut in Latin-1 and becomes the two bytes C3 9C in memory, which is
    // UTF-8. The blanks around the comma are not part of either name. The hex escape ends at N
    // because N is no hex digit; a letter from A to F there would be taken into it.
    t.folder.write("weathdef.dat", "2,1\r\n\"M\xDCNSTER\" , \"OST\"\r\n");
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    EXPECT_EQ(t.ctx.state.StationNames, (std::vector<std::string>{"", "M\xC3\x9CNSTER", "OST"}));
}

TEST(Startup, CountsTheUsedSlotsWhoseFieldFileExists) {
    TestContext t;
    t.folder.write("weathdef.dat", kStations);
    // Three records, the last all zero and so an unused slot, make 3 * 41 = 123 bytes. A file
    // shorter than the full 4100 bytes is accepted and not padded as long as no slot has to move.
    t.folder.write("STAT.DAT", concat({statRecord("A", 732000, 50), statRecord("B", 732001, 50), zeros(41)}));
    t.folder.write("updates.dat",
                   concat({resetDayRecord(731001), resetDayRecord(731002), resetDayRecord(0)}));
    t.folder.write("FIELD1.DAT", "one");
    t.folder.write("field2.dat", "two");
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    EXPECT_EQ(t.ctx.state.FieldCount, 2);
    EXPECT_EQ(t.ctx.state.FieldSummaries[2].FieldId.trimmed(), "B");
    EXPECT_EQ(t.ctx.state.DepletionResetDays[2], 731002);
    EXPECT_TRUE(t.messages.shown().empty());
    // Nothing was missing, so nothing was rewritten.
    EXPECT_EQ(t.folder.read("STAT.DAT").size(), 123u);
    EXPECT_EQ(t.folder.read("updates.dat").size(), 12u);
}

// A used slot whose field file is missing is taken off the table; the later slots move down, with
// their records and field files, so that no later new field can overwrite an existing field file.
TEST(Startup, AMissingFieldFileMovesTheLaterSlotsDown) {
    TestContext t;
    t.folder.write("weathdef.dat", kStations);
    // The three records differ in day and in the last value, so a mix-up between slots would show
    // in the checks below.
    B rec1 = statRecord("NORTH", 732000, 50), rec2 = statRecord("MIDDLE", 732001, 55),
      rec3 = statRecord("SOUTH", 732002, 60);
    t.folder.write("stat.dat", concat({rec1, rec2, rec3}));
    t.folder.write("updates.dat",
                   concat({resetDayRecord(731990), resetDayRecord(731991), resetDayRecord(731992)}));
    // The two files differ in length and content, and the second holds zero bytes, so a swapped or
    // cut-off file would not compare equal.
    const B field1 = {1, 1, 1}, field3 = {3, 0, 3, 0, 3};
    t.folder.write("field1.dat", field1);
    t.folder.write("FIELD3.DAT", field3);
    t.messages.expect(
        "The field file FIELD2.DAT of field MIDDLE was not found in the data folder. The field is taken off "
        "the field list.",
        "Missing Field File");

    ASSERT_TRUE(InitializeProgramData(t.ctx));
    ASSERT_EQ(t.messages.shown().size(), 1u);
    EXPECT_EQ(t.messages.shown()[0].icon, Icon::Exclamation);
    auto& st = t.ctx.state;
    EXPECT_EQ(st.FieldCount, 2);
    EXPECT_EQ(st.FieldSummaries[1].FieldId.trimmed(), "NORTH");
    EXPECT_EQ(st.FieldSummaries[2].FieldId.trimmed(), "SOUTH");
    EXPECT_EQ(st.FieldSummaries[2].LastUpdateDay, 732002);
    EXPECT_EQ(st.FieldSummaries[2].Mad, 60);
    EXPECT_EQ(st.DepletionResetDays[2], 731992);
    EXPECT_EQ(st.FieldSummaries[3].LastUpdateDay, 0);
    EXPECT_EQ(st.DepletionResetDays[3], 0);

    EXPECT_EQ(t.folder.read("field1.dat"), field1);
    // SOUTH was in slot 3 and is now in slot 2, so its file must carry the new number with its
    // bytes unchanged.
    EXPECT_EQ(t.folder.read("field2.dat"), field3);
    // Neither spelling may remain, since the file was stored in upper case and names are matched
    // without regard to case.
    EXPECT_FALSE(t.folder.has("FIELD3.DAT"));
    EXPECT_FALSE(t.folder.has("field3.dat"));
    // Closing the gap rewrites the table at full length: two records and 98 empty slots make 100 *
    // 41 = 4100 bytes, though the file held three records before.
    EXPECT_EQ(t.folder.read("stat.dat"), concat({rec1, rec3, zeros(98 * 41)}));
    EXPECT_EQ(t.folder.read("updates.dat"),
              concat({resetDayRecord(731990), resetDayRecord(731992), zeros(98 * 4)}));
}

TEST(Startup, SeveralMissingFieldFilesEachGiveTheirMessage) {
    TestContext t;
    t.folder.write("weathdef.dat", kStations);
    t.folder.write("stat.dat", concat({statRecord("ONE", 732000, 50), statRecord("TWO", 732001, 50),
                                       statRecord("THREE", 732002, 50), statRecord("FOUR", 732003, 50)}));
    t.folder.write("updates.dat", concat({resetDayRecord(731001), resetDayRecord(731002),
                                          resetDayRecord(731003), resetDayRecord(731004)}));
    t.folder.write("field3.dat", "three");
    // Slots 1, 2 and 4 have no field file; each message names the file the field was kept in.
    t.messages.expectStartingWith("The field file FIELD1.DAT of field ONE ", "Missing Field File")
        .expectStartingWith("The field file FIELD2.DAT of field TWO ", "Missing Field File")
        .expectStartingWith("The field file FIELD4.DAT of field FOUR ", "Missing Field File");
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    auto& st = t.ctx.state;
    EXPECT_EQ(st.FieldCount, 1);
    EXPECT_EQ(st.FieldSummaries[1].FieldId.trimmed(), "THREE");
    EXPECT_EQ(st.DepletionResetDays[1], 731003);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(st.FieldSummaries[i].LastUpdateDay, 0) << i;
    // The one remaining field drops two places in a single move, from slot 3 to slot 1, and its
    // file goes with it.
    EXPECT_EQ(t.folder.read("field1.dat"), (B{'t', 'h', 'r', 'e', 'e'}));
    EXPECT_FALSE(t.folder.has("field2.dat"));
    EXPECT_FALSE(t.folder.has("field3.dat"));
    B stat = t.folder.read("stat.dat");
    // This has to be an assertion that stops the test, because the iterators below step 41 bytes
    // in and would be invalid on a shorter file.
    ASSERT_EQ(stat.size(), 4100u);
    EXPECT_EQ(B(stat.begin(), stat.begin() + 41), statRecord("THREE", 732002, 50));
    EXPECT_EQ(B(stat.begin() + 41, stat.end()), zeros(99 * 41));
}

TEST(Startup, ADamagedStationListEndsTheProgram) {
    const char* kDamaged =
        "The station file weathdef.dat is damaged: its station list is unreadable. Recopy it from the "
        "distribution.";
    // In turn: a count that is no number, an empty file, a lone count, a list that breaks off
    // after two of three names, then counts of 500, -1, 2.5 and 1e12. The last would not fit a
    // 32-bit integer.
    for (const char* head :
         {"x,0\n", "", "3", "3,0\n\"A\",\"B\"", "500,0\n", "-1,0\n", "2.5,0\n", "1e12,0\n"}) {
        SCOPED_TRACE(std::string("head \"") + head + "\"");
        TestContext t;
        t.folder.write("weathdef.dat", head);
        t.messages.expectFatal(kDamaged, "Fatal Error");
        // The fatal message returns to its caller in this test, so start-up must itself stop and
        // report false.
        EXPECT_FALSE(InitializeProgramData(t.ctx));
        EXPECT_TRUE(t.messages.fatalCalled());
    }
}

TEST(Startup, AMissingStationFileEndsTheProgram) {
    TestContext t;
    // A missing file has its own wording, separate from the damaged one, so the user can tell the
    // two cases apart.
    t.messages.expectFatal("The file weathdef.dat was not found. Recopy it from the distribution.",
                           "Fatal Error");
    EXPECT_FALSE(InitializeProgramData(t.ctx));
}

}  // namespace
}  // namespace pelvane
