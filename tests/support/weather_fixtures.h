#pragma once
// Hand-built weather data for tests: yearly weather files as raw bytes and "weathdef.dat" texts.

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

// A coefficient block of "weathdef.dat": its header line, the two numbers read past, and row k
// (k = 1..8) as c0 = base + k followed by six zeros, spread two rows to a line.
inline std::string coefficientBlock(const std::string& header, int base) {
    std::string s = header + "\r\n 12.5, 1400\r\n";
    for (int k = 1; k <= 8; ++k) {
        s += std::to_string(base + k) + ", 0, 0, 0, 0, 0, 0";
        s += (k % 2 == 0) ? "\r\n" : ", ";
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
