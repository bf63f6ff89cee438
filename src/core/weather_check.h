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

// Writes the default weather of every day FillStartDay..FillEndDay of ctx.state.StationNumber, tagged
// "default", over whatever the records held. CurrentWeather is left holding FillEndDay's record (when
// the range is not empty). An empty range only creates the first day's file. Returns false after
// showing a message that names the file when a weather file cannot be opened or written.
bool WriteDefaultWeather(Context& ctx);

// The message of a weather file that could not be used.
void ShowWeatherFileError(Context& ctx, const Status& failure);

}  // namespace pelvane
