// The farm update as one batch: the re-run of a station's fields after an import stores what running
// each field on its own stores, and a batch that fails or is killed at any step leaves every field file
// wholly old or wholly new, with no status record ahead of its file.

#include "engine/update_field.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/field_folder.h"
#include "platform/file_faults.h"
#include "weather/import_commands.h"

namespace pelvane {
namespace {

using test::FieldFolder;
using B = std::vector<std::uint8_t>;

constexpr int kFields = 4;
const DayNumber P = MakeDayNumber(5, 1, 2006);
const DayNumber Y = MakeDayNumber(7, 14, 2006);

// A farm of four fields of station 07 (two ordinary, two hay), each run once up to a week ago.
struct Farm : FieldFolder {
    Farm() {
        measure(P, Y - 7);
        for (int slot = 1; slot <= kFields; ++slot) {
            st.CurrentField = std::int16_t(slot);
            st.IsHayField = slot % 2 == 0;
            st.VariableLayers = false;
            if (st.IsHayField) {
                st.CurrentHayHeader = test::alfalfa(P + slot);
                st.CurrentHayHeader.FieldId.assign("Hay " + std::to_string(slot));
            } else {
                st.CurrentFieldHeader = test::fieldCorn(P + slot);
                st.CurrentFieldHeader.FieldId.assign("Corn " + std::to_string(slot));
            }
            EXPECT_TRUE(CreateFieldFile(ctx, loam(), FieldCreation::NewField));
            EXPECT_TRUE(UpdateField(ctx));
        }
        st.FieldCount = kFields;
        st.CurrentField = 0;
        // New weather up to yesterday: every field is due.
        measure(Y - 6, Y);
    }

    B field(int slot) const { return t.folder.read("field" + std::to_string(slot) + ".dat"); }
    // A field made the current one as the re-run makes it before its run: its file open, read from
    // its last computed day.
    std::optional<FieldFile> current(int slot) {
        st.CurrentField = std::int16_t(slot);
        st.IsHayField = slot % 2 == 0;
        auto file = OpenFieldFile(ctx, slot);
        EXPECT_TRUE(file);
        DayNumber day = st.FieldSummaries[slot].LastUpdateDay;
        SoilProfile soil;
        FieldLists lists;
        EXPECT_TRUE(st.IsHayField ? ReadHayFieldFile(ctx, *file, day, soil, st.HayDays, lists)
                                  : ReadFieldFile(ctx, *file, day, soil, st.FieldDays, lists));
        return file;
    }
    B statRecord(int slot) const {
        const B all = statBytes();
        const auto at = std::size_t(slot - 1) * FieldSummary::kSize;
        return B(all.begin() + std::ptrdiff_t(at), all.begin() + std::ptrdiff_t(at + FieldSummary::kSize));
    }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(t.folder.path()))
            if (e.path().filename().string().front() == '~') names.push_back(e.path().filename().string());
        return names;
    }
};

// Every field's file and status record before and after the re-run, from a farm that ran it cleanly.
struct Expected {
    std::vector<B> oldFile, newFile, oldStat, newStat;
    Expected() {
        Farm f;
        for (int slot = 1; slot <= kFields; ++slot) {
            oldFile.push_back(f.field(slot));
            oldStat.push_back(f.statRecord(slot));
        }
        EXPECT_EQ(RerunStationFields(f.ctx), kFields);
        for (int slot = 1; slot <= kFields; ++slot) {
            newFile.push_back(f.field(slot));
            newStat.push_back(f.statRecord(slot));
            EXPECT_NE(newFile.back(), oldFile[std::size_t(slot - 1)]) << slot;
            EXPECT_NE(newStat.back(), oldStat[std::size_t(slot - 1)]) << slot;
        }
    }

    // Each file wholly old or wholly new, and its status record never ahead of it. Gives how many are new.
    int check(const Farm& f) const {
        int fresh = 0;
        for (int slot = 1; slot <= kFields; ++slot) {
            const auto i = std::size_t(slot - 1);
            const B file = f.field(slot), stat = f.statRecord(slot);
            const bool isNew = file == newFile[i];
            EXPECT_TRUE(isNew || file == oldFile[i]) << "field " << slot << " is neither old nor new";
            if (isNew)
                EXPECT_TRUE(stat == newStat[i] || stat == oldStat[i]) << "status of field " << slot;
            else
                EXPECT_EQ(stat, oldStat[i]) << "status of field " << slot << " is ahead of its file";
            fresh += isNew;
        }
        return fresh;
    }
};

const Expected& expected() {
    static const Expected e;
    return e;
}

