/*
 * Checks the two status files against bytes built by hand. Slot n of the field table is record n
 * of both files: 41 bytes in stat.dat from offset 41(n - 1), and a 4-byte reset day in updates.dat
 * from offset 4(n - 1). Loading fills the summaries and the reset days in the program state, up to
 * 100 records; saving writes one slot from that state back to both files. The two files therefore
 * have to stay in step, and a save needs both to exist before it writes to either.
 */
#include "core/status_files.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/startup.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

using B = std::vector<std::uint8_t>;
using test::TestContext;

// Little-endian bytes built by hand, independent of the codec under test.
void le(B& b, std::int64_t v, int width) {
    // Widening to 64 bits first keeps the sign bits, so -2 at width 2 becomes FE FF, the same as a
    // stored 16-bit -2.
    for (int i = 0; i < width; ++i)
        b.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
}
void text(B& b, const std::string& s, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) b.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : ' ');
}

// One "stat.dat" record: ID 10, crop 13, last day 4, depletion 2, MAD 2, next irrigation 4, next cut 4,
// amount 2.
B statRecord(const std::string& id, const std::string& crop, std::int32_t last, std::int16_t depletion,
             std::int16_t mad, std::int32_t nextIrrigation, std::int32_t nextCut, std::int16_t amount) {
    // The members lie one after another without padding: ID at 0, crop at 10, last day at 23,
    // depletion at 27, MAD at 29, next irrigation at 31, next cut at 35, amount at 39. The days
    // start at odd offsets, so an ordinary aligned struct could not be copied over these bytes.
    B b;
    text(b, id, 10);
    text(b, crop, 13);
    le(b, last, 4);
    le(b, depletion, 2);
    le(b, mad, 2);
    le(b, nextIrrigation, 4);
    le(b, nextCut, 4);
    le(b, amount, 2);
    EXPECT_EQ(b.size(), 41u);
    return b;
}

B resetDays(std::initializer_list<std::int32_t> days) {
    B b;
    for (auto d : days) le(b, d, 4);
    return b;
}

B concat(std::initializer_list<B> parts) {
    B out;
    for (const B& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

B slice(const B& b, std::size_t from, std::size_t count) {
    return B(b.begin() + from, b.begin() + from + count);
}

// A record that was not filled in is zero bytes throughout, its text fields included, not blanks.
const B kZeroRecord(41, 0);

TEST(StatusFiles, AFreshFolderGetsOneHundredZeroRecordsInEach) {
    TestContext t;
    t.folder.write("weathdef.dat", "1,0\n\"A\"\n");
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    EXPECT_EQ(t.folder.read("stat.dat"), B(4100, 0));
    EXPECT_EQ(t.folder.read("updates.dat"), B(400, 0));
    EXPECT_EQ(t.ctx.state.FieldCount, 0);
}

TEST(StatusFiles, LoadDecodesEveryMemberFromItsOffset) {
    TestContext t;
    // Neighbouring members differ in value, so a wrong offset shows, and the negative depletion
    // and amount show that the 16-bit members are read as signed. In the second crop name the
    // escape \xCF ends at S because S is no hexadecimal digit; a letter from A to F there would
    // become part of it.
    t.folder.write("stat.dat", concat({statRecord("N7", "@ALFALFA", 732619, -3, 50, 732640, 732700, -2),
                                       statRecord("FIELD TWO", "MA\xCFS", 732000, 120, 65, 0, 0, 31)}));
    t.folder.write("updates.dat", resetDays({732610, 0}));
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));
    const FieldSummary& s = t.ctx.state.FieldSummaries[1];
    EXPECT_EQ(s.FieldId.text(), "N7        ");
    EXPECT_EQ(s.CropName.trimmed(), "@ALFALFA");
    EXPECT_EQ(s.LastUpdateDay, 732619);
    EXPECT_EQ(s.Depletion, -3);
    EXPECT_EQ(s.Mad, 50);
    EXPECT_EQ(s.NextIrrigationDay, 732640);
    EXPECT_EQ(s.NextCutDay, 732700);
    EXPECT_EQ(s.IrrigationAmount, -2);
    EXPECT_EQ(t.ctx.state.FieldSummaries[2].CropName.trimmed(), "MA\xC3\x8FS");  // Latin-1 on disk
    EXPECT_EQ(t.ctx.state.FieldSummaries[2].IrrigationAmount, 31);
    EXPECT_EQ(t.ctx.state.DepletionResetDays[1], 732610);
    EXPECT_EQ(t.ctx.state.DepletionResetDays[2], 0);
}

