#pragma once
// One day of weather as the yearly weather files store it.

#include <array>
#include <cstdint>

#include "platform/codec.h"

namespace pelvane {

// The source tags as stored: blank-padded to the eight bytes of WeatherRecord::Source.
inline constexpr const char* kSourceQelmo = "qelmo";
inline constexpr const char* kSourceDefault = "default";

struct WeatherRecord {
    // Day of year, then eight 32-bit reals, then the 8-byte source tag: 2 + 8 x 4 + 8 bytes.
    static constexpr std::size_t kSize = 42;

    std::int16_t DayOfYear = 0;   // 1..366; 0 in a record never written
    float MaxTemp = 0;            // degrees C
    float MinTemp = 0;            // degrees C
    float MaxHumidity = 0;        // %
    float MinHumidity = 0;        // %
    float WindRun = 0;            // km per day
    float DayNightWindRatio = 0;  // daytime to night-time wind speed
    float SolarRadiation = 0;     // langleys per day
    float ReferenceEt = 0;        // mm per day
    codec::FixedText<8> Source;   // "qelmo", "default", or zero bytes when never written

    // The eight values by their number 1..8 (MaxTemp .. ReferenceEt), the numbering the station file's
    // coefficient rows use. k outside 1..8 is taken as 8.
    float& value(int k);
    float value(int k) const;

    std::array<std::uint8_t, kSize> encode() const;
    // bytes must hold at least kSize bytes.
    static WeatherRecord decode(codec::ConstBytes bytes);

    friend bool operator==(const WeatherRecord&, const WeatherRecord&) = default;
};

}  // namespace pelvane
