#pragma once
// "weathdef.dat": the station list at its head, then the default-weather blocks of the regions.
//
// Layout: S (stations) and X (further items) as items, S station names, X items that every reader
// skips, then blocks: a header line holding the block's name, two numbers read past, and eight rows
// of seven harmonic coefficients c0..c6 (row k for weather value k of WeatherRecord), read item by
// item so that their spread over lines does not matter.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/weather_records.h"
#include "platform/result.h"

namespace pelvane {

struct Context;

inline constexpr const char* kStationFile = "weathdef.dat";
inline constexpr const char* kBlockMissingMessage = "Your default weather station was not found!";
inline constexpr const char* kBlockMissingTitle = "Weather Error";

// Rows 1..8 of a block as the file holds them, row k at index k - 1.
using CoefficientBlock = std::array<std::array<float, 7>, 8>;

// The two-digit text of a station number: 6 gives "06", 12 gives "12".
std::string stationNumberText(int stationNumber);

// The station names of the head of "weathdef.dat", station k at index k (index 0 empty).
Result<std::vector<std::string>> ReadStationNames(Context& ctx);
// The same from the file's text.
Result<std::vector<std::string>> parseStationNames(std::string_view text);

// The block whose header line holds blockName (case-sensitive, anywhere in the line; the empty name
// is held by every non-empty line, so it finds the first block). Nothing when no line before the
// file's last one holds the name, or when the file is short or holds text where a number belongs.
std::optional<CoefficientBlock> findCoefficientBlock(std::string_view text, std::string_view blockName);

// The block name the weather currency check uses for a two-digit station number; the empty name (the
// file's first block) for a station of no region.
std::string_view DefaultWeatherBlock(std::string_view stationNumber);

// The block as DefaultWeatherCoefficients holds it: rows 1..8 at index 1..8, index 0 all zeros.
std::vector<std::array<float, 7>> coefficientTable(const CoefficientBlock& block);

// Whether every day of the year (1..366) the block makes, as DefaultWeatherDay computes it, is weather:
// each of its eight values within the bounds the program holds any day's weather to (the season run's
// limits for measured days; the weather screen's entry ranges where the run has none). A damaged or
// mistyped block fails, though its numbers are all numbers.
bool defaultDaysAreWeather(const CoefficientBlock& block);

// Rebuilds ctx.state.DefaultWeatherCoefficients from the named block. When the block is missing, its
// days are no weather (defaultDaysAreWeather), or the file is missing or damaged, shows
// kBlockMissingMessage, leaves the table all zeros and returns false; a damaged file never leaves part
// of a block in the table.
bool LoadDefaultWeatherBlock(Context& ctx, std::string_view blockName);
// The same for a station: on success ctx.state.CoefficientsStation names it; on failure it is empty.
bool LoadStationDefaultWeather(Context& ctx, std::string_view stationNumber, std::string_view blockName);

// Fills ctx.state.CurrentWeather (DayOfYear and the eight values; Source left as it was) with the
// default weather of a day of year from ctx.state.DefaultWeatherCoefficients. A table that was never
// loaded counts as all zeros.
void DefaultWeatherDay(Context& ctx, std::int16_t dayOfYear);
// The same day as a record of its own (Source all zero bytes), from a table shaped like
// DefaultWeatherCoefficients (rows 1..8 at index 1..8; missing rows count as zeros).
WeatherRecord defaultWeatherRecord(const std::vector<std::array<float, 7>>& table, std::int16_t dayOfYear);

}  // namespace pelvane
