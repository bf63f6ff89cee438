// libFuzzer target: "weathdef.dat" as the station list, the block search and the check of a block's
// default days read it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/station_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto names = pelvane::parseStationNames(text);
    if (names.ok() && names->size() > 100) __builtin_trap();  // the station number has two digits
    for (std::string_view block : {"", "DESNARO", "TOLBEC VALLEY", "LORDA"}) {
        auto found = pelvane::findCoefficientBlock(text, block);
        if (!found) continue;
        for (const auto& row : *found)
            for (float c : row)
                if (!std::isfinite(c)) __builtin_trap();
        // A block the program loads makes only days whose values are numbers.
        if (!pelvane::defaultDaysAreWeather(*found)) continue;
        const auto table = pelvane::coefficientTable(*found);
        for (std::int16_t day = 1; day <= 366; ++day) {
            const pelvane::WeatherRecord w = pelvane::defaultWeatherRecord(table, day);
            for (int k = 1; k <= 8; ++k)
                if (!std::isfinite(w.value(k))) __builtin_trap();
        }
    }
    return 0;
}
