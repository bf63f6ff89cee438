#pragma once
// Hand-built weather data for tests: yearly weather files as raw bytes and "weathdef.dat" texts.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pelvane::test {

inline constexpr std::size_t kWeatherRecordBytes = 42;

// One 42-byte weather record laid out by hand: day of year at 0, MaxTemp at 2, the tag at 34.
inline std::vector<std::uint8_t> weatherRecordBytes(std::int16_t dayOfYear, float maxTemp = 0,
                                                    const char* tag = "qelmo   ") {
    std::vector<std::uint8_t> b(kWeatherRecordBytes, 0);
    auto doy = static_cast<std::uint16_t>(dayOfYear);
    b[0] = static_cast<std::uint8_t>(doy & 0xff);
    b[1] = static_cast<std::uint8_t>(doy >> 8);
    std::uint32_t bits;
    std::memcpy(&bits, &maxTemp, 4);
    for (int i = 0; i < 4; ++i) b[2 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    for (int i = 0; i < 8 && tag[i]; ++i) b[34 + i] = static_cast<std::uint8_t>(tag[i]);
    return b;
}

// A yearly file holding records 1..lastDay, record n holding day of year n.
inline std::vector<std::uint8_t> weatherYearBytes(int lastDay) {
    std::vector<std::uint8_t> out;
    for (int n = 1; n <= lastDay; ++n) {
        auto r = weatherRecordBytes(static_cast<std::int16_t>(n), static_cast<float>(n));
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// c0 of row k (k = 1..8) of a fixture block with base 100 i (i = 1, 2, ...): a steady day of weather
// that tells the blocks apart. Block i has 20 + i and 5 + i deg C, 80 + i and 30 + i %, base + 5 km of
// wind a day, a day/night wind ratio of i / 2, base + 7 langleys and base + 8 mm of reference ET.
inline double blockRowStart(int base, int k) {
    const int i = base / 100;
    switch (k) {
        case 1:
            return 20 + i;
        case 2:
            return 5 + i;
        case 3:
            return 80 + i;
        case 4:
            return 30 + i;
        case 6:
            return i / 2.0;
        default:  // wind run, solar radiation and reference ET
            return base + k;
    }
}

// A coefficient block of "weathdef.dat": its header line, the two numbers read past, and row k
// (k = 1..8) as c0 = blockRowStart(base, k) followed by six zeros, spread two rows to a line.
inline std::string coefficientBlock(const std::string& header, int base) {
    std::string s = header + "\r\n 12.5, 1400\r\n";
    for (int k = 1; k <= 8; ++k) {
        const double c0 = blockRowStart(base, k);
        s += (c0 == int(c0) ? std::to_string(int(c0)) : std::to_string(c0)) + ", 0, 0, 0, 0, 0, 0";
        s += (k % 2 == 0) ? "\r\n" : ", ";
    }
    return s;
}

// A coefficient block with the rows given (row k at index k - 1), one row a line, each number in the
// shortest text that reads back as the same 32-bit real.
inline std::string coefficientBlock(const std::string& header,
                                    const std::array<std::array<float, 7>, 8>& rows) {
    std::string s = header + "\r\n 12.5, 1400\r\n";
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            char buf[32];
            s.append(buf, std::to_chars(buf, buf + sizeof buf, row[i]).ptr);
            s += i + 1 < row.size() ? ", " : "\r\n";
        }
    return s;
}

// The head of "weathdef.dat": three stations and two further items. Block names stand in the head (a
// station name, a further item), where no reader may take them for a block header.
inline std::string stationHead() {
    return "3, 2\r\n\"NORTH FORK\", \"DESNARO\", \"LAKE END\"\r\n\"TOLBEC VALLEY survey\", 1999\r\n";
}

// A station file with a block for each region, in this order, block i with base 100 x (i + 1).
inline std::string stationFileWithRegions() {
    const char* regions[] = {"TOLBEC VALLEY", "DESNARO", "KELWIN", "RODELL", "VASKIN", "LORDA"};
    std::string s = stationHead();
    int i = 0;
    for (const char* r : regions) s += coefficientBlock(std::string("Region ") + r + " default", 100 * ++i);
    return s;
}

}  // namespace pelvane::test