TEST(FarmUpdate, StoresWhatEachFieldRunOnItsOwnStores) {
    Farm batch, single;
    EXPECT_EQ(RerunStationFields(batch.ctx), kFields);
    for (int slot = 1; slot <= kFields; ++slot) {
        // The re-run's own preparation of each field, then UpdateField.
        auto& st = single.st;
        st.CurrentField = std::int16_t(slot);
        st.IsHayField = slot % 2 == 0;
        auto file = OpenFieldFile(single.ctx, slot);
        ASSERT_TRUE(file);
        DayNumber day = st.FieldSummaries[slot].LastUpdateDay;
        SoilProfile soil;
        FieldLists lists;
        ASSERT_TRUE(st.IsHayField ? ReadHayFieldFile(single.ctx, *file, day, soil, st.HayDays, lists)
                                  : ReadFieldFile(single.ctx, *file, day, soil, st.FieldDays, lists));
        file->discard();
        ASSERT_TRUE(UpdateField(single.ctx));
    }
    for (int slot = 1; slot <= kFields; ++slot) {
        EXPECT_EQ(batch.field(slot), single.field(slot)) << slot;
        EXPECT_EQ(batch.st.FieldSummaries[slot].encode(), single.st.FieldSummaries[slot].encode()) << slot;
        EXPECT_EQ(batch.st.MadExceededDay[slot], single.st.MadExceededDay[slot]) << slot;
    }
    EXPECT_EQ(batch.statBytes(), single.statBytes());
    EXPECT_EQ(batch.t.folder.read("updates.dat"), single.t.folder.read("updates.dat"));
    EXPECT_TRUE(batch.leftovers().empty());
    EXPECT_EQ(expected().check(batch), kFields);
}

// Fails one step on one file, as a full disk or a failing device would.
class FailOne : public FileFaults {
public:
    FailOne(SaveStep s, std::string n) : step(s), name(std::move(n)) {}
    bool fails(SaveStep s, std::string_view n) override { return s == step && (name.empty() || n == name); }

private:
    SaveStep step;
    std::string name;
};

struct Failure {
    const char* what;
    SaveStep step;
    const char* file;  // the file whose step fails; empty: the step of the whole batch
    int fresh;         // how many fields are new afterwards (the first ones)
    const char* message;
    const char* title;
};

TEST(FarmUpdate, AFailureAtEachStepLeavesEveryFieldWholeAndItsStatusInStep) {
    const Failure cases[] = {
        {"the write of the first field's file", SaveStep::Write, "FIELD1.DAT", 0,
         "The file FIELD1.DAT could not be written (No space left on device); it was left as it was.",
         "FIELD:  FIELD1.DAT"},
        {"the write of the third field's file", SaveStep::Write, "FIELD3.DAT", 2,
         "The file FIELD3.DAT could not be written (No space left on device); it was left as it was.",
         "FIELD:  FIELD3.DAT"},
        {"the flush of the batch", SaveStep::Sync, "", 0,
         "The file FIELD1.DAT and 3 more could not be written (Input/output error); they were left as they "
         "were.",
         "FIELD:  FIELD1.DAT"},
        {"the rename of the first field's file", SaveStep::Rename, "FIELD1.DAT", 0,
         "The file FIELD1.DAT could not be replaced (Permission denied); it was left as it was.",
         "FIELD:  FIELD1.DAT"},
        {"the rename of the fourth field's file", SaveStep::Rename, "FIELD4.DAT", 3,
         "The file FIELD4.DAT could not be replaced (Permission denied); it was left as it was.",
         "FIELD:  FIELD4.DAT"},
        {"the sync of the folder after the renames", SaveStep::FolderSync, "", 4,
         "The file FIELD1.DAT was replaced, but the data folder could not be synced (Input/output error).",
         "FIELD:  FIELD1.DAT"},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.what);
        Farm f;
        FailOne faults(c.step, c.file);
        f.ctx.faults = &faults;
        f.t.messages.expect(c.message, c.title);
        EXPECT_EQ(RerunStationFields(f.ctx), kFields);
        EXPECT_EQ(expected().check(f), c.fresh);
        for (int slot = 1; slot <= kFields; ++slot) {
            const auto i = std::size_t(slot - 1);
            // New files have their new status on disk and in memory; the others kept theirs.
            EXPECT_EQ(f.statRecord(slot), slot <= c.fresh ? expected().newStat[i] : expected().oldStat[i])
                << slot;
            const auto inMemory = f.st.FieldSummaries[slot].encode();
            EXPECT_EQ(B(inMemory.begin(), inMemory.end()), f.statRecord(slot)) << slot;
        }
        EXPECT_TRUE(f.leftovers().empty());
        f.ctx.faults = nullptr;
    }
}

// Ends the process at the n-th step any save asks about: a kill at that moment.
class KillAt : public FileFaults {
public:
    explicit KillAt(int n) : left(n) {}
    bool fails(SaveStep, std::string_view) override {
        if (--left == 0) ::_exit(0);
        return false;
    }

private:
    int left;
};

TEST(FarmUpdate, AKillAtAnyStepLeavesEveryFieldWholeAndItsStatusNeverAhead) {
    const Expected& e = expected();
    bool reachedTheEnd = false;
    for (int n = 1; n < 40 && !reachedTheEnd; ++n) {
        SCOPED_TRACE("killed at step " + std::to_string(n));
        auto f = std::make_unique<Farm>();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KillAt kill(n);
            f->ctx.faults = &kill;
            RerunStationFields(f->ctx);
            ::_exit(1);  // the batch ran to its end before the kill
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        reachedTheEnd = WEXITSTATUS(status) == 1;
        const int fresh = e.check(*f);
        if (reachedTheEnd) {
            EXPECT_EQ(fresh, kFields);
        }
    }
    EXPECT_TRUE(reachedTheEnd);
}

