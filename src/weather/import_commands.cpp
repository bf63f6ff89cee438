#include "weather/import_commands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/context.h"
#include "core/field_file.h"
#include "core/numeric.h"
#include "core/weather_check.h"
#include "core/weather_files.h"
#include "engine/update_field.h"
#include "weather/weather_station.h"

namespace pelvane {
namespace {

int yearOf(DayNumber d) {
    int dayOfYear = 0, year = 0;
    DayToDayOfYear(d, dayOfYear, year);
    return year;
}

std::string lastTwoDigits(int year) {
    return formatMask(static_cast<std::int64_t>(((year % 100) + 100) % 100), "00");
}

// Sets the command's range and downloads the range's year. False when the command ends here.
bool setRangeAndDownload(Context& ctx, ImportCommand command) {
    auto& st = ctx.state;
    const bool append = command == ImportCommand::Append;
    // The range starts in the year of the computer's date; it ends on the working date's yesterday.
    const int year = ctx.clock.systemDate().year;
    st.WeatherYear2 = lastTwoDigits(year);
    DayNumber last = 0;
    if (Status s = FindLastWeatherDay(ctx, weatherFileName(st.StationNumber, year), last,
                                      static_cast<std::int16_t>(year));
        !s) {
        ShowWeatherFileError(ctx, s);
        return false;
    }
    st.LastWeatherDay = last;
    const DayNumber yesterday = st.Today - 1;
    if (append && last != 0 && last >= yesterday) {
        if (ctx.messages.show(upToDateQuestion(), kWeatherInfoTitle, Buttons::YesNoDefaultNo,
                              Icon::Question) != Answer::Yes)
            return false;
        // The end is always yesterday: a range left over from an earlier command must not cut it short.
        st.FillStartDay = MakeDayNumber(1, 1, year);
        st.FillEndDay = yesterday;
    } else if (!append || last == 0) {
        st.FillStartDay = MakeDayNumber(1, 1, year);
        st.FillEndDay = yesterday;
    } else {
        st.FillStartDay = last + 1;
        st.FillEndDay = yesterday;
        st.WeatherYear2 = lastTwoDigits(yearOf(last + 1));
    }
    // Counted as failed unless the download window reports success.
    st.WeatherUpdateFailed = true;
    ctx.screens.showModal(kDownloadWindow);
    return true;
}

// Reads a slot's field file from its last computed day into the current-field state. False (reported
// by the field-file functions) when the file is missing or damaged.
bool readFieldFromLastUpdate(Context& ctx, int slot) {
    auto& st = ctx.state;
    std::optional<FieldFile> file = OpenFieldFile(ctx, slot);
    if (!file) return false;
    const std::string crop = st.FieldSummaries[slot].CropName.text();
    st.IsHayField = !crop.empty() && crop.front() == '@';
    DayNumber day = st.FieldSummaries[slot].LastUpdateDay;
    SoilProfile soil;
    FieldLists lists;
    const bool read = st.IsHayField ? ReadHayFieldFile(ctx, *file, day, soil, st.HayDays, lists)
                                    : ReadFieldFile(ctx, *file, day, soil, st.FieldDays, lists);
    // Reading changes nothing in the file.
    file->discard();
    return read;
}

}  // namespace

std::string missingCopyMessage(ImportCommand command, int year) {
    return "Your QELMO data file for " + signedText(static_cast<std::int64_t>(year)) + " was not downloaded" +
           (command == ImportCommand::Overwrite ? "!" : "") +
           "\r\nTry again or download Default Weather Data.";
}

std::string missingCopyTitle(ImportCommand command) {
    return command == ImportCommand::Overwrite ? "Warning!" : "QELMO Warning";
}

std::string noDataMessage(ImportCommand command, int year) {
    return "Your QELMO data file for " + signedText(static_cast<std::int64_t>(year)) +
           " holds no weather data" + (command == ImportCommand::Overwrite ? "!" : "") +
           "\r\nTry again or download Default Weather Data.";
}

std::string upToDateQuestion() {
    return "Your weather data is already up-to-date\r\n  Do you want to overwrite it?";
}

std::string missingDaysQuestion(long missingDays) {
    return "QELMO data is missing " + plainText(static_cast<std::int64_t>(missingDays)) +
           " days worth of data.\r\nDo you wish to continue and use default data for the missing days?";
}

std::size_t countTextLines(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            ++lines;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            ++lines;
        }
    }
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++lines;
    return lines;
}