TEST(StatusFiles, A4101ByteStatFileLoadsOneHundredRecords) {
    TestContext t;
    B stat;
    for (int i = 1; i <= 100; ++i) {
        B r = statRecord("F" + std::to_string(i), "CORN", 730000 + i, 0, 50, 0, 0, 0);
        stat.insert(stat.end(), r.begin(), r.end());
    }
    // 4101 / 41 leaves one spare byte after record 100; the load ignores it.
    stat.push_back(0x7F);
    t.folder.write("stat.dat", stat);
    B updates;
    for (int i = 1; i <= 100; ++i) le(updates, 700000 + i, 4);
    t.folder.write("updates.dat", updates);
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));
    EXPECT_EQ(t.ctx.state.FieldSummaries[1].LastUpdateDay, 730001);
    EXPECT_EQ(t.ctx.state.FieldSummaries[100].LastUpdateDay, 730100);
    EXPECT_EQ(t.ctx.state.FieldSummaries[100].FieldId.trimmed(), "F100");
    EXPECT_EQ(t.ctx.state.DepletionResetDays[100], 700100);
    EXPECT_EQ(t.folder.read("stat.dat").size(), 4101u);  // loading writes nothing
}

TEST(StatusFiles, MoreThanOneHundredRecordsAreReadAsOneHundred) {
    TestContext t;
    B stat;
    // Record 101 lies past the table. The load has to stop at slot 100, which must still hold
    // record 100's day.
    for (int i = 1; i <= 101; ++i) {
        B r = statRecord("F" + std::to_string(i), "CORN", 730000 + i, 0, 50, 0, 0, 0);
        stat.insert(stat.end(), r.begin(), r.end());
    }
    t.folder.write("stat.dat", stat);
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));
    EXPECT_EQ(t.ctx.state.FieldSummaries[100].LastUpdateDay, 730100);
    // The missing "updates.dat" gets one record per slot read.
    EXPECT_EQ(t.folder.read("updates.dat"), B(400, 0));
}

TEST(StatusFiles, AMissingUpdatesFileIsCreatedWithOneZeroRecordPerStatRecord) {
    TestContext t;
    t.folder.write("stat.dat", concat({statRecord("A", "CORN", 732000, 10, 50, 0, 0, 0),
                                       statRecord("B", "CORN", 732001, 10, 50, 0, 0, 0),
                                       statRecord("C", "CORN", 732002, 10, 50, 0, 0, 0)}));
    // 99 tells a slot that was written with 0 from one that was not touched; with an array already
    // at zero both would look the same.
    t.ctx.state.DepletionResetDays.fill(99);
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(t.folder.read("updates.dat"), B(12, 0));
    EXPECT_EQ(t.ctx.state.DepletionResetDays[1], 0);
    EXPECT_EQ(t.ctx.state.DepletionResetDays[3], 0);
    EXPECT_EQ(t.ctx.state.DepletionResetDays[4], 99);  // slots past the records read keep their values
    EXPECT_EQ(t.ctx.state.FieldSummaries[3].LastUpdateDay, 732002);
}

