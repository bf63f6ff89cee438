#include "weather/weather_station.h"

#include <array>
#include <vector>

#include "core/context.h"
#include "core/numeric.h"
#include "core/station_file.h"
#include "core/weather_files.h"

namespace pelvane {

bool isOfflineWeatherStation(int stationNumber) {
    return stationNumber == 17 || stationNumber == 18 || stationNumber == 25;
}

bool isStationChosen(const ProgramState& state) {
    const std::string& s = state.StationNumber;
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    int n = (s[0] - '0') * 10 + (s[1] - '0');
    return n >= 1 && static_cast<std::size_t>(n) < state.StationNames.size();
}

std::string_view WeatherScreenBlock(std::string_view stationNumber) {
    struct Region {
        const char* block;
        std::array<const char*, 8> stations;
    };
    static constexpr Region regions[] = {
        {"TOLBEC VALLEY", {"01", "02", "03", "14", "24"}},
        {"DESNARO", {"06", "07", "10", "11", "13", "16", "19", "26"}},
        {"KELWIN", {"04", "05", "09", "22"}},
        {"RODELL", {"08", "23"}},
        {"VASKIN", {"20"}},
        {"LORDA", {"12", "15", "21"}},
    };
    for (const Region& r : regions)
        for (const char* s : r.stations)
            if (s && stationNumber == s) return r.block;
    return "";
}

bool LoadStationBlockKeepingOld(Context& ctx, std::string_view stationNumber) {
    auto& st = ctx.state;
    std::vector<std::array<float, 7>> before = st.DefaultWeatherCoefficients;
    std::string beforeStation = st.CoefficientsStation;
    if (LoadStationDefaultWeather(ctx, stationNumber, WeatherScreenBlock(stationNumber))) return true;
    st.DefaultWeatherCoefficients = std::move(before);
    st.CoefficientsStation = std::move(beforeStation);
    return false;
}

bool StationBlockLoaded(const ProgramState& state) {
    return state.DefaultWeatherCoefficients.size() == 9 && !state.CoefficientsStation.empty() &&
           state.CoefficientsStation == state.StationNumber;
}

bool EnsureStationBlock(Context& ctx) {
    return StationBlockLoaded(ctx.state) || LoadStationBlockKeepingOld(ctx, ctx.state.StationNumber);
}

void DefaultDayNightRatio(Context& ctx) {
    WeatherRecord& w = ctx.state.CurrentWeather;
    WeatherRecord kept = w;
    DefaultWeatherDay(ctx, kept.DayOfYear);
    float ratio = w.DayNightWindRatio;
    w = kept;
    w.DayNightWindRatio = ratio;
}

Status LastStoredWeatherDay(Context& ctx, std::string_view stationNumber, int firstYear, int lastYear,
                            DayNumber& lastDay) {
    lastDay = 0;
    // A century is more than any fill reaches back; it keeps a nonsense first year from a long scan.
    if (firstYear < lastYear - 100) firstYear = lastYear - 100;
    DataFolder folder = ctx.folder();
    for (int year = lastYear; year >= firstYear; --year) {
        std::string name = weatherFileName(stationNumber, year);
        if (!folder.exists(name)) continue;
        auto file = WeatherFile::open(folder, name);
        if (!file) return Status::failure(file.error());
        // Record n is day of year n, and a file is as long as the highest record written.
        std::int64_t n = file->recordCount();
        if (n > 0) {
            lastDay = DayOfYearToDay(n, year);
            return {};
        }
    }
    return {};
}

}  // namespace pelvane