TEST(FarmUpdate, AFullDiskRefusesASingleFieldsSaveAndKeepsItsFile) {
    Farm f;
    const B old = f.field(3), stat = f.statBytes();
    FailOne full(SaveStep::Write, "");
    f.ctx.faults = &full;
    f.st.CurrentField = 3;
    f.st.IsHayField = false;
    f.st.CurrentFieldHeader = test::fieldCorn(P + 3);
    f.st.CurrentFieldHeader.FieldId.assign("Corn 3");
    f.t.messages.expect(
        "The file FIELD3.DAT could not be written (No space left on device); it was left as it was.",
        "FIELD:  FIELD3.DAT");
    EXPECT_FALSE(UpdateField(f.ctx));
    EXPECT_EQ(f.field(3), old);
    EXPECT_EQ(f.statBytes(), stat);
    EXPECT_TRUE(f.leftovers().empty());
}

TEST(FarmUpdate, ReadsOnlyTheWeatherYearsWhoseDaysItsFieldsRunOnMeasuredWeather) {
    Farm f;
    // The years after the season's hold weather too, but no field runs on their measured days.
    for (int year = 2007; year <= 2009; ++year) f.store(MakeDayNumber(3, 1, year), test::summerDay());
    test::WeatherReads reads(f.t.folder.path());
    EXPECT_EQ(RerunStationFields(f.ctx), kFields);
    EXPECT_EQ(expected().check(f), kFields);
    EXPECT_EQ(reads.names(), std::set<std::string>{"weather07.06"});
    // The missing year of the group is created all the same, empty.
    ASSERT_TRUE(f.t.folder.has("weather07.10"));
    EXPECT_TRUE(f.t.folder.read("weather07.10").empty());
}

TEST(FarmUpdate, EachFieldsDefaultWeatherComesFromTheCoefficientsItRunsWith) {
    // Two climates that change through the year; the fields of one batch alternate between them.
    auto climate = [](float shift) {
        std::vector<std::array<float, 7>> table(9, std::array<float, 7>{});
        const float c0[] = {28, 12, 80, 35, 150, 2, 550, 4};
        for (int k = 1; k <= 8; ++k)
            table[std::size_t(k)] = {c0[k - 1] + shift, 0, -c0[k - 1] / 4, 0, shift / 10};
        return table;
    };
    const std::vector<std::array<float, 7>> tables[] = {climate(0), climate(3)};
    Farm batch, single;
    FarmUpdate update(batch.ctx);
    for (int slot = 1; slot <= kFields; ++slot) {
        const auto& table = tables[slot % 2];
        batch.st.DefaultWeatherCoefficients = table;
        auto file = batch.current(slot);
        ASSERT_TRUE(file);
        EXPECT_TRUE(update.add(std::move(*file)));
        single.st.DefaultWeatherCoefficients = table;
        single.current(slot)->discard();
        ASSERT_TRUE(UpdateField(single.ctx));
    }
    EXPECT_TRUE(update.commit());
    for (int slot = 1; slot <= kFields; ++slot) EXPECT_EQ(batch.field(slot), single.field(slot)) << slot;
    EXPECT_EQ(batch.statBytes(), single.statBytes());
    const auto last = batch.st.CurrentWeather.encode(), alone = single.st.CurrentWeather.encode();
    EXPECT_EQ(B(last.begin(), last.end()), B(alone.begin(), alone.end()));
}

TEST(SharedWeatherYears, ReadsEachYearOnceCreatesMissingOnesAndDropsThemWhenWeatherIsWritten) {
    FieldFolder f;
    f.store(MakeDayNumber(1, 3, 2006), test::summerDay());
    SharedWeatherYears years;
    ASSERT_TRUE(years.load(f.ctx.folder(), "07", 2006));
    for (int y = 2007; y <= 2010; ++y) {
        EXPECT_TRUE(f.t.folder.has(weatherFileName("07", y))) << y;
        ASSERT_NE(years.year("07", y), nullptr);
        EXPECT_TRUE(years.year("07", y)->empty());
    }
    ASSERT_NE(years.year("07", 2006), nullptr);
    EXPECT_EQ(*years.year("07", 2006), f.t.folder.read("weather07.06"));
    EXPECT_EQ(years.year("07", 2011), nullptr);
    EXPECT_EQ(years.year("08", 2006), nullptr);

    f.store(MakeDayNumber(1, 4, 2006), test::summerDay());
    EXPECT_EQ(years.year("07", 2006), nullptr);  // stale: dropped
    ASSERT_TRUE(years.load(f.ctx.folder(), "07", 2006));
    EXPECT_EQ(years.year("07", 2006)->size(), 4 * WeatherRecord::kSize);
}

}  // namespace
}  // namespace pelvane
