#include "core/weather_check.h"

#include <optional>

#include "core/calendar.h"
#include "core/context.h"
#include "core/station_file.h"
#include "core/weather_files.h"

namespace pelvane {
namespace {

// The caller gives the selection up when both flags are set.
void giveUp(Context& ctx) {
    ctx.state.WeatherUpdateFailed = true;
    ctx.state.DialogCancelled = true;
}

bool isDefaultDay(const WeatherRecord& w) {
    return w.Source.trimmed() == kSourceDefault;
}

}  // namespace

void ShowWeatherFileError(Context& ctx, const Status& failure) {
    ctx.messages.show(failure.error(), kWeatherFileErrorTitle, Buttons::Ok, Icon::Exclamation);
}

void CheckWeatherCurrent(Context& ctx, std::int16_t firstYear) {
    auto& st = ctx.state;
    // The flags say only what this check finds: a failure left over from an earlier import or download
    // would otherwise make current weather look missing to the caller.
    st.WeatherUpdateFailed = false;
    st.DialogCancelled = false;
    // Without its block the station's default weather would be all zeros, so the field is not run.
    if (!LoadStationDefaultWeather(ctx, st.StationNumber, DefaultWeatherBlock(st.StationNumber)))
        return giveUp(ctx);
    ctx.screens.unload(kWeatherWindow);

    const int thisYear = ctx.clock.systemDate().year;
    DayNumber last = MakeDayNumber(12, 31, thisYear);
    bool fixed = false;
    // Every year is examined so that its file exists; the first incomplete one fixes the last day.
    for (int y = firstYear; y <= thisYear; ++y) {
        DayNumber fileLast = 0;
        Status s = FindLastWeatherDay(ctx, weatherFileName(st.StationNumber, y), fileLast,
                                      static_cast<std::int16_t>(y));
        if (!s) {
            ShowWeatherFileError(ctx, s);
            return giveUp(ctx);
        }
        if (!fixed && fileLast < MakeDayNumber(12, 31, y)) {
            last = fileLast != 0 ? fileLast : MakeDayNumber(12, 31, y - 1);
            fixed = true;
        }
    }

    st.DialogCancelled = false;
    st.LastWeatherDay = last;
    if (last >= st.Today - 1) return;

    st.FillStartDay = last + 1;
    st.FillEndDay = st.Today - 1;
    ctx.messages.show("Weather data required from " + FormatDayShort(st.FillStartDay) + " to " +
                          FormatDayShort(st.FillEndDay),
                      "Weather Info", Buttons::Ok, Icon::None);
    for (;;) {
        ctx.screens.showModal(kChooserWindow);
        ctx.screens.unload(kChooserWindow);
        if (!st.WeatherUpdateFailed || st.DialogCancelled) break;
    }
}

bool WriteDefaultWeather(Context& ctx, DefaultFill which, int* written) {
    auto& st = ctx.state;
    if (written) *written = 0;
    // 0 is no date: there is no range to fill.
    if (st.FillStartDay < 1) return true;
    // A table never loaded would give a year of 0 degrees, no humidity, no wind, no sun and no ET.
    if (st.DefaultWeatherCoefficients.size() < 9) {
        ctx.messages.show(kNoCoefficientsMessage, kBlockMissingTitle, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    int dayOfYear = 0, year = 0;
    DayToDayOfYear(st.FillStartDay, dayOfYear, year);
    auto open = [&](int y) -> std::optional<WeatherFile> {
        auto f = WeatherFile::open(ctx.folder(), weatherFileName(st.StationNumber, y));
        if (!f) {
            ShowWeatherFileError(ctx, Status::failure(f.error()));
            return std::nullopt;
        }
        return std::move(*f);
    };
    int fileYear = year;
    std::optional<WeatherFile> file = open(fileYear);
    if (!file) return false;
    for (DayNumber d = st.FillStartDay; d <= st.FillEndDay; ++d) {
        DayToDayOfYear(d, dayOfYear, year);
        if (year != fileYear) {
            file.reset();
            fileYear = year;
            file = open(fileYear);
            if (!file) return false;
        }
        if (which == DefaultFill::DaysWithoutWeather) {
            auto held = file->read(dayOfYear);
            if (!held) {
                ShowWeatherFileError(ctx, Status::failure(held.error()));
                return false;
            }
            if (held->DayOfYear != 0) {
                st.CurrentWeather = *held;
                continue;
            }
        }
        DefaultWeatherDay(ctx, static_cast<std::int16_t>(dayOfYear));
        st.CurrentWeather.Source.assign(kSourceDefault);
        if (Status s = file->write(dayOfYear, st.CurrentWeather); !s) {
            ShowWeatherFileError(ctx, s);
            return false;
        }
        if (written) ++*written;
    }
    return true;
}

Result<int> CountMeasuredWeatherDays(Context& ctx) {
    const auto& st = ctx.state;
    int count = 0;
    if (st.FillStartDay < 1) return count;
    DataFolder folder = ctx.folder();
    std::optional<WeatherFile> file;
    std::optional<int> fileYear;
    for (DayNumber d = st.FillStartDay; d <= st.FillEndDay; ++d) {
        int dayOfYear = 0, year = 0;
        DayToDayOfYear(d, dayOfYear, year);
        if (year != fileYear) {
            file.reset();
            fileYear = year;
            const std::string name = weatherFileName(st.StationNumber, year);
            if (folder.exists(name)) {
                auto opened = WeatherFile::open(folder, name);
                if (!opened) return Status::failure(opened.error());
                file = std::move(*opened);
            }
        }
        if (!file) continue;
        auto rec = file->read(dayOfYear);
        if (!rec) return Status::failure(rec.error());
        if (rec->DayOfYear != 0 && !isDefaultDay(*rec)) ++count;
    }
    return count;
}

}  // namespace pelvane
