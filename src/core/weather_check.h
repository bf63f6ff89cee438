#pragma once
// Before a field is brought up to date its station's weather must reach yesterday: the currency check
// finds the last weather day and leads the user to the weather chooser while days are missing; the
// default fill writes climatological days over a range.

#include <cstdint>

#include "platform/result.h"

namespace pelvane {

struct Context;

inline constexpr const char* kChooserWindow = "frmQELMO";
inline constexpr const char* kWeatherWindow = "frmWeather";
inline constexpr const char* kWeatherFileErrorTitle = "Weather File Error";

// Loads the default-weather block of ctx.state.StationNumber, then finds the station's last weather
// day over the yearly files from firstYear to the clock's year (creating missing ones) into
// LastWeatherDay. Both flags are cleared first, so afterwards they tell only what this check found.
// When days up to Today - 1 are missing, sets FillStartDay..FillEndDay, says so and
// shows the chooser until it reports success (WeatherUpdateFailed False) or was cancelled
// (DialogCancelled True). The caller reads WeatherUpdateFailed afterwards: True means the weather was
// not obtained. A missing block or an unusable weather file ends the check with both flags True.
void CheckWeatherCurrent(Context& ctx, std::int16_t firstYear);

// Which days of the range the default fill writes.
enum class DefaultFill {
    EveryDay,            // over whatever the records held
    DaysWithoutWeather,  // only days whose record was never written; every other day is kept
};

// Writes the default weather of the days FillStartDay..FillEndDay of ctx.state.StationNumber, tagged
// "default". CurrentWeather is left holding FillEndDay's record (when the range is not empty), and
// written, when given, the number of days written. An empty range only creates the first day's file.
// Returns false after showing a message that names the file when a weather file cannot be opened or
// written, and, with nothing written, when no station's coefficient block was ever loaded.
bool WriteDefaultWeather(Context& ctx, DefaultFill which = DefaultFill::EveryDay, int* written = nullptr);

// The days of FillStartDay..FillEndDay of ctx.state.StationNumber whose record holds weather that is
// not a default day: downloaded, imported or typed. Files are only read; a missing one holds none.
Result<int> CountMeasuredWeatherDays(Context& ctx);

inline constexpr const char* kNoCoefficientsMessage =
    "No default weather can be made: the station's default weather coefficients are not loaded. "
    "Nothing was written.";

// The message of a weather file that could not be used.
void ShowWeatherFileError(Context& ctx, const Status& failure);

}  // namespace pelvane
