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
    if (!LoadDefaultWeatherBlock(ctx, DefaultWeatherBlock(st.StationNumber))) return giveUp(ctx);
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

bool WriteDefaultWeather(Context& ctx) {
    auto& st = ctx.state;
    // 0 is no date: there is no range to fill.
    if (st.FillStartDay < 1) return true;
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
        DefaultWeatherDay(ctx, static_cast<std::int16_t>(dayOfYear));
        st.CurrentWeather.Source.assign(kSourceDefault);
        if (Status s = file->write(dayOfYear, st.CurrentWeather); !s) {
            ShowWeatherFileError(ctx, s);
            return false;
        }
    }
    return true;
}

}  // namespace pelvane
