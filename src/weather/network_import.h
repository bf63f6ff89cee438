#pragma once
// The import of a downloaded station-year into the station's yearly weather files.
//
// The yearly copy "qelmo.YY" (written by the download window) is one flat sequence of numbers: commas
// and line ends both separate them, and a run of separators counts as one. Each day is a group of 25
// numbers in a year up to 2002 and of 28 from 2003 on (the group size follows the year being
// imported, whether the file writes it with four digits or two). Positions, 1-based: 1 year, 2 day of
// year, 3 station, 4 max temp (C), 5 min temp (C), 7 max RH (%), 8 min RH (%), 11 solar radiation
// (MJ/m2/day), 19 mean wind speed (m/s), 24 the network's own ET (only tested for the missing mark);
// the rest are not used.
//
// Every day of FillStartDay..FillEndDay is written exactly once: the day the data supply, converted
// to stored units with the Penman ET of its values and tagged "qelmo", or, when the data lack it or
// mark a value missing, the station's default day tagged "default". Nothing outside the range is
// written. The whole copy is read and checked before the first record is written, so a copy that
// fails a check leaves every weather file as it was.
//
// How the data are read:
// - Every day read is checked: its year must be the year being imported (four digits, or the last
//   two when they are 10..99), its station the station being imported (6 equals "06"). A failure is
//   a message under "Download Error"; nothing is written and WeatherUpdateFailed is set.
// - The data end (the rest of the range gets default days) at the end of the copy, at a day whose
//   group is incomplete, holds a value that is not a number or not finite, or whose day of year is
//   outside its year.
// - A day before the one expected (a day before the range, a repeat, a step back) is skipped; what
//   this import stored is never overwritten. A day after the one expected fills the gap with default
//   days first.
// - The value 999 at position 4, 5, 7, 8, 11, 19 or 24 marks a day missing: it is stored as its
//   default day, and the import goes on with the next day. So is a day whose converted values or ET
//   are not finite.
// - When the range runs into the next year (and roll-over is allowed), the next year's copy is read
//   from its start, with the same checks; when it is missing, the data end there.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/weather_records.h"

namespace pelvane {

struct Context;

// The two commands that run the import differ in their messages, their end text and the roll-over.
enum class ImportCommand { Append, Overwrite };

inline constexpr const char* kDownloadErrorTitle = "Download Error";
inline constexpr const char* kImportRangeLead = "Weather files updated from QELMO between ";
// The window that, as CallerFormMarker, keeps an Append import inside its one year.
inline constexpr const char* kChooserMarker = "frmQELMO";

// "qelmo." + the two-digit year: the yearly copy that the download window writes and the import reads.
std::string yearlyCopyName(std::string_view year2);
std::string yearlyCopyName(int year);

std::string wrongYearMessage(ImportCommand command);
std::string wrongStationMessage(ImportCommand command);
// lbl_info(0) while a day read is shown: "Weather data for Station #6 on 05-31-06" (the range end).
std::string importDayInfoText(int stationValue, DayNumber fillEndDay);
// lbl_info(1) while days are shown: kImportRangeLead + "05-21-06 and 05-31-06".
std::string importRangeText(DayNumber fillStartDay, DayNumber fillEndDay);
// lbl_info(1) when the import has ended: Append says "Weather file updated ...", Overwrite "files".
std::string importFinishedText(ImportCommand command, DayNumber fillStartDay, DayNumber fillEndDay);

// One day read from the data and stored from them, as the weather screen shows it.
struct ImportedDay {
    WeatherRecord weather;  // converted, tagged "qelmo", with its Penman ET
    int stationValue = 0;   // the station as the data wrote it
};

// ---- The pure core, for tests and the fuzz target ----

struct NetworkImportInput {
    std::string stationNumber;  // two-digit text
    DayNumber fillStartDay = 0;
    DayNumber fillEndDay = 0;
    // DefaultWeatherCoefficients: rows 1..8 at index 1..8 (missing rows count as zeros).
    std::vector<std::array<float, 7>> coefficients;
    std::int16_t elevation = 0;
    // False keeps the import inside the year of fillStartDay (the chooser's Append).
    bool rollOver = true;
};

enum class ImportCheck { Passed, WrongYear, WrongStation, MissingCopy };

struct PlannedWrite {
    DayNumber day = 0;
    WeatherRecord record;
};

struct NetworkImportPlan {
    ImportCheck check = ImportCheck::Passed;
    int missingCopyYear = 0;            // with MissingCopy: the year whose copy was not there
    std::vector<PlannedWrite> writes;   // in ascending day order, each day of the range once
    std::vector<ImportedDay> imported;  // the days stored from the data, in the order read
};

// The yearly copy of a year as text, or nothing when there is none.
using YearlyCopySource = std::function<std::optional<std::string>(int year)>;

// Reads and checks the data and says what to write; writes nothing. Only the copy of the start year
// missing is MissingCopy; a missing later copy ends the data.
NetworkImportPlan planNetworkImport(const NetworkImportInput& input, const YearlyCopySource& copyOf);

// ---- The import as the commands run it ----

// Imports the yearly copy of the year of FillStartDay (and of the following year when the range runs
// into it and the roll-over is allowed: always for Overwrite, for Append unless CallerFormMarker is
// kChooserMarker) into the weather files of StationNumber for FillStartDay..FillEndDay, with
// DefaultWeatherCoefficients and StationElevation from the state.
//
// Before any record is written, showDay (when given) is called for each day stored from the data, in
// order. Afterwards CurrentWeather holds the last of them (unchanged when there was none) and
// LastWeatherDay is raised to FillEndDay when it was earlier and the range is not empty.
//
// Returns false, with nothing written and LastWeatherDay unchanged, after a failed year or station
// check (its message under "Download Error", WeatherUpdateFailed set) or when the start year's copy
// cannot be read (a "Weather File Error" message naming it, WeatherUpdateFailed set). Returns false
// after a message naming the file when a weather file cannot be opened or written; the records
// before the failing one are then written.
// Precondition, as the commands ensure: StationNumber is a station ("00" is none), the range is set.
bool ImportDownloadedDays(Context& ctx, ImportCommand command,
                          const std::function<void(const ImportedDay&)>& showDay = {});

}  // namespace pelvane
