#include "weather/weather_rows.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/numeric.h"
#include "engine/penman.h"

namespace pelvane {
namespace {

struct RowCaptions {
    const char* english;
    const char* metric;
};

constexpr RowCaptions kCaptions[kWeatherRows] = {
    {"Daily Max Temp (deg. F). . . . . . . . . . . . . . . ",
     "Daily Max Temp (deg. C). . . . . . . . . . . . . . .  "},
    {"Daily Min Temp (deg. F). . . . . . . . . . . . . . . ",
     "Daily Min Temp (deg. C). . . . . . . . . . . . . . .  "},
    {"Daily Max Rel. Humidity (%). . . . . . . . . . . . . ",
     "Daily Max Rel. Humidity (%). . . . . . . . . . . . . "},
    {"Daily Min Rel. Humidity (%). . . . . . . . . . . . . ",
     "Daily Min Rel. Humidity (%). . . . . . . . . . . . . "},
    {"Daily Avg Wind Velocity (mph). . . . . . . . . . . . ",
     "Daily Avg Wind Velocity (km/hr). . . . . . . . . . .  "},
    {"Day/Night Wind Velocity Ratio. . . . . . . . . . . . ",
     "Day/Night Wind Velocity Ratio. . . . . . . . . . . . "},
    {"Solar Radiation (Langleys/day) . . . . . . . . . . . ",
     "Solar Radiation (MJ/sq. meter/day) . . . . . . . . .  "},
    {"Reference Evavoptranspiration (in) . . . . . . . . . . . ",
     "Reference Evavoptranspiration (mm) . . . . . . . . . . . "},
};

int clampRow(int row) {
    return row < 0 ? 0 : row >= kWeatherRows ? kWeatherRows - 1 : row;
}

// A bound as the check holds it: the number it reads as and the text the message shows.
struct Bound {
    double value;
    std::string text;
};
Bound fixedBound(const char* text) {
    return {leadingNumber(text), text};
}
Bound boxBound(const std::string& text) {
    return {leadingNumber(text), text};
}

}  // namespace

std::string weatherRowCaption(int row, bool englishUnits) {
    const RowCaptions& c = kCaptions[clampRow(row)];
    return englishUnits ? c.english : c.metric;
}

std::string weatherRowName(int row, bool englishUnits) {
    std::string s = weatherRowCaption(row, englishUnits);
    while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
    return s;
}

double weatherRowShownValue(const WeatherRecord& w, int row, bool englishUnits) {
    switch (clampRow(row)) {
        case 0:
            return englishUnits ? celsiusToFahrenheit(w.MaxTemp) : w.MaxTemp;
        case 1:
            return englishUnits ? celsiusToFahrenheit(w.MinTemp) : w.MinTemp;
        case 2:
            return w.MaxHumidity;
        case 3:
            return w.MinHumidity;
        case 4:
            return englishUnits ? kmPerDayToMph(w.WindRun) : kmPerDayToKmph(w.WindRun);
        case 5:
            return w.DayNightWindRatio;
        case 6:
            return englishUnits ? static_cast<double>(w.SolarRadiation) : langleysToMj(w.SolarRadiation);
        default:
            return englishUnits ? w.ReferenceEt / kMmPerInch : w.ReferenceEt;
    }
}

std::string weatherRowText(const WeatherRecord& weather, int row, bool englishUnits) {
    return formatMask(weatherRowShownValue(weather, row, englishUnits), "0.0");
}

float storedWeatherValue(int box, double typed, bool englishUnits) {
    double v = typed;
    switch (box) {
        case 0:
        case 1:
            v = englishUnits ? fahrenheitToCelsius(typed) : typed;
            break;
        case 4:
            v = englishUnits ? mphToKmPerDay(typed) : kmphToKmPerDay(typed);
            break;
        case 6:
            v = englishUnits ? typed : mjToLangleys(typed);
            break;
        default:
            break;
    }
    return static_cast<float>(v);
}

std::optional<EntryRefusal> checkWeatherEntry(int box,
                                              const std::array<std::string, kWeatherEntryBoxes>& texts,
                                              bool englishUnits) {
    if (box < 0 || box >= kWeatherEntryBoxes) return std::nullopt;
    Bound low{0, "0"}, high{0, "0"};
    std::string message, title;
    auto general = [&] { return "Please input a value between " + low.text + " and " + high.text; };
    switch (box) {
        case 0:
            low = fixedBound(englishUnits ? "32" : "0");
            high = fixedBound(englishUnits ? "130" : "54");
            message = general();
            title = "Max Temp Error";
            break;
        case 1:
            low = fixedBound(englishUnits ? "0" : "-18");
            high = boxBound(texts[0]);
            message = general();
            title = "Min Temp Error";
            break;
        case 2:
            low = fixedBound("0");
            high = fixedBound("100");
            message = "Please input a value between 0 and 100";
            title = "Max Humidity Error";
            break;
        case 3:
            low = fixedBound("0");
            high = boxBound(texts[2]);
            message = "Please input a value between 0 and " + texts[2];
            title = "Min Humidity Error";
            break;
        case 4:
            low = fixedBound("0");
            high = fixedBound(englishUnits ? "19" : "30");
            message = general();
            title = "Wind Velocity Error";
            break;
        case 5:
            low = fixedBound("0");
            high = fixedBound("5");
            message = "Please input a value between 0 and 5";
            title = "Day/Night Wind Error";
            break;
        default:
            low = fixedBound("0");
            high = fixedBound(englishUnits ? "900" : "42");
            message = general();
            title = "Solar Radiation Error";
            break;
    }
    std::optional<double> v = readNumber(texts[box]);
    if (v && *v >= low.value && *v <= high.value) return std::nullopt;
    return EntryRefusal{message, title};
}

WeatherRecord typedWeatherDay(const WeatherRecord& read, std::int16_t dayOfYear,
                              const std::array<double, kWeatherEntryBoxes>& typed, bool englishUnits,
                              std::int16_t elevation) {
    WeatherRecord w = read;
    w.DayOfYear = dayOfYear;
    for (int box = 0; box < kWeatherEntryBoxes; ++box)
        w.value(box + 1) = storedWeatherValue(box, typed[box], englishUnits);
    w.ReferenceEt = PenmanReferenceET(w, elevation);
    // The season run takes a day whose tag begins with neither "q" nor "d" for missing weather.
    if (w.Source.trimmed().empty()) w.Source.assign(kSourceQelmo);
    return w;
}

}  // namespace pelvane
