#pragma once
// The weather screen's side of the station: which station is chosen, its number as text, the region
// block its default weather comes from, and the default-weather steps the screen's commands share.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "platform/result.h"

namespace pelvane {

struct Context;
struct ProgramState;

// The weather screen's list marks items 17, 18 and 25 as off-line stations (the new-field form has a
// list of its own).
bool isOfflineWeatherStation(int stationNumber);
// True when StationNumber is two digits naming a station of StationNames. "00", an empty text (a
// given-up field selection leaves one) or a number past the list all mean that no station is chosen.
bool isStationChosen(const ProgramState& state);

// The block of "weathdef.dat" the weather screen loads for a two-digit station number. It is the
// screen's own table: it differs from the currency check's for stations 01 and 33. The empty name (the
// file's first block) for a station of no region.
std::string_view WeatherScreenBlock(std::string_view stationNumber);

// Loads the block of a station about to be chosen. When the block cannot be found the message has
// been shown and the coefficient table is as it was, so the station chosen before keeps its weather.
bool LoadStationBlockKeepingOld(Context& ctx, std::string_view stationNumber);
// True when the coefficient table holds the block of StationNumber (loaded by the currency check or
// by the weather screen's station pick), so default weather made from it is that station's.
bool StationBlockLoaded(const ProgramState& state);
// Loads the chosen station's block unless the table holds it already. False, after the message, when
// the block cannot be found; the table is then as it was and nothing may be made from it.
bool EnsureStationBlock(Context& ctx);

// The default day/night wind ratio of CurrentWeather's day of year, from row 6 of the station's
// coefficients, by the series of the default weather day. Only DayNightWindRatio changes.
void DefaultDayNightRatio(Context& ctx);

// The last day the station's yearly files of firstYear..lastYear hold: the day stored in the last whole
// record of the latest of those files that holds one; 0 when none does. Files are only read (a missing
// one stays missing). A file that cannot be read gives its failure.
Status LastStoredWeatherDay(Context& ctx, std::string_view stationNumber, int firstYear, int lastYear,
                            DayNumber& lastDay);

}  // namespace pelvane
