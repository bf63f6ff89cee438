#include "engine/update_field.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/calendar.h"
#include "core/context.h"
#include "core/field_file.h"
#include "core/station_file.h"
#include "core/status_files.h"
#include "core/weather_check.h"
#include "core/weather_files.h"
#include "engine/season.h"

namespace pelvane {

// The station's default weather of each day of the year, as computed from the coefficient table the
// days were computed with.
struct FarmUpdate::ClimateDays {
    // Forgets the days unless they were computed from this table, bit for bit.
    void keepFor(const std::vector<std::array<float, 7>>& current) {
        const bool same = table.size() == current.size() &&
                          (table.empty() ||
                           std::memcmp(table.data(), current.data(), table.size() * sizeof(table[0])) == 0);
        if (same) return;
        table = current;
        days.fill(std::nullopt);
    }
    // The day of a day of year (1..366); nothing for another number.
    std::optional<WeatherRecord>* day(int dayOfYear) {
        return dayOfYear >= 1 && dayOfYear < int(days.size()) ? &days[std::size_t(dayOfYear)] : nullptr;
    }

private:
    std::vector<std::array<float, 7>> table;
    std::array<std::optional<WeatherRecord>, 367> days;
};

namespace {

constexpr const char* kMissingWeather =
    "Weather data file is missing or corrupt.  Download QELMO data or set with Default Data.";

// The station's yearly files up to the last weather day, the station file's climate after it, and the
// user for a stored day of unknown origin.
class StationWeather : public WeatherSource {
public:
    StationWeather(Context& c, SharedWeatherYears& y, FarmUpdate::ClimateDays& days, int first)
        : ctx(c), years(y), climateDays(days), firstYear(first) {
        climateDays.keepFor(ctx.state.DefaultWeatherCoefficients);
    }

    // Each year's file is read whole once, the first time one of its days is needed, and shared by the
    // fields of a batch: a day at a time would cost a seek and a read of the file for every measured day
    // of every field.
    Result<WeatherRecord> stored(DayNumber day) override {
        int dayOfYear = 0, year = 0;
        storedCalendar.of(day, dayOfYear, year);
        if (year < firstYear || year >= firstYear + WeatherYears::kYears) return WeatherRecord{};
        const std::vector<std::uint8_t>* bytes = yearBytes(year);
        if (!bytes) return failure;
        // Where the file holds no whole record of the day, the day was never written.
        return weatherRecordOfDay(*bytes, dayOfYear);
    }

    // The station's climate of the day, as DefaultWeatherDay leaves it in CurrentWeather (with the
    // source it held), computed once for every field of a batch.
    WeatherRecord climate(DayNumber day) override {
        int dayOfYear = 0, year = 0;
        climateCalendar.of(day, dayOfYear, year);
        auto& w = ctx.state.CurrentWeather;
        std::optional<WeatherRecord>* known = climateDays.day(dayOfYear);
        if (known && *known) {
            const codec::FixedText<8> source = w.Source;
            w = **known;
            w.Source = source;
        } else {
            DefaultWeatherDay(ctx, static_cast<std::int16_t>(dayOfYear));
            if (known) *known = w;
        }
        return w;
    }

    bool acceptClimateFor(DayNumber day) override {
        const bool yes = ctx.messages.show("Weather for " + FormatDayShort(day) +
                                               " needed.  Do you want to use default weather?",
                                           "Missing Data", Buttons::YesNo, Icon::Exclamation) == Answer::Yes;
        // Whatever ran while the question was open may have loaded another station's block.
        climateDays.keepFor(ctx.state.DefaultWeatherCoefficients);
        return yes;
    }

    // Why the last stored day could not be had; ok when it could.
    const Status& readFailure() const { return failure; }

private:
    // The year's bytes, held for the run while no weather is written; nothing (failure says why) when
    // they cannot be had.
    const std::vector<std::uint8_t>* yearBytes(int year) {
        const std::uint64_t writes = WeatherWriteCount();
        if (writes != writesSeen) {
            held.fill(nullptr);
            writesSeen = writes;
        }
        const std::vector<std::uint8_t>*& bytes = held[std::size_t(year - firstYear)];
        if (bytes) return bytes;
        bytes = years.year(ctx.state.StationNumber, year);
        if (!bytes) {
            // Dropped because a weather file was written meanwhile (made sure of again), or unreadable.
            if (Status s = years.load(ctx.folder(), ctx.state.StationNumber, firstYear); !s) {
                failure = std::move(s);
                return nullptr;
            }
            bytes = years.year(ctx.state.StationNumber, year);
            if (!bytes)
                failure = Status::failure("The file " + weatherFileName(ctx.state.StationNumber, year) +
                                          " could not be read.");
        }
        return bytes;
    }

