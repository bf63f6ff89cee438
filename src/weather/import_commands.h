#pragma once
// The weather screen's two download commands, Append and Overwrite: bring the current station's
// weather files up to yesterday from the network, then bring every field of that station up to date.
//
// A command checks that a station is chosen, sets the range (Append: after the last stored day of this
// year; Overwrite: from January 1), shows the download window for the range's year, checks what
// arrived, asks when days are missing, imports the yearly copy and re-runs the station's fields. The
// missing-weather chooser runs Append on a range and a download of its own: with CallerFormMarker
// "frmQELMO" Append sets no range, downloads nothing and re-runs no field.
//
// The window the command runs on is reached through ImportScreen, so that the command itself needs no
// Qt; windows it opens or closes by name go through ctx.screens.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "weather/network_import.h"

namespace pelvane {

struct Context;
struct ProgramState;

inline constexpr const char* kDownloadWindow = "frmDownload";

// What a command does to the weather screen it runs on.
class ImportScreen {
public:
    virtual ~ImportScreen() = default;
    // frm_clear: hide the information lines, the value rows and the entry controls.
    virtual void clear() = 0;
    // The station pick, as its menu entry starts it.
    virtual void pickStation() = 0;
    // frm_enable: show the information lines and the value rows.
    virtual void enableRows() = 0;
    // A day read and stored from the data: lbl_info(0) and (1) and the value rows of CurrentWeather.
    virtual void showDay(const ImportedDay& day, const std::string& info0, const std::string& info1) = 0;
    // lbl_info(1) when the import has ended.
    virtual void showFinished(const std::string& info1) = 0;
    // lblUpdate, shown with this text (and painted at once: the re-run may take a while).
    virtual void showUpdate(const std::string& text) = 0;
};

// Runs Append or Overwrite. True when the range's weather was imported (and, unless the chooser runs
// it, the station's fields re-run); false when the command ended early: no station, the user's No,
// a failed download or yearly copy (WeatherUpdateFailed set), a failed check of the data or a weather
// file that could not be used (their messages shown). A command that ends early while the chooser
// runs it after a failed download or copy unloads the weather screen; the screen must not be touched
// afterwards.
bool RunImportCommand(Context& ctx, ImportCommand command, ImportScreen& screen);

// Reads every field file of slots 1..FieldCount and runs UpdateField for each field of StationNumber
// whose LastUpdateDay is before Today - 1, all of them saved together as one FarmUpdate. Afterwards
// CurrentField is as before and, when it names a field, that field's header and daily records are
// loaded again. A slot whose file is missing or damaged is reported and skipped. Returns the number of
// fields of the station, re-run or not.
int RerunStationFields(Context& ctx);

// ---- Texts and checks of the commands ----

inline constexpr const char* kImportNoStationMessage = "Please select your QELMO weather station first.";
inline constexpr const char* kImportNoStationTitle = "Missing QELMO Station";
inline constexpr const char* kDownloadFailedMessage = "No weather data was saved, try loading default data";
inline constexpr const char* kDownloadFailedTitle = "DOWNLOAD FAILED";
inline constexpr const char* kWeatherInfoTitle = "Weather Info";

// "Your QELMO data file for  2006 was not downloaded" CR LF "Try again or download Default Weather
// Data." (Overwrite: "downloaded!"), and its title.
std::string missingCopyMessage(ImportCommand command, int year);
std::string missingCopyTitle(ImportCommand command);
// The same form for a copy that arrived but holds no day of weather data (an error page).
std::string noDataMessage(ImportCommand command, int year);
// "Your weather data is already up-to-date" CR LF "  Do you want to overwrite it?"
std::string upToDateQuestion();
// "QELMO data is missing 11 days worth of data." CR LF "Do you wish to continue and use default data
// for the missing days?"
std::string missingDaysQuestion(long missingDays);

// The lines of a text as a line reader counts them: each CR LF, lone CR or lone LF ends one, and text
// after the last line end is one more.
std::size_t countTextLines(std::string_view text);

// True when the yearly copy of a year holds at least one day of the station's data as the import
// reads it, or when the import would reject it with a message of its own (a wrong year or station).
// False for an empty copy and for one whose first values are no day of weather at all.
bool copyHoldsWeather(const ProgramState& state, int year, const std::string& copy);

}  // namespace pelvane
