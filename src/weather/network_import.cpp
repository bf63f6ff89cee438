#include "weather/network_import.h"

#include <charconv>
#include <cmath>
#include <map>

#include "core/context.h"
#include "core/numeric.h"
#include "core/station_file.h"
#include "core/weather_check.h"
#include "core/weather_files.h"
#include "engine/penman.h"

namespace pelvane {
namespace {

// The value the network writes for one it lacks.
constexpr float kMissingValue = 999.0f;

// 1-based positions in a day's group.
enum Position {
    kYear = 1,
    kDay = 2,
    kStation = 3,
    kMaxTemp = 4,
    kMinTemp = 5,
    kMaxHumidity = 7,
    kMinHumidity = 8,
    kSolar = 11,
    kWind = 19,
    kNetworkEt = 24,
};
constexpr int kGroupUpTo2002 = 25;
constexpr int kGroupFrom2003 = 28;

int groupSize(int year) {
    return year > 2002 ? kGroupFrom2003 : kGroupUpTo2002;
}
int daysIn(int year) {
    return IsLeapYear(year) ? 366 : 365;
}
int yearOf(DayNumber d) {
    int dayOfYear = 0, year = 0;
    DayToDayOfYear(d, dayOfYear, year);
    return year;
}

// The numbers of a yearly copy, one at a time. Commas, blanks and control characters separate them;
// any run of separators counts as one, so line ends, blank lines and a trailing comma do not matter.
class Numbers {
public:
    explicit Numbers(std::string text) : buf(std::move(text)) {}

    enum class Got { Number, End, Bad };
    Got next(double& value) {
        while (pos < buf.size() && separator(buf[pos])) ++pos;
        if (pos >= buf.size()) return Got::End;
        std::size_t start = pos;
        while (pos < buf.size() && !separator(buf[pos])) ++pos;
        const char* b = buf.data() + start;
        const char* e = buf.data() + pos;
        if (*b == '+') ++b;
        // from_chars, not strtod: the reading must not follow the user's locale.
        auto [stop, ec] = std::from_chars(b, e, value);
        if (b == e || ec != std::errc() || stop != e || !std::isfinite(value)) return Got::Bad;
        return Got::Number;
    }

private:
    static bool separator(char c) { return c == ',' || c == ' ' || static_cast<unsigned char>(c) < 32; }
    std::string buf;
    std::size_t pos = 0;
};

// One day's group as read: positions 1..28 (index 0 unused; 26..28 only in the longer layout).
struct Group {
    std::int16_t year = 0;
    std::int16_t day = 0;
    std::int16_t station = 0;
    std::array<float, kGroupFrom2003 + 1> v{};
};

// A whole group, or nothing when the data end in it: too few numbers, one that is not a number or
// not finite as a 32-bit real, or a year, day or station beyond a 16-bit integer.
std::optional<Group> readGroup(Numbers& in, int size) {
    Group g;
    for (int k = 1; k <= size; ++k) {
        double x = 0;
        if (in.next(x) != Numbers::Got::Number) return std::nullopt;
        if (k <= kStation) {
            if (x < -32768.5 || x > 32767.5) return std::nullopt;
            std::int16_t whole = toInt16(x);
            (k == kYear ? g.year : k == kDay ? g.day : g.station) = whole;
        }
        auto f = static_cast<float>(x);
        if (!std::isfinite(f)) return std::nullopt;
        g.v[k] = f;
    }
    return g;
}

// The year as a whole number must be the four-digit year or be written as its last two digits.
bool yearMatches(std::int16_t value, int year) {
    if (value == year) return true;
    int lastTwo = year % 100;
    return lastTwo >= 10 && value == lastTwo;
}

bool stationMatches(std::int16_t value, std::string_view stationNumber) {
    int station = 0;
    auto [stop, ec] =
        std::from_chars(stationNumber.data(), stationNumber.data() + stationNumber.size(), station);
    return ec == std::errc() && stop == stationNumber.data() + stationNumber.size() && value == station;
}

bool marked(const Group& g) {
    for (int k : {kMaxTemp, kMinTemp, kMaxHumidity, kMinHumidity, kSolar, kWind, kNetworkEt})
        if (g.v[k] == kMissingValue) return true;
    return false;
}

// The day read in stored units, or nothing when it is marked missing or its values do not convert to
// finite ones.
std::optional<WeatherRecord> convert(const Group& g, const NetworkImportInput& input) {
    if (marked(g)) return std::nullopt;
    WeatherRecord w;
    w.DayOfYear = g.day;
    w.MaxTemp = g.v[kMaxTemp];
    w.MinTemp = g.v[kMinTemp];
    w.MaxHumidity = g.v[kMaxHumidity];
    w.MinHumidity = g.v[kMinHumidity];
    w.WindRun = static_cast<float>(static_cast<double>(g.v[kWind]) * 86.4 * 0.93);  // m/s to km/day at 2 m
    w.DayNightWindRatio = defaultWeatherRecord(input.coefficients, g.day).DayNightWindRatio;
    w.SolarRadiation = static_cast<float>(mjToLangleys(g.v[kSolar]));  // MJ/m2/day to langleys/day
    w.Source.assign(kSourceQelmo);
    w.ReferenceEt = PenmanReferenceET(w, input.elevation);
    for (int k = 1; k <= 8; ++k)
        if (!std::isfinite(w.value(k))) return std::nullopt;
    return w;
}

class Planner {
public:
    Planner(const NetworkImportInput& in, const YearlyCopySource& src) : input(in), copyOf(src) {}