    Context& ctx;
    SharedWeatherYears& years;
    FarmUpdate::ClimateDays& climateDays;
    int firstYear;
    std::array<const std::vector<std::uint8_t>*, WeatherYears::kYears> held{};
    std::uint64_t writesSeen = WeatherWriteCount();
    Status failure;
    // A run asks for its measured days, then its climate days, one day after another.
    DayOfYearCounter storedCalendar, climateCalendar;
};

}  // namespace

// What a field's run leaves to store once its file is saved.
struct FarmUpdate::Pending {
    int slot = 0;
    bool hay = false;
    FieldSummary status;
    DayNumber madExceededDay = 0;
    DayNumber driedOutDay = 0;
    std::vector<DailyRecord> days;
    bool simulated = false;  // a day was run: lastWeather is the weather of the last one
    WeatherRecord lastWeather;
    DayNumber readCutDay = 0;  // the hay header's NextCutDay as read, for a save that fails
    bool staged = false;       // its new file is in the batch (an unchanged file is not)
    std::string fileName;
    DayNumber fileFullDay = 0;  // the file holds no day after this one: the grower is told once it is saved
};

namespace {

// Runs the current field and leaves its new image in file; nothing when the run stores nothing
// (reported). file: the field's file when the caller has it open.
std::optional<FarmUpdate::Pending> runField(Context& ctx, std::optional<FieldFile>& file,
                                            SharedWeatherYears& years, FarmUpdate::ClimateDays& climate) {
    auto& st = ctx.state;
    const int slot = st.CurrentField;
    if (slot < 1 || slot > kFieldSlots) return std::nullopt;
    const bool hay = st.IsHayField;

    // The season restarts after its start day, or after the day of a depletion reset.
    const DayNumber start = st.currentHeader().StartDay;
    if (std::int64_t(st.LastWeatherDay) + 2 < std::int64_t(start) + 1) {
        ctx.messages.show(
            "No new predictions-weather data needs updating:  Planting date = " + FormatDayLong(start) +
                ".  Latest weather = " + FormatDayLong(st.LastWeatherDay),
            "Pelvane Update Warning", Buttons::Ok, Icon::None);
        return std::nullopt;
    }
    const DayNumber resetDay = st.DepletionResetDays[slot];
    DayNumber baseDay = resetDay > 0 ? resetDay : start;
    st.WeatherBoundaryDay = st.LastWeatherDay;

    if (!file) file = OpenFieldFile(ctx, slot);
    if (!file) return std::nullopt;
    SeasonRun run;
    run.kind = hay ? FieldKind::Hay : FieldKind::Ordinary;
    const bool read = hay ? ReadHayFieldFile(ctx, *file, baseDay, run.soil, run.days, run.lists)
                          : ReadFieldFile(ctx, *file, baseDay, run.soil, run.days, run.lists);
    if (!read) {
        file->discard();
        return std::nullopt;
    }
    run.header = st.CurrentFieldHeader;
    run.hayHeader = st.CurrentHayHeader;
    run.variableLayers = st.VariableLayers;
    run.baseDay = baseDay;
    run.weatherBoundaryDay = st.WeatherBoundaryDay;
    run.today = st.Today;
    run.afterDepletionReset = resetDay > 0;
    run.status = st.FieldSummaries[slot];
    run.madExceededDay = st.MadExceededDay[slot];
    run.driedOutDay = st.DriedOutDay[slot];
    // A file that is nearly full takes the days that fit; the run stops before the one that would not.
    if (auto room = seasonRunRoom(*file, run.kind, baseDay)) run.room = *room;

    // The weather years start with the year of the first day the reader has settled. They are only
    // read, each when the run first needs one of its days: a missing one is created empty.
    int dayOfYear = 0, firstYear = 0;
    DayToDayOfYear(baseDay + 1, dayOfYear, firstYear);
    if (Status s = years.load(ctx.folder(), st.StationNumber, firstYear); !s) {
        file->discard();
        ShowWeatherFileError(ctx, s);
        return std::nullopt;
    }
    StationWeather weather(ctx, years, climate, firstYear);
    const SeasonEnd end = RunSeason(run, weather);
    if (end == SeasonEnd::WeatherMissing) {
        // Nothing of the run is kept: the field file, its status and the current field stay as they were.
        if (const Status& unread = weather.readFailure(); !unread)
            ShowWeatherFileError(ctx, unread);
        else
            ctx.messages.show(kMissingWeather, kWeatherFileErrorTitle, Buttons::Ok, Icon::None);
        file->discard();
        return std::nullopt;
    }
    if (end == SeasonEnd::ClimateRefused && !hay)
        ctx.messages.show("Writing updated Field History", "Pelvane Info", Buttons::Ok, Icon::None);

    FarmUpdate::Pending p;
    p.slot = slot;
    p.hay = hay;
    // The hay header carries the predicted cutting day into the file.
    p.readCutDay = st.CurrentHayHeader.NextCutDay;
    if (hay) st.CurrentHayHeader.NextCutDay = run.hayHeader.NextCutDay;
    run.lists.clearInputs();  // the stored input lists stay as they are
    // A deleting flag left set by an entry screen would empty a list the run hands back untouched.
    const std::array<bool, 3> deleting{st.DeletingIrrigation, st.DeletingRain, st.DeletingCut};
    st.DeletingIrrigation = st.DeletingRain = st.DeletingCut = false;
    const bool written = hay ? WriteHayFieldFile(ctx, *file, run.writeDay, run.soil, run.days, run.lists)
                             : WriteFieldFile(ctx, *file, run.writeDay, run.soil, run.days, run.lists);
    st.DeletingIrrigation = deleting[0];
    st.DeletingRain = deleting[1];
    st.DeletingCut = deleting[2];
    if (!written) {
        // Reported by the writer.
        file->discard();
        st.CurrentHayHeader.NextCutDay = p.readCutDay;
        return std::nullopt;
    }
    p.status = run.status;
    p.madExceededDay = run.madExceededDay;
    p.driedOutDay = run.driedOutDay;
    p.days = std::move(run.days);
    p.simulated = run.lastDay > run.baseDay;
    p.lastWeather = run.lastWeather;
    if (end == SeasonEnd::FileFull) p.fileFullDay = run.lastDay;
    return p;
}

// A run that filled its field file was saved up to its last day; later days need a new field.
void reportFileFull(Context& ctx, const FarmUpdate::Pending& p) {
    if (p.fileFullDay == 0) return;
    const std::string id = ctx.state.FieldSummaries[p.slot].FieldId.trimmed();
    ctx.messages.show("The field file of " + (id.empty() ? std::string("this field") : id) +
                          " is full: its history was saved through " + FormatDayLong(p.fileFullDay) +
                          " and no later day fits.",
                      "Pelvane Update Warning", Buttons::Ok, Icon::Exclamation);
}

// The run of a field whose file is saved, in the program state.
void apply(Context& ctx, FarmUpdate::Pending& p) {
    auto& st = ctx.state;
    st.FieldSummaries[p.slot] = p.status;
    st.MadExceededDay[p.slot] = p.madExceededDay;
    st.DriedOutDay[p.slot] = p.driedOutDay;
    (p.hay ? st.HayDays : st.FieldDays) = std::move(p.days);
    if (p.simulated) st.CurrentWeather = p.lastWeather;
}

}  // namespace

bool UpdateField(Context& ctx) {
    SharedWeatherYears years;
    FarmUpdate::ClimateDays climate;
    std::optional<FieldFile> file;
    std::optional<FarmUpdate::Pending> p = runField(ctx, file, years, climate);
    if (!p) return false;
    if (!file->close()) {
        // Reported by the commit; the status must not run ahead of the file.
        file->discard();
        ctx.state.CurrentHayHeader.NextCutDay = p->readCutDay;
        return false;
    }
    apply(ctx, *p);
    if (!SaveFieldSummary(ctx, p->slot)) return false;
    reportFileFull(ctx, *p);
    return true;
}

FarmUpdate::FarmUpdate(Context& c) : ctx(c), climate(std::make_unique<ClimateDays>()), files(c.folder()) {}

FarmUpdate::~FarmUpdate() = default;

bool FarmUpdate::add() {
    return addField(std::nullopt);
}

bool FarmUpdate::add(FieldFile file) {
    return addField(std::move(file));
}

void FarmUpdate::reportNotSaved(const std::string& name, const Status& failure) {
    ctx.messages.show(failure.error(), "FIELD:  " + toUpperAscii(name));
}

bool FarmUpdate::addField(std::optional<FieldFile> file) {
    if (stopped) {
        if (file) file->discard();
        return false;
    }
    std::optional<Pending> p = runField(ctx, file, weather, *climate);
    if (!p) return false;
    if (file->changed()) {
        const auto bytes = file->bytes();
        Status s = file->path().empty()
                       ? files.stage(file->name(), {bytes.begin(), bytes.end()})
                       : files.stage(file->name(), file->path(), {bytes.begin(), bytes.end()});
        if (!s) {
            reportNotSaved(file->name(), s);
            file->discard();
            ctx.state.CurrentHayHeader.NextCutDay = p->readCutDay;
            stopped = true;
            return false;
        }
        p->staged = true;
        p->fileName = file->name();
    }
    // The batch commits the file; the open file itself is done with.
    file->discard();
    pending.push_back(std::move(*p));
    return true;
}

bool FarmUpdate::commit() {
    std::vector<std::string> names;
    for (const Pending& p : pending)
        if (p.staged) names.push_back(p.fileName);
    std::size_t renamed = 0;
    Status s = files.commit(renamed);
    bool all = s.ok() && !stopped;
    // The title names the file that failed: the one whose rename failed, else the first of the batch.
    if (!s && !names.empty()) reportNotSaved(names[renamed < names.size() ? renamed : 0], s);
    // In slot order: the fields whose files are new, and those whose files did not change.
    std::vector<int> slots;
    std::vector<const Pending*> saved;
    std::size_t staged = 0;
    for (Pending& p : pending) {
        if (p.staged && staged++ >= renamed) {
            all = false;
            continue;
        }
        apply(ctx, p);
        slots.push_back(p.slot);
        saved.push_back(&p);
    }
    // A batch with nothing to save leaves the status files alone.
    const bool statusSaved = slots.empty() || SaveFieldSummaries(ctx, slots);
    if (statusSaved)
        for (const Pending* p : saved) reportFileFull(ctx, *p);
    pending.clear();
    return statusSaved && all;
}

}  // namespace pelvane
