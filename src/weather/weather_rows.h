#pragma once
// The eight value rows of the weather screen: their captions and shown values in either unit system,
// the typed values converted back to stored units, and the checks of the seven entry boxes.
//
// Row i shows value i + 1 of WeatherRecord (0 MaxTemp .. 7 ReferenceEt); rows 0..6 can be typed, row 7
// (reference evapotranspiration) is always computed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/weather_records.h"

namespace pelvane {

inline constexpr int kWeatherRows = 8;
inline constexpr int kWeatherEntryBoxes = 7;

// The row's caption, dot leader and trailing blanks included.
std::string weatherRowCaption(int row, bool englishUnits);
// The caption without its dot leader, for a screen reader: "Daily Max Temp (deg. F)".
std::string weatherRowName(int row, bool englishUnits);
// The stored value of the row in the units of display.
double weatherRowShownValue(const WeatherRecord& weather, int row, bool englishUnits);
// The same laid out with the mask "0.0".
std::string weatherRowText(const WeatherRecord& weather, int row, bool englishUnits);

// A typed value of entry box `box` (0..6) in the units of display, converted to its stored unit and
// rounded to the 32-bit real it is stored as.
float storedWeatherValue(int box, double typed, bool englishUnits);

// What a refused entry box shows.
struct EntryRefusal {
    std::string message;
    std::string title;
};
// The check of entry box `box` (0..6) against the texts of all seven boxes (the bounds of the minimum
// temperature and minimum humidity are the texts of the maxima). Nothing when the box passes.
std::optional<EntryRefusal> checkWeatherEntry(int box,
                                              const std::array<std::string, kWeatherEntryBoxes>& texts,
                                              bool englishUnits);

// The record that OK/Update stores for a day: `read` as the file held it, with its day of year set, the
// seven typed values (units of display) in stored units and the reference ET of those values. A day
// the file held no record of is tagged as weather on file, so the season run uses what was typed
// instead of asking for default weather.
WeatherRecord typedWeatherDay(const WeatherRecord& read, std::int16_t dayOfYear,
                              const std::array<double, kWeatherEntryBoxes>& typed, bool englishUnits,
                              std::int16_t elevation);

}  // namespace pelvane