TEST(StatusFiles, SavingTheNextSlotLengthensBothFiles) {
    TestContext t;
    B stat = concat({statRecord("A", "CORN", 732000, 10, 50, 0, 0, 0),
                     statRecord("B", "BEANS", 732001, 11, 50, 0, 0, 0),
                     statRecord("C", "CORN", 732002, 12, 50, 0, 0, 0)});
    B updates = resetDays({732001, 732002, 732003});
    t.folder.write("stat.dat", stat);
    t.folder.write("updates.dat", updates);
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));

    // Slot 4 is the first one past the three records on disk, so its save lands at offset 3 x 41 =
    // 123 of stat.dat and 3 x 4 = 12 of updates.dat, exactly at their ends.
    FieldSummary& s = t.ctx.state.FieldSummaries[4];
    s.FieldId.assign("N7");
    s.CropName.assign("SUGAR BEETS");
    s.LastUpdateDay = 732619;
    s.Depletion = 42;
    s.Mad = 55;
    s.NextIrrigationDay = 732625;
    s.NextCutDay = 0;
    s.IrrigationAmount = -1;
    t.ctx.state.DepletionResetDays[4] = 732600;
    ASSERT_TRUE(SaveFieldSummary(t.ctx, 4));

    B newStat = t.folder.read("stat.dat");
    ASSERT_EQ(newStat.size(), 164u);
    EXPECT_EQ(slice(newStat, 0, 123), stat);
    // The two-character ID is followed by eight blanks.
    EXPECT_EQ(slice(newStat, 123, 41), statRecord("N7", "SUGAR BEETS", 732619, 42, 55, 732625, 0, -1));
    EXPECT_EQ(slice(newStat, 123, 10), (B{'N', '7', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(t.folder.read("updates.dat"), concat({updates, resetDays({732600})}));
}

TEST(StatusFiles, SavingASlotRewritesOnlyItsOwnRecords) {
    TestContext t;
    t.folder.write("weathdef.dat", "1,0\n\"A\"\n");
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    t.ctx.state.FieldSummaries[2].FieldId.assign("X");
    t.ctx.state.FieldSummaries[2].LastUpdateDay = -2;  // stored as given
    t.ctx.state.FieldSummaries[3].LastUpdateDay = 5;   // not saved: stays zero on disk
    // Four different bytes expose the byte order: the file must hold 04 03 02 01, at offset 4 for
    // slot 2.
    t.ctx.state.DepletionResetDays[2] = 0x01020304;
    ASSERT_TRUE(SaveFieldSummary(t.ctx, 2));
    // Slot 2 fills bytes 41 to 81. Its ten ID bytes and 13 crop bytes are followed by -2 as FE FF
    // FF FF, and then by 14 zero bytes for the five members left alone (2 + 2 + 4 + 4 + 2).
    B stat = t.folder.read("stat.dat");
    ASSERT_EQ(stat.size(), 4100u);
    EXPECT_EQ(slice(stat, 0, 41), kZeroRecord);
    // The crop name was never assigned: it stays zero bytes, not blanks.
    EXPECT_EQ(slice(stat, 41, 41), concat({B{'X', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, B(13, 0),
                                           B{0xFE, 0xFF, 0xFF, 0xFF}, B(14, 0)}));
    EXPECT_EQ(slice(stat, 82, 41), kZeroRecord);
    B updates = t.folder.read("updates.dat");
    ASSERT_EQ(updates.size(), 400u);
    EXPECT_EQ(slice(updates, 0, 12), (B{0, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0}));
}

TEST(StatusFiles, SavingWithoutStatFileEndsTheProgramAndWritesNothing) {
    TestContext t;
    t.folder.write("updates.dat", resetDays({732007}));
    t.ctx.state.FieldSummaries[1].LastUpdateDay = 732000;
    t.messages.expectFatal("Need to create stat.dat - exiting system.");
    EXPECT_FALSE(SaveFieldSummary(t.ctx, 1));
    EXPECT_FALSE(t.folder.has("stat.dat"));
    EXPECT_EQ(t.folder.read("updates.dat"), resetDays({732007}));
}

// stat.dat is present here and still must not change, so a save has to find both files before its
// first write. Writing stat.dat first would leave a new summary on disk without its reset day.
TEST(StatusFiles, SavingWithoutUpdatesFileEndsTheProgramAndWritesNothing) {
    TestContext t;
    B stat = statRecord("A", "CORN", 732000, 10, 50, 0, 0, 0);
    t.folder.write("STAT.DAT", stat);
    t.ctx.state.FieldSummaries[1].LastUpdateDay = 732999;
    t.messages.expectFatal("Need to create updates.dat - exiting system.");
    EXPECT_FALSE(SaveFieldSummary(t.ctx, 1));
    EXPECT_EQ(t.folder.read("STAT.DAT"), stat);
    EXPECT_FALSE(t.folder.has("updates.dat"));
}

// The files may lie on disk in upper case; they are read and written there, never beside a second copy.
TEST(StatusFiles, UpperCaseFilesAreUsedWhereTheyLie) {
    TestContext t;
    t.folder.write("STAT.DAT", statRecord("A", "CORN", 732000, 10, 50, 0, 0, 0));
    t.folder.write("UPDATES.DAT", resetDays({732005}));
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));
    EXPECT_EQ(t.ctx.state.DepletionResetDays[1], 732005);
    t.ctx.state.FieldSummaries[1].Depletion = 77;
    ASSERT_TRUE(SaveFieldSummary(t.ctx, 1));
    EXPECT_EQ(t.folder.read("STAT.DAT"), statRecord("A", "CORN", 732000, 77, 50, 0, 0, 0));
    // A save that opened the lower-case name would, where file names differ by case, have left a
    // second file here.
    EXPECT_FALSE(t.folder.has("stat.dat"));
    EXPECT_FALSE(t.folder.has("updates.dat"));
}

TEST(StatusFiles, DataFileExistsIgnoresLetterCase) {
    TestContext t;
    t.folder.write("field3.dat", "x");
    // The name is built in upper case and the file lies in lower case. The answer is returned and
    // also kept in FileFound, where the second call replaces it.
    EXPECT_TRUE(DataFileExists(t.ctx, fieldFileName(3)));
    EXPECT_TRUE(t.ctx.state.FileFound);
    EXPECT_FALSE(DataFileExists(t.ctx, fieldFileName(4)));
    EXPECT_FALSE(t.ctx.state.FileFound);
    EXPECT_EQ(fieldFileName(3), "FIELD3.DAT");
    EXPECT_EQ(fieldFileName(100), "FIELD100.DAT");
}

// There is no record for a slot past the table; saving one refuses instead of reaching past it.
TEST(StatusFiles, SavingASlotOutsideTheTableIsRefused) {
    TestContext t;
    t.folder.write("weathdef.dat", "1,0\n\"A\"\n");
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    // Valid slots run from 1 to 100. Slot 0 would put the record at offset -41, and slot 101 would
    // lengthen both files past the table.
    for (int slot : {0, 101, -1}) {
        SCOPED_TRACE(slot);
        t.messages.expectStartingWith("Field slot " + std::to_string(slot) + " ", "File Error");
        EXPECT_FALSE(SaveFieldSummary(t.ctx, slot));
    }
    EXPECT_EQ(t.folder.read("stat.dat"), B(4100, 0));
    EXPECT_EQ(t.folder.read("updates.dat"), B(400, 0));
}

// A day outside the calendar in either file marks it as damaged: the program ends with a message
// that names the file, and neither file is changed.
TEST(StatusFiles, ADayOutsideTheCalendarIsADamagedFile) {
    // Its next cut of 0 passes the check as no day. With this record first, the message has to
    // name record 2, counted from 1.
    const B good = statRecord("ONE", "CORN", 732000, 1, 50, 732010, 0, 20);
    struct Case {
        const char* what;
        B stat, updates;
        const char* message;
    };
    const char* kStat =
        "The file stat.dat is damaged: record 2 holds a day outside the calendar (years 1 to 9999). The "
        "program must end.";
    // 306 and 3652366 are the two nearest days outside. Between them lie 3652059 days, the length
    // of the years 1 to 9999 (9999 x 365 + 2424 leap days), so the accepted days run from 307 to
    // 3652365, with 0 besides.
    const std::vector<Case> cases{
        {"last day at the lowest 32-bit value",
         concat({good, statRecord("TWO", "CORN", std::numeric_limits<std::int32_t>::min(), 0, 50, 0, 0, 0)}),
         resetDays({0, 0}), kStat},
        {"negative last day", concat({good, statRecord("TWO", "CORN", -1, 0, 50, 0, 0, 0)}),
         resetDays({0, 0}), kStat},
        {"next irrigation in year 10000",
         concat({good, statRecord("TWO", "CORN", 732000, 0, 50, 3652366, 0, 0)}), resetDays({0, 0}), kStat},
        {"next cutting in year 0", concat({good, statRecord("TWO", "CORN", 732000, 0, 50, 0, 306, 0)}),
         resetDays({0, 0}), kStat},
        {"reset day at the highest 32-bit value", concat({good, good}),
         resetDays({0, std::numeric_limits<std::int32_t>::max()}),
         "The file updates.dat is damaged: record 2 holds a day outside the calendar (years 1 to 9999). The "
         "program must end."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        t.folder.write("stat.dat", c.stat);
        t.folder.write("updates.dat", c.updates);
        t.messages.expectFatal(c.message, "Fatal Error");
        EXPECT_FALSE(LoadFieldSummaries(t.ctx));
        EXPECT_EQ(t.folder.read("stat.dat"), c.stat);
        EXPECT_EQ(t.folder.read("updates.dat"), c.updates);
    }
}

}  // namespace
}  // namespace pelvane
