#include "core/weather_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <utility>

#include "core/context.h"
#include "core/status_files.h"

namespace pelvane {
namespace {

// Every write of a weather record counts here, so that a shared copy of a file knows it is stale.
std::atomic<std::uint64_t> weatherWrites{0};

// A value that is no number would pass into every field run on the day and every report of it.
bool holdsNumbers(const WeatherRecord& rec) {
    for (int k = 1; k <= 8; ++k)
        if (!std::isfinite(rec.value(k))) return false;
    return true;
}

Status notNumbers(std::int64_t dayOfYear, const std::string& name) {
    return Status::failure("The weather of day " + std::to_string(dayOfYear) +
                           " of the year holds a value that is not a number, so nothing was written to " +
                           name + ".");
}

}  // namespace

std::uint64_t WeatherWriteCount() {
    return weatherWrites.load(std::memory_order_relaxed);
}

std::string weatherFileName(std::string_view stationNumber, int year) {
    int yy = ((year % 100) + 100) % 100;
    std::string two = (yy < 10 ? "0" : "") + std::to_string(yy);
    return "weather" + std::string(stationNumber) + "." + two;
}

WeatherRecord weatherRecordOfDay(codec::ConstBytes file, int dayOfYear) {
    const std::size_t end = std::size_t(dayOfYear) * WeatherRecord::kSize;
    if (dayOfYear < 1 || end > file.size()) return WeatherRecord{};
    return WeatherRecord::decode(file.subspan(end - WeatherRecord::kSize));
}

Result<WeatherFile> WeatherFile::open(const DataFolder& folder, std::string_view name) {
    auto f = RecordFile::open(folder, name, WeatherRecord::kSize);
    if (!f) return Status::failure(f.error());
    return WeatherFile(std::move(*f));
}

Result<WeatherRecord> WeatherFile::read(std::int64_t dayOfYear) const {
    // A record only partly in the file is not read: its missing bytes do not exist.
    if (dayOfYear < 1 || dayOfYear > recordCount()) return WeatherRecord{};
    auto bytes = file.read(dayOfYear);
    if (!bytes) return Status::failure(bytes.error());
    return WeatherRecord::decode(*bytes);
}

Status WeatherFile::write(std::int64_t dayOfYear, const WeatherRecord& rec) {
    if (dayOfYear < 1 || dayOfYear > 366)
        return Status::failure("Day " + std::to_string(dayOfYear) + " of the year has no place in " + name() +
                               ".");
    if (!holdsNumbers(rec)) return notNumbers(dayOfYear, name());
    auto bytes = rec.encode();
    weatherWrites.fetch_add(1, std::memory_order_relaxed);
    return file.write(dayOfYear, bytes);
}

Status WeatherFile::write(std::int64_t firstDayOfYear, std::span<const WeatherRecord> recs) {
    if (recs.empty()) return {};
    const std::int64_t last = firstDayOfYear + std::int64_t(recs.size()) - 1;
    if (firstDayOfYear < 1 || last > 366)
        return Status::failure("Day " + std::to_string(firstDayOfYear < 1 ? firstDayOfYear : last) +
                               " of the year has no place in " + name() + ".");
    for (std::size_t i = 0; i < recs.size(); ++i)
        if (!holdsNumbers(recs[i])) return notNumbers(firstDayOfYear + std::int64_t(i), name());
    std::vector<std::uint8_t> bytes(recs.size() * WeatherRecord::kSize);
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const auto rec = recs[i].encode();
        std::copy(rec.begin(), rec.end(), bytes.begin() + std::ptrdiff_t(i * WeatherRecord::kSize));
    }
    weatherWrites.fetch_add(1, std::memory_order_relaxed);
    return file.writeRecords(firstDayOfYear, bytes);
}

