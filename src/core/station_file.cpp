#include "core/station_file.h"

#include <cmath>
#include <limits>

#include "core/context.h"
#include "core/numeric.h"
#include "platform/codec.h"
#include "platform/item_reader.h"

namespace pelvane {

std::string stationNumberText(int stationNumber) {
    return formatMask(stationNumber, "00");
}
namespace {

struct Head {
    int stations = 0;
    int further = 0;
};

// S and X are 16-bit integer items; the station number has two digits, so 99 stations at most.
std::optional<Head> readHead(ItemReader& in) {
    auto count = in.number();
    auto further = in.number();
    auto whole = [](double v, double most) { return v >= 0 && v <= most && v == std::floor(v); };
    if (!count || !further || !whole(*count, 99) ||
        !whole(*further, std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return Head{static_cast<int>(*count), static_cast<int>(*further)};
}

std::optional<float> readFloat(ItemReader& in) {
    auto v = in.number();
    if (!v) return std::nullopt;
    auto f = static_cast<float>(*v);
    if (!std::isfinite(f)) return std::nullopt;  // beyond the range of a 32-bit real
    return f;
}

bool lineHolds(std::string_view line, std::string_view name) {
    // An empty name is in every line that is not empty, as the classic substring search has it.
    if (name.empty()) return !line.empty();
    return line.find(name) != std::string_view::npos;
}

}  // namespace

Result<std::vector<std::string>> parseStationNames(std::string_view text) {
    using R = Result<std::vector<std::string>>;
    auto damaged = [] {
        return R::failure("The station file weathdef.dat is damaged: its station list is unreadable.");
    };
    ItemReader in{std::string(text)};
    auto head = readHead(in);
    if (!head) return damaged();
    std::vector<std::string> names{""};
    for (int k = 1; k <= head->stations; ++k) {
        auto name = in.item();
        if (!name) return damaged();
        names.push_back(codec::latin1ToUtf8(*name));
    }
    return names;
}

Result<std::vector<std::string>> ReadStationNames(Context& ctx) {
    auto bytes = ctx.folder().readAll(kStationFile);
    if (!bytes) return Status::failure(bytes.error());
    return parseStationNames(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::optional<CoefficientBlock> findCoefficientBlock(std::string_view text, std::string_view blockName) {
    ItemReader in{std::string(text)};
    auto head = readHead(in);
    if (!head) return std::nullopt;
    for (int i = 0; i < head->stations + head->further; ++i)
        if (!in.item()) return std::nullopt;

    // The end of the file is tested before the line is searched, so a name on the last line is not found.
    for (;;) {
        auto line = in.line();
        if (!line || in.atEnd()) return std::nullopt;
        if (lineHolds(*line, blockName)) break;
    }
    for (int i = 0; i < 2; ++i)
        if (!readFloat(in)) return std::nullopt;
    CoefficientBlock block{};
    for (auto& row : block)
        for (float& c : row) {
            auto v = readFloat(in);
            if (!v) return std::nullopt;
            c = *v;
        }
    return block;
}

std::string_view DefaultWeatherBlock(std::string_view stationNumber) {
    struct Region {
        const char* block;
        std::array<const char*, 9> stations;
    };
    static constexpr Region regions[] = {
        {"TOLBEC VALLEY", {"02", "03", "14", "24"}},
        {"DESNARO", {"01", "06", "07", "10", "11", "13", "16", "19", "26"}},
        {"KELWIN", {"04", "05", "09", "22", "33"}},
        {"RODELL", {"08", "23"}},
        {"VASKIN", {"20"}},
        {"LORDA", {"12", "15", "21"}},
    };
    for (const Region& r : regions)
        for (const char* s : r.stations)
            if (s && stationNumber == s) return r.block;
    return "";
}

std::vector<std::array<float, 7>> coefficientTable(const CoefficientBlock& block) {
    std::vector<std::array<float, 7>> table(9, std::array<float, 7>{});
    for (int k = 1; k <= 8; ++k) table[k] = block[k - 1];
    return table;
}

bool defaultDaysAreWeather(const CoefficientBlock& block) {
    struct Range {
        double low, high;
    };
    // Value k at index k - 1, in stored units. The season run's limits where it has them (temperatures,
    // wind run, reference ET); the weather screen's entry ranges for the humidities, the day/night wind
    // ratio and the solar radiation (the wider of its two units: 42 MJ per square metre); a wind run is
    // never negative.
    static const std::array<Range, 8> kAnyWeather = {{
        {-100, 100},            // MaxTemp, deg C
        {-100, 100},            // MinTemp, deg C
        {0, 100},               // MaxHumidity, %
        {0, 100},               // MinHumidity, %
        {0, 100000},            // WindRun, km per day
        {0, 5},                 // DayNightWindRatio
        {0, mjToLangleys(42)},  // SolarRadiation, langleys per day
        {-1000, 1000},          // ReferenceEt, mm per day
    }};
    const auto table = coefficientTable(block);
    for (std::int16_t day = 1; day <= 366; ++day) {
        const WeatherRecord w = defaultWeatherRecord(table, day);
        for (int k = 1; k <= 8; ++k) {
            const double v = w.value(k);
            if (!(v >= kAnyWeather[k - 1].low && v <= kAnyWeather[k - 1].high)) return false;  // NaN too
        }
    }
    return true;
}

bool LoadDefaultWeatherBlock(Context& ctx, std::string_view blockName) {
    auto& table = ctx.state.DefaultWeatherCoefficients;
    table.assign(9, std::array<float, 7>{});
    ctx.state.CoefficientsStation.clear();
    std::optional<CoefficientBlock> block;
    if (auto bytes = ctx.folder().readAll(kStationFile))
        block = findCoefficientBlock(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), blockName);
    // A block whose days are no weather would reach every field of its stations and every day filled.
    if (!block || !defaultDaysAreWeather(*block)) {
        ctx.messages.show(kBlockMissingMessage, kBlockMissingTitle, Buttons::Ok, Icon::None);
        return false;
    }
    table = coefficientTable(*block);
    return true;
}

bool LoadStationDefaultWeather(Context& ctx, std::string_view stationNumber, std::string_view blockName) {
    if (!LoadDefaultWeatherBlock(ctx, blockName)) return false;
    ctx.state.CoefficientsStation = std::string(stationNumber);
    return true;
}

WeatherRecord defaultWeatherRecord(const std::vector<std::array<float, 7>>& table, std::int16_t dayOfYear) {
    WeatherRecord w;
    w.DayOfYear = dayOfYear;
    // One year is 365 days in leap years too, and the constant is the classic 3.14159.
    int twiceDay = 2 * dayOfYear;
    auto b = static_cast<float>(twiceDay * 3.14159 / 365);
    const double bd = b;
    const float cos1 = static_cast<float>(std::cos(bd));
    const float sin1 = static_cast<float>(std::sin(bd));
    const float cos2 = static_cast<float>(std::cos(2 * bd));
    const float sin2 = static_cast<float>(std::sin(2 * bd));
    const float cos3 = static_cast<float>(std::cos(3 * bd));
    const float sin3 = static_cast<float>(std::sin(3 * bd));
    for (int k = 1; k <= 8; ++k) {
        std::array<float, 7> c{};
        if (table.size() > static_cast<std::size_t>(k)) c = table[k];
        // Harmonic series of the day: c0 + c1 cos b + c2 sin b + c3 cos 2b + c4 sin 2b + c5 cos 3b + c6 sin
        // 3b.
        double v = static_cast<double>(c[0]) + c[1] * static_cast<double>(cos1) +
                   c[2] * static_cast<double>(sin1) + c[3] * static_cast<double>(cos2) +
                   c[4] * static_cast<double>(sin2) + c[5] * static_cast<double>(cos3) +
                   c[6] * static_cast<double>(sin3);
        w.value(k) = static_cast<float>(v);
    }
    return w;
}

void DefaultWeatherDay(Context& ctx, std::int16_t dayOfYear) {
    auto& w = ctx.state.CurrentWeather;
    WeatherRecord d = defaultWeatherRecord(ctx.state.DefaultWeatherCoefficients, dayOfYear);
    d.Source = w.Source;
    w = d;
}

}  // namespace pelvane