    NetworkImportPlan run() {
        const DayNumber start = input.fillStartDay, end = input.fillEndDay;
        if (start < 1 || start > end) return std::move(plan);
        int dayOfYear = 0;
        DayToDayOfYear(start, dayOfYear, year);
        expected = dayOfYear;
        if (!openCopy()) {
            plan.check = ImportCheck::MissingCopy;
            plan.missingCopyYear = year;
            return std::move(plan);
        }
        // s, the day number of the expected day, is always DayOfYearToDay(expected, year).
        for (;;) {
            std::optional<Group> g = numbers ? readGroup(*numbers, groupSize(year)) : std::nullopt;
            if (!g) break;  // the data end here
            if (!yearMatches(g->year, year)) return failed(ImportCheck::WrongYear);
            if (!stationMatches(g->station, input.stationNumber)) return failed(ImportCheck::WrongStation);
            const int d = g->day;
            if (d < 1 || d > daysIn(year)) break;
            // A day before the range, a repeat or a step back: what was stored stays.
            if (d < expected) continue;
            for (; expected < d; ++expected)
                if (!putDefault(day())) return std::move(plan);  // past the range end
            if (day() > end) return std::move(plan);

            if (std::optional<WeatherRecord> w = convert(*g, input)) {
                put(day(), *w);
                plan.imported.push_back({*w, g->station});
            } else {
                putDefault(day());
            }
            ++expected;
            if (day() > end) return std::move(plan);
            if (input.rollOver && yearOf(day()) > year) {
                ++year;
                expected = 1;
                if (!openCopy()) break;
            }
        }
        // The data ended: the rest of the range is default weather, each day in the file of its year.
        for (DayNumber d = day(); d <= end; ++d) putDefault(d);
        return std::move(plan);
    }

private:
    DayNumber day() const { return DayOfYearToDay(expected, year); }

    bool openCopy() {
        std::optional<std::string> text = copyOf ? copyOf(year) : std::nullopt;
        if (!text) {
            numbers.reset();
            return false;
        }
        numbers.emplace(std::move(*text));
        return true;
    }

    void put(DayNumber d, const WeatherRecord& w) { plan.writes.push_back({d, w}); }

    // False, writing nothing, for a day past the range end.
    bool putDefault(DayNumber d) {
        if (d > input.fillEndDay) return false;
        int dayOfYear = 0, y = 0;
        DayToDayOfYear(d, dayOfYear, y);
        WeatherRecord w = defaultWeatherRecord(input.coefficients, static_cast<std::int16_t>(dayOfYear));
        w.Source.assign(kSourceDefault);
        put(d, w);
        return true;
    }

    NetworkImportPlan failed(ImportCheck why) {
        NetworkImportPlan f;
        f.check = why;
        return f;
    }

