// The season run on an arbitrary field file and arbitrary weather: whatever the crop parameters, the
// soil layers, the dated lists and the weather values, the run must end without a fault, and no day it
// simulates may hold less than no water.
//
// Input: one byte of options, two bytes of a weather day count n, n weather records of 42 bytes (the
// measured days from the day after the start day), the station's coefficient block (56 little-endian
// 32-bit reals, row by row as "weathdef.dat" holds them), then the field file's bytes. The default days
// come from the block as the program makes them, and only from a block the program would load.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/calendar.h"
#include "core/field_file.h"
#include "core/station_file.h"
#include "engine/crop_models.h"
#include "engine/season.h"
#include "engine/soil_water.h"
#include "fuzz_support.h"

using namespace pelvane;

namespace {

class BytesWeather : public WeatherSource {
public:
    BytesWeather(DayNumber from, std::vector<WeatherRecord> d, const CoefficientBlock& block, bool fixDays,
                 bool accept)
        : first(from), days(std::move(d)), table(coefficientTable(block)), accept(accept) {
        if (!fixDays) return;
        for (std::size_t i = 0; i < days.size(); ++i) {
            int doy = 0, year = 0;
            DayToDayOfYear(DayNumber(std::min<std::int64_t>(std::int64_t(first) + std::int64_t(i),
                                                            std::numeric_limits<DayNumber>::max())),
                           doy, year);
            days[i].DayOfYear = std::int16_t(doy);
        }
    }
    Result<WeatherRecord> stored(DayNumber day) override {
        const std::int64_t i = std::int64_t(day) - first;
        return i >= 0 && i < std::int64_t(days.size()) ? days[std::size_t(i)] : WeatherRecord{};
    }
    WeatherRecord climate(DayNumber day) override {
        int doy = 0, year = 0;
        DayToDayOfYear(day, doy, year);
        return defaultWeatherRecord(table, std::int16_t(doy));
    }
    bool acceptClimateFor(DayNumber) override { return accept; }

private:
    DayNumber first;
    std::vector<WeatherRecord> days;
    std::vector<std::array<float, 7>> table;
    bool accept;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kBlockBytes = 8 * 7 * 4;
    if (size < 3 + kBlockBytes) return 0;
    Context& ctx = fuzz::fuzzContext();
    auto& st = ctx.state;
    const std::uint8_t options = data[0];
    std::size_t count = std::size_t(data[1] | (data[2] << 8));
    const std::size_t room = (size - 3 - kBlockBytes) / WeatherRecord::kSize;
    if (count > room) count = room;
    std::vector<WeatherRecord> days;
    const std::uint8_t* p = data + 3;
    for (std::size_t i = 0; i < count; ++i, p += WeatherRecord::kSize)
        days.push_back(WeatherRecord::decode(codec::ConstBytes(p, WeatherRecord::kSize)));
    const codec::ConstBytes blockBytes(p, kBlockBytes);
    CoefficientBlock block{};
    for (std::size_t k = 0; k < 8; ++k)
        for (std::size_t i = 0; i < 7; ++i) block[k][i] = codec::getF32(blockBytes, 4 * (7 * k + i));
    p += kBlockBytes;
    // The program refuses to load such a block, so no field is ever run on it.
    if (!defaultDaysAreWeather(block)) return 0;

    const bool hay = options & 1;
    st.IsHayField = hay;
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", std::vector<std::uint8_t>(p, data + size));
    SeasonRun run;
    run.kind = hay ? FieldKind::Hay : FieldKind::Ordinary;
    DayNumber day = 0;
    const bool read = hay ? ReadHayFieldFile(ctx, file, day, run.soil, run.days, run.lists)
                          : ReadFieldFile(ctx, file, day, run.soil, run.days, run.lists);
    file.discard();
    if (!read) return 0;
    run.header = st.CurrentFieldHeader;
    run.hayHeader = st.CurrentHayHeader;
    run.variableLayers = st.VariableLayers;
    run.baseDay = day;
    // Days near the ends of the day numbers are left to the run's own limits.
    const auto clamp = [](std::int64_t d) {
        return DayNumber(std::min<std::int64_t>(d, std::numeric_limits<DayNumber>::max()));
    };
    run.weatherBoundaryDay = clamp(std::int64_t(day) + std::int64_t(count));
    run.today = clamp(std::int64_t(day) + std::int64_t(count) + 1);
    run.afterDepletionReset = options & 2;
    BytesWeather weather(clamp(std::int64_t(day) + 1), std::move(days), block, options & 4, options & 8);

    const SeasonEnd end = RunSeason(run, weather);
    // The water balance of every day the run simulated: never less than no water, never more than the
    // root zone holds once a day of drainage has passed since the last wetting, every amount a number.
    if (end == SeasonEnd::Completed || end == SeasonEnd::ClimateRefused || end == SeasonEnd::FileFull) {
        const std::int64_t simulated = std::int64_t(run.lastDay) - run.baseDay;
        const float interval = hay ? run.hayHeader.CapacityInterval : run.header.CapacityInterval;
        bool natural = true;
        for (std::int64_t k = 1; k <= simulated; ++k) {
            const DailyRecord& rec = run.days[std::size_t(k)];
            if (rec.SoilWater < 0) std::abort();
            // Every amount is a number while the crop's days stay within nature (a crop coefficient or
            // root depth of 1e38 from a damaged crop curve can still overflow a day's demand, and the
            // days after it inherit that). An ordinary crop's record holds its root depth; its crop
            // coefficient follows from the day's degree days.
            const float kc = hay ? rec.RootDepthOrKc : CropCoefficient(run.header, rec.CumGdd);
            natural = natural && std::fabs(rec.RootDepthOrKc) <= 100 && std::fabs(kc) <= 100;
            if (natural && (!std::isfinite(rec.SoilWater) || !std::isfinite(rec.CumEto))) std::abort();
            const float rootDepth = hay ? run.hayHeader.RootDepth : rec.RootDepthOrKc;
            const float capacity = WaterInDepthRange(run.variableLayers, 0, rootDepth, interval,
                                                     run.soil.Capacity, run.soil.LayerThickness);
            if (rec.DaysSinceWetting >= 2 && capacity >= 0 && std::isfinite(capacity) &&
                rec.SoilWater > capacity)
                std::abort();
        }
    }
    return 0;
}
