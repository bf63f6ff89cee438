#pragma once
// The weather network's daily data as it comes over the wire, built in code: one line per day of
// comma-separated numbers, 25 of them up to 2002 and 28 from 2003.

#include <cstdio>
#include <map>
#include <string>

namespace pelvane::test {

// The maximum temperature of a test day, 15 + day of year / 16 deg C: every day of a year has its own,
// a plausible one, and exact in binary, so a stored record tells which day of the data it came from.
inline float qelmoMaxTemp(int dayOfYear) {
    return 15.0f + static_cast<float>(dayOfYear) / 16.0f;
}
// The same as the network writes it (digits only, whatever the locale).
inline std::string qelmoMaxTempText(int dayOfYear) {
    char text[24];
    std::snprintf(text, sizeof text, "%d.%04d", 15 + dayOfYear / 16, (dayOfYear % 16) * 625);
    return text;
}

// One day of a station's data, MaxTemp as above; the other used positions hold a mild summer day
// (10.25 deg C minimum, 85/35 % humidity, 20 MJ/m2, 2.5 m/s, the network's ET 5.1) and the unused ones
// 1.5. `at` replaces values by position (1-based).
inline std::string qelmoDay(int year, int dayOfYear, int station, const std::map<int, std::string>& at = {}) {
    std::map<int, std::string> v = {{1, std::to_string(year)},
                                    {2, std::to_string(dayOfYear)},
                                    {3, std::to_string(station)},
                                    {4, qelmoMaxTempText(dayOfYear)},
                                    {5, "10.25"},
                                    {7, "85"},
                                    {8, "35"},
                                    {11, "20"},
                                    {19, "2.5"},
                                    {24, "5.1"}};
    for (const auto& [k, text] : at) v[k] = text;
    const int size = year > 2002 ? 28 : 25;
    std::string line;
    for (int k = 1; k <= size; ++k) {
        if (k > 1) line += ",";
        line += v.count(k) ? v[k] : "1.5";
    }
    return line + "\n";
}

// Days from..to of a year, one line each.
inline std::string qelmoDays(int year, int from, int to, int station) {
    std::string s;
    for (int d = from; d <= to; ++d) s += qelmoDay(year, d, station);
    return s;
}

}  // namespace pelvane::test