bool copyHoldsWeather(const ProgramState& st, int year, const std::string& copy) {
    NetworkImportInput input;
    input.stationNumber = st.StationNumber;
    input.fillStartDay = MakeDayNumber(1, 1, year);
    input.fillEndDay = MakeDayNumber(12, 31, year);
    input.coefficients = st.DefaultWeatherCoefficients;
    input.elevation = st.StationElevation;
    input.rollOver = false;
    NetworkImportPlan plan = planNetworkImport(input, [&](int y) -> std::optional<std::string> {
        if (y != year) return std::nullopt;
        return copy;
    });
    return plan.check == ImportCheck::WrongYear || plan.check == ImportCheck::WrongStation ||
           !plan.imported.empty();
}

bool RunImportCommand(Context& ctx, ImportCommand command, ImportScreen& screen) {
    auto& st = ctx.state;
    const bool chooser = st.CallerFormMarker == kChooserMarker;
    const bool append = command == ImportCommand::Append;

    if (!isStationChosen(st)) {
        screen.clear();
        ctx.messages.show(kImportNoStationMessage, kImportNoStationTitle, Buttons::Ok, Icon::None);
        screen.pickStation();
        return false;
    }
    screen.clear();
    // The chooser has set the range and downloaded its year itself.
    if (!(append && chooser) && !setRangeAndDownload(ctx, command)) return false;

    // Working for the chooser, a command that cannot go on closes the screen; the chooser then asks
    // again. Otherwise the screen stays, cleared.
    auto leave = [&] {
        if (chooser)
            ctx.screens.unload(kWeatherWindow);
        else
            screen.clear();
    };
    if (st.WeatherUpdateFailed) {
        if (append) ctx.messages.show(kDownloadFailedMessage, kDownloadFailedTitle, Buttons::Ok, Icon::None);
        leave();
        return false;
    }

    const int year = yearOf(st.FillStartDay);
    const std::string copyName = yearlyCopyName(year);
    if (!DataFileExists(ctx, copyName)) {
        ctx.messages.show(missingCopyMessage(command, year), missingCopyTitle(command), Buttons::Ok,
                          Icon::None);
        st.WeatherUpdateFailed = true;
        leave();
        return false;
    }
    auto bytes = ctx.folder().readAll(copyName);
    if (!bytes) {
        ShowWeatherFileError(ctx, Status::failure(bytes.error()));
        st.WeatherUpdateFailed = true;
        leave();
        return false;
    }
    const std::string copy(bytes->begin(), bytes->end());
    // An error page or an empty reply arrives as a copy too; without a day of data it would silently
    // become a range of default days.
    if (!copyHoldsWeather(st, year, copy)) {
        ctx.messages.show(noDataMessage(command, year), missingCopyTitle(command), Buttons::Ok, Icon::None);
        st.WeatherUpdateFailed = true;
        leave();
        return false;
    }

    const long expected = static_cast<long>(st.FillEndDay) - MakeDayNumber(1, 1, year) + 1;
    const long lines = static_cast<long>(countTextLines(copy));
    if (lines < expected && ctx.messages.show(missingDaysQuestion(expected - lines), kWeatherInfoTitle,
                                              Buttons::YesNoDefaultNo, Icon::Question) != Answer::Yes)
        return false;

    screen.enableRows();
    const bool imported = ImportDownloadedDays(ctx, command, [&](const ImportedDay& d) {
        screen.showDay(d, importDayInfoText(d.stationValue, st.FillEndDay),
                       importRangeText(st.FillStartDay, st.FillEndDay));
    });
    if (!imported) return false;
    screen.showFinished(importFinishedText(command, st.FillStartDay, st.FillEndDay));

    if (chooser) return true;
    screen.showUpdate(append ? "Updating fields" : "Updating fields!");
    const int count = RerunStationFields(ctx);
    screen.showUpdate("Fields updated: " + formatMask(count, "00"));
    return true;
}

int RerunStationFields(Context& ctx) {
    auto& st = ctx.state;
    const int kept = st.CurrentField;
    int count = 0;
    const int fields = std::min<int>(st.FieldCount, kFieldSlots);
    for (int slot = 1; slot <= fields; ++slot) {
        st.CurrentField = static_cast<std::int16_t>(slot);
        if (!readFieldFromLastUpdate(ctx, slot)) continue;
        const auto& station = st.currentHeader().StationNumber;
        if (station.text() != st.StationNumber) continue;
        if (st.FieldSummaries[slot].LastUpdateDay < st.Today - 1) UpdateField(ctx);
        ++count;
    }
    st.CurrentField = static_cast<std::int16_t>(kept);
    if (kept > 0 && kept <= kFieldSlots) readFieldFromLastUpdate(ctx, kept);
    return count;
}

}  // namespace pelvane
