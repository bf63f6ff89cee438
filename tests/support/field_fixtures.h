#pragma once
// Small helpers of the field-file tests: soil layers from plain numbers, distinct daily records, and
// what a write leaves of an old file.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/field_bytes.h"
#include "core/field_records.h"

namespace pelvane::test {

inline std::vector<std::int16_t> i16s(const std::vector<int>& v) {
    return {v.begin(), v.end()};
}

// Record k of a stored fixture: every member distinct from day to day.
inline DailyRecord record(int k) {
    return {100.0f + k, 10.0f * k, 0.25f + 0.01f * k, 5.0f * k, std::int16_t(k % 5)};
}
inline DayBytes recordBytes(const DailyRecord& r) {
    return {r.SoilWater, r.CumGdd, r.RootDepthOrKc, r.CumEto, r.DaysSinceWetting};
}

// The new content followed by whatever the old file held beyond it: a write never shortens a file.
inline std::vector<std::uint8_t> overOld(const std::vector<std::uint8_t>& fresh,
                                         const std::vector<std::uint8_t>& old) {
    auto out = fresh;
    if (out.size() < old.size()) out.insert(out.end(), old.begin() + std::ptrdiff_t(out.size()), old.end());
    return out;
}

}  // namespace pelvane::test
