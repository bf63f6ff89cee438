#include "engine/update_field.h"

#include <array>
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
namespace {

constexpr const char* kMissingWeather =
    "Weather data file is missing or corrupt.  Download QELMO data or set with Default Data.";

// The station's yearly files up to the last weather day, the station file's climate after it, and the
// user for a stored day of unknown origin.
class StationWeather : public WeatherSource {
public:
    StationWeather(Context& c, const WeatherYears& g) : ctx(c), group(g) {}

    // A year's file is read whole the first time one of its days is wanted: a day at a time would cost
    // a seek and a read of the file for every measured day of every field. The group keeps the files
    // open meanwhile, so the bytes are those a record read would give.
    Result<WeatherRecord> stored(DayNumber day) override {
        if (!group.holds(day)) return WeatherRecord{};
        int dayOfYear = 0, year = 0;
        DayToDayOfYear(day, dayOfYear, year);
        auto& bytes = years[std::size_t(year - group.startYear())];
        if (!bytes) {
            auto all = ctx.folder().readAll(weatherFileName(ctx.state.StationNumber, year));
            if (!all) return Status::failure(all.error());
            bytes = std::move(*all);
        }
        // Where the file holds no whole record of the day, the day was never written.
        const std::size_t end = std::size_t(dayOfYear) * WeatherRecord::kSize;
        if (dayOfYear < 1 || end > bytes->size()) return WeatherRecord{};
        return WeatherRecord::decode(codec::ConstBytes(*bytes).subspan(end - WeatherRecord::kSize));
    }

    WeatherRecord climate(DayNumber day) override {
        int dayOfYear = 0, year = 0;
        DayToDayOfYear(day, dayOfYear, year);
        DefaultWeatherDay(ctx, static_cast<std::int16_t>(dayOfYear));
        return ctx.state.CurrentWeather;
    }

    bool acceptClimateFor(DayNumber day) override {
        return ctx.messages.show(
                   "Weather for " + FormatDayShort(day) + " needed.  Do you want to use default weather?",
                   "Missing Data", Buttons::YesNo, Icon::Exclamation) == Answer::Yes;
    }

private:
    Context& ctx;
    const WeatherYears& group;
    std::array<std::optional<std::vector<std::uint8_t>>, WeatherYears::kYears> years;
};

}  // namespace

bool UpdateField(Context& ctx) {
    auto& st = ctx.state;
    const int slot = st.CurrentField;
    if (slot < 1 || slot > kFieldSlots) return false;
    const bool hay = st.IsHayField;

    // The season restarts after its start day, or after the day of a depletion reset.
    const DayNumber start = st.currentHeader().StartDay;
    if (std::int64_t(st.LastWeatherDay) + 2 < std::int64_t(start) + 1) {
        ctx.messages.show(
            "No new predictions-weather data needs updating:  Planting date = " + FormatDayLong(start) +
                ".  Latest weather = " + FormatDayLong(st.LastWeatherDay),
            "Pelvane Update Warning", Buttons::Ok, Icon::None);
        return false;
    }
    const DayNumber resetDay = st.DepletionResetDays[slot];
    DayNumber baseDay = resetDay > 0 ? resetDay : start;
    st.WeatherBoundaryDay = st.LastWeatherDay;

    auto file = OpenFieldFile(ctx, slot);
    if (!file) return false;
    SeasonRun run;
    run.kind = hay ? FieldKind::Hay : FieldKind::Ordinary;
    const bool read = hay ? ReadHayFieldFile(ctx, *file, baseDay, run.soil, run.days, run.lists)
                          : ReadFieldFile(ctx, *file, baseDay, run.soil, run.days, run.lists);
    if (!read) {
        file->discard();
        return false;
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

    // The weather years start with the year of the first day the reader has settled.
    int dayOfYear = 0, firstYear = 0;
    DayToDayOfYear(baseDay + 1, dayOfYear, firstYear);
    auto group = OpenWeatherYears(ctx, firstYear);
    if (!group) {
        file->discard();
        ShowWeatherFileError(ctx, Status::failure(group.error()));
        return false;
    }
    StationWeather weather(ctx, *group);
    const SeasonEnd end = RunSeason(run, weather);
    if (end == SeasonEnd::WeatherMissing) {
        // Nothing of the run is kept: the field file, its status and the current field stay as they were.
        ctx.messages.show(kMissingWeather, kWeatherFileErrorTitle, Buttons::Ok, Icon::None);
        file->discard();
        group->close();
        return false;
    }
    if (end == SeasonEnd::ClimateRefused && !hay)
        ctx.messages.show("Writing updated Field History", "Pelvane Info", Buttons::Ok, Icon::None);

    // The hay header carries the predicted cutting day into the file.
    const DayNumber readCutDay = st.CurrentHayHeader.NextCutDay;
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
    group->close();
    if (!written || !file->close()) {
        // Reported by the writer or the commit; the status must not run ahead of the file.
        file->discard();
        st.CurrentHayHeader.NextCutDay = readCutDay;
        return false;
    }

    st.FieldSummaries[slot] = run.status;
    st.MadExceededDay[slot] = run.madExceededDay;
    st.DriedOutDay[slot] = run.driedOutDay;
    (hay ? st.HayDays : st.FieldDays) = std::move(run.days);
    if (run.lastDay > run.baseDay) st.CurrentWeather = run.lastWeather;
    return SaveFieldSummary(ctx, slot);
}

}  // namespace pelvane