    const NetworkImportInput& input;
    const YearlyCopySource& copyOf;
    NetworkImportPlan plan;
    std::optional<Numbers> numbers;
    int year = 0;
    int expected = 0;
};

std::string twoDigitYear(int year) {
    std::string s = formatMask(static_cast<std::int64_t>(((year % 100) + 100) % 100), "00");
    return s;
}

}  // namespace

std::string yearlyCopyName(std::string_view year2) {
    return "qelmo." + std::string(year2);
}
std::string yearlyCopyName(int year) {
    return yearlyCopyName(twoDigitYear(year));
}

std::string wrongYearMessage(ImportCommand command) {
    return std::string("Wrong YEAR found in Weather download.  Try again") +
           (command == ImportCommand::Overwrite ? "!" : "");
}

std::string wrongStationMessage(ImportCommand command) {
    return std::string("Wrong QELMO station downloaded.  Try again") +
           (command == ImportCommand::Overwrite ? "!" : "");
}

std::string importDayInfoText(int stationValue, DayNumber fillEndDay) {
    return "Weather data for Station #" + plainText(stationValue) + " on " + FormatDayShort(fillEndDay);
}

std::string importRangeText(DayNumber fillStartDay, DayNumber fillEndDay) {
    return kImportRangeLead + FormatDayShort(fillStartDay) + " and " + FormatDayShort(fillEndDay);
}

std::string importFinishedText(ImportCommand command, DayNumber fillStartDay, DayNumber fillEndDay) {
    std::string lead = command == ImportCommand::Append ? "Weather file updated from QELMO between "
                                                        : "Weather files updated from QELMO between ";
    return lead + FormatDayShort(fillStartDay) + " and " + FormatDayShort(fillEndDay);
}

NetworkImportPlan planNetworkImport(const NetworkImportInput& input, const YearlyCopySource& copyOf) {
    return Planner(input, copyOf).run();
}

bool ImportDownloadedDays(Context& ctx, ImportCommand command,
                          const std::function<void(const ImportedDay&)>& showDay) {
    auto& st = ctx.state;
    NetworkImportInput input;
    input.stationNumber = st.StationNumber;
    input.fillStartDay = st.FillStartDay;
    input.fillEndDay = st.FillEndDay;
    input.coefficients = st.DefaultWeatherCoefficients;
    input.elevation = st.StationElevation;
    input.rollOver = command == ImportCommand::Overwrite || st.CallerFormMarker != kChooserMarker;

    const DataFolder folder = ctx.folder();
    std::string unreadable;
    auto copyOf = [&](int year) -> std::optional<std::string> {
        auto bytes = folder.readAll(yearlyCopyName(year));
        if (!bytes) {
            unreadable = bytes.error();
            return std::nullopt;
        }
        return std::string(bytes->begin(), bytes->end());
    };
    NetworkImportPlan plan = planNetworkImport(input, copyOf);

    switch (plan.check) {
        case ImportCheck::Passed:
            break;
        case ImportCheck::WrongYear:
        case ImportCheck::WrongStation:
            ctx.messages.show(plan.check == ImportCheck::WrongYear ? wrongYearMessage(command)
                                                                   : wrongStationMessage(command),
                              kDownloadErrorTitle, Buttons::Ok, Icon::None);
            st.WeatherUpdateFailed = true;
            return false;
        case ImportCheck::MissingCopy:
            ShowWeatherFileError(ctx, Status::failure(unreadable));
            st.WeatherUpdateFailed = true;
            return false;
    }

    for (const ImportedDay& d : plan.imported) {
        st.CurrentWeather = d.weather;
        if (showDay) showDay(d);
    }

    // The writes are in day order, one a day, so each year's file is opened once and each run of
    // consecutive days in it is stored with one write.
    std::optional<WeatherFile> file;
    int fileYear = 0;
    std::vector<WeatherRecord> run;
    int runStart = 0;
    auto flush = [&]() -> bool {
        if (run.empty()) return true;
        Status s = file->write(runStart, run);
        run.clear();
        if (!s) ShowWeatherFileError(ctx, s);
        return bool(s);
    };
    for (const PlannedWrite& w : plan.writes) {
        int dayOfYear = 0, year = 0;
        DayToDayOfYear(w.day, dayOfYear, year);
        if (!file || year != fileYear) {
            if (!flush()) return false;
            file.reset();
            auto opened = WeatherFile::open(folder, weatherFileName(st.StationNumber, year));
            if (!opened) {
                ShowWeatherFileError(ctx, Status::failure(opened.error()));
                return false;
            }
            file = std::move(*opened);
            fileYear = year;
        }
        if (!run.empty() && dayOfYear != runStart + int(run.size()) && !flush()) return false;
        if (run.empty()) runStart = dayOfYear;
        run.push_back(w.record);
    }
    if (!flush()) return false;
    if (input.fillStartDay >= 1 && input.fillStartDay <= input.fillEndDay &&
        st.FillEndDay > st.LastWeatherDay)
        st.LastWeatherDay = st.FillEndDay;
    return true;
}

}  // namespace pelvane