Status FindLastWeatherDay(Context& ctx, std::string_view fileName, DayNumber& lastDay, std::int16_t year) {
    lastDay = 0;
    DataFileExists(ctx, fileName);
    auto file = WeatherFile::open(ctx.folder(), fileName);
    if (!file) return Status::failure(file.error());
    std::int64_t n = file->recordCount();
    if (n == 0) return {};
    auto rec = file->read(n);
    if (!rec) return Status::failure(rec.error());
    // A day of year the year does not have would put the last weather day in another year.
    const int daysInYear = IsLeapYear(year) ? 366 : 365;
    if (rec->DayOfYear < 1 || rec->DayOfYear > daysInYear)
        return Status::failure("The weather file " + std::string(fileName) +
                               " is damaged: its last record holds day " + std::to_string(rec->DayOfYear) +
                               " of the year.");
    ctx.state.CurrentWeather = *rec;
    lastDay = DayOfYearToDay(rec->DayOfYear, year);
    return {};
}

Result<WeatherYears> WeatherYears::open(Context& ctx, int startYear) {
    WeatherYears group;
    group.first = startYear;
    for (int i = 0; i < kYears; ++i) {
        auto f = WeatherFile::open(ctx.folder(), weatherFileName(ctx.state.StationNumber, startYear + i));
        if (!f) return Status::failure(f.error());
        group.files[i].emplace(std::move(*f));
    }
    return group;
}

const WeatherFile* WeatherYears::member(DayNumber day, int& dayOfYear) const {
    int year = 0;
    DayToDayOfYear(day, dayOfYear, year);
    std::int64_t i = static_cast<std::int64_t>(year) - first;
    if (i < 0 || i >= kYears || !files[i]) return nullptr;
    return &*files[i];
}

WeatherFile* WeatherYears::member(DayNumber day, int& dayOfYear) {
    return const_cast<WeatherFile*>(std::as_const(*this).member(day, dayOfYear));
}

bool WeatherYears::holds(DayNumber day) const {
    int dayOfYear = 0;
    return member(day, dayOfYear) != nullptr;
}

Result<WeatherRecord> WeatherYears::read(DayNumber day) const {
    int dayOfYear = 0;
    const WeatherFile* f = member(day, dayOfYear);
    if (!f) return WeatherRecord{};
    return f->read(dayOfYear);
}

Status WeatherYears::write(DayNumber day, const WeatherRecord& rec) {
    int dayOfYear = 0;
    WeatherFile* f = member(day, dayOfYear);
    if (!f) return Status::failure("The weather of " + FormatDayLong(day) + " lies outside the years open.");
    return f->write(dayOfYear, rec);
}

void WeatherYears::close() {
    for (auto& f : files) f.reset();
}

void SharedWeatherYears::dropWhenWritten() {
    const std::uint64_t now = WeatherWriteCount();
    if (now != writesSeen) {
        years.clear();
        writesSeen = now;
    }
}

Status SharedWeatherYears::load(const DataFolder& folder, std::string_view stationNumber, int startYear) {
    dropWhenWritten();
    for (int y = startYear; y < startYear + WeatherYears::kYears; ++y) {
        auto key = std::make_pair(std::string(stationNumber), y);
        if (years.count(key)) continue;
        const std::string name = weatherFileName(stationNumber, y);
        if (!folder.exists(name)) {
            // A missing year is created empty, read-only: nothing is written to it here.
            const auto path = folder.root() / std::filesystem::path(toLowerAscii(name));
            const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) return Status::failure("The file " + name + " could not be opened.");
            ::close(fd);
        }
        years.emplace(std::move(key), Year{folder, std::nullopt});
    }
    return {};
}

const std::vector<std::uint8_t>* SharedWeatherYears::year(std::string_view stationNumber, int y) {
    dropWhenWritten();
    auto it = years.find(std::make_pair(std::string(stationNumber), y));
    if (it == years.end()) return nullptr;
    Year& held = it->second;
    if (!held.bytes) {
        DataFolder::WholeFile f = held.folder.readWhole(weatherFileName(stationNumber, y));
        if (f.path && !f.complete) return nullptr;  // there, but unreadable
        // A file gone since load made sure of it holds no day.
        held.bytes = std::move(f.bytes);
    }
    return &*held.bytes;
}

}  // namespace pelvane
