#pragma once
// The yearly weather files: one per station and calendar year, "weather" + station + "." + two-digit
// year, fixed-length records of WeatherRecord::kSize bytes, record n = day of year n. A file is as long
// as its highest record written; records below it that were never written read as zeros.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calendar.h"
#include "core/weather_records.h"
#include "platform/data_folder.h"
#include "platform/record_file.h"
#include "platform/result.h"

namespace pelvane {

struct Context;

// "weather" + station number + "." + the last two digits of the year: station "06" in 2005 gives
// "weather06.05", the year 2000 gives "00".
std::string weatherFileName(std::string_view stationNumber, int year);

// The record of a day of year in the whole contents of a yearly file. Where they hold no whole record of
// the day (past their end, a day of year below 1) the result is a zero record, as WeatherFile::read gives.
WeatherRecord weatherRecordOfDay(codec::ConstBytes file, int dayOfYear);

// One station-year, open for reading and writing until the object goes away.
class WeatherFile {
public:
    // Opens the file; a missing one is created empty (0 bytes).
    static Result<WeatherFile> open(const DataFolder& folder, std::string_view name);

    const std::string& name() const { return file.name(); }
    // Whole records only: a partial last record is not counted.
    std::int64_t recordCount() const { return file.recordCount(); }
    // The record of a day of year. Where the file holds no whole record (past its end, a partial last
    // record, a day of year below 1) the result is a zero record (DayOfYear 0, Source all zero bytes).
    Result<WeatherRecord> read(std::int64_t dayOfYear) const;
    // Writes rec as record dayOfYear (1..366); a file shorter than that is lengthened with zero records.
    // A record with a value that is not a number (infinite or undefined) is refused: nothing is written.
    Status write(std::int64_t dayOfYear, const WeatherRecord& rec);
    // Writes the records of consecutive days from firstDayOfYear on in one write (all within 1..366);
    // none of them when one holds a value that is not a number.
    Status write(std::int64_t firstDayOfYear, std::span<const WeatherRecord> recs);

private:
    explicit WeatherFile(RecordFile f) : file(std::move(f)) {}
    RecordFile file;
};

// The last day a yearly file holds: the day of year stored in its last whole record, as a day of the
// given year (not the record's position: gaps inside the file are not looked for); 0 for an empty
// file. A missing file is created empty. A last record whose day of year the year lacks is a damaged
// file (a failure that names it). When the file holds a record, the last one is left in
// ctx.state.CurrentWeather. On a file-system failure lastDay is 0 and the Status says which file.
Status FindLastWeatherDay(Context& ctx, std::string_view fileName, DayNumber& lastDay, std::int16_t year);

// The five yearly files a season run reads: the current station's files of the start year and the
// four years after it, all open (created empty when missing) from open() until close() or the end of
// the object. Days are given as day numbers; the group picks the member of the day's year.
class WeatherYears {
public:
    static constexpr int kYears = 5;

    // Opens the files of ctx.state.StationNumber for startYear .. startYear + 4.
    static Result<WeatherYears> open(Context& ctx, int startYear);

    int startYear() const { return first; }
    // True while open and the day's year is one of the five.
    bool holds(DayNumber day) const;
    // The stored record of the day. A day whose year is not in the group, or that its file does not
    // hold, gives a zero record; its DayOfYear 0 tells the caller the day was never written.
    Result<WeatherRecord> read(DayNumber day) const;
    // Stores rec as the record of the day (its day of year in the file of its year). A day outside
    // the group is refused.
    Status write(DayNumber day, const WeatherRecord& rec);
    // Closes every member, in year order. Reading after close gives zero records.
    void close();

private:
    WeatherYears() = default;
    WeatherFile* member(DayNumber day, int& dayOfYear);
    const WeatherFile* member(DayNumber day, int& dayOfYear) const;
    int first = 0;
    std::array<std::optional<WeatherFile>, kYears> files;
};

// How many weather records the program has written since it started; a copy of a weather file read
// before the count last changed may be out of date.
std::uint64_t WeatherWriteCount();

// Weather years shared by a run of field updates: each station-year's file is read whole, read-only,
// the first time one of its days is asked for, and kept, so that the fields of a station read their
// weather from memory and a year none of their days needs is never read. The copies are dropped as soon
// as any weather record is written.
class SharedWeatherYears {
public:
    // Makes sure the station's files of startYear .. startYear + 4 exist, creating a missing one empty
    // (as WeatherYears::open does), without reading any. A failure names the file.
    Status load(const DataFolder& folder, std::string_view stationNumber, int startYear);
    // The bytes of a station-year that load made sure of, read whole the first time; nothing when it was
    // never loaded (or was dropped since) or could not be read.
    const std::vector<std::uint8_t>* year(std::string_view stationNumber, int year);

private:
    struct Year {
        DataFolder folder;
        std::optional<std::vector<std::uint8_t>> bytes;  // nothing until it is asked for
    };
    void dropWhenWritten();
    std::map<std::pair<std::string, int>, Year, std::less<>> years;
    std::uint64_t writesSeen = 0;
};

// Shorthand for the season run: WeatherYears::open.
inline Result<WeatherYears> OpenWeatherYears(Context& ctx, int startYear) {
    return WeatherYears::open(ctx, startYear);
}

}  // namespace pelvane
