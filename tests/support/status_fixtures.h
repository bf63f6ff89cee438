#pragma once
// Status-file bytes laid out by hand for the tests, independent of the program's own codec.

#include <cstdint>
#include <string>
#include <vector>

namespace pelvane::test {

// A "stat.dat" record: ID, crop "CORN", last day and MAD; the other members zero.
inline std::vector<std::uint8_t> statRecord(const std::string& id, std::int32_t last, std::int16_t mad = 50) {
    std::vector<std::uint8_t> b(41, 0);
    for (std::size_t i = 0; i < 10; ++i) b[i] = i < id.size() ? static_cast<std::uint8_t>(id[i]) : ' ';
    const std::string crop = "CORN";
    for (std::size_t i = 0; i < 13; ++i)
        b[10 + i] = i < crop.size() ? static_cast<std::uint8_t>(crop[i]) : ' ';
    for (int i = 0; i < 4; ++i)
        b[23 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(last) >> (8 * i));
    b[29] = static_cast<std::uint8_t>(mad);
    b[30] = static_cast<std::uint8_t>(mad >> 8);
    return b;
}

// An "updates.dat" record: one day number.
inline std::vector<std::uint8_t> resetDayRecord(std::int32_t d) {
    std::vector<std::uint8_t> b(4);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(d) >> (8 * i));
    return b;
}

}  // namespace pelvane::test
