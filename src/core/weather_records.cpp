#include "core/weather_records.h"

namespace pelvane {
namespace {

constexpr std::size_t kValuesAt = 2;
constexpr std::size_t kSourceAt = kValuesAt + 8 * 4;
static_assert(kSourceAt + 8 == WeatherRecord::kSize);

}  // namespace

float& WeatherRecord::value(int k) {
    switch (k) {
        case 1:
            return MaxTemp;
        case 2:
            return MinTemp;
        case 3:
            return MaxHumidity;
        case 4:
            return MinHumidity;
        case 5:
            return WindRun;
        case 6:
            return DayNightWindRatio;
        case 7:
            return SolarRadiation;
        case 8:
        default:
            return ReferenceEt;
    }
}

float WeatherRecord::value(int k) const {
    return const_cast<WeatherRecord*>(this)->value(k);
}

std::array<std::uint8_t, WeatherRecord::kSize> WeatherRecord::encode() const {
    std::array<std::uint8_t, kSize> b{};
    codec::putI16(b, 0, DayOfYear);
    for (int k = 1; k <= 8; ++k) codec::putF32(b, kValuesAt + 4 * (k - 1), value(k));
    Source.put(b, kSourceAt);
    return b;
}

WeatherRecord WeatherRecord::decode(codec::ConstBytes b) {
    WeatherRecord r;
    r.DayOfYear = codec::getI16(b, 0);
    for (int k = 1; k <= 8; ++k) r.value(k) = codec::getF32(b, kValuesAt + 4 * (k - 1));
    r.Source = codec::FixedText<8>::get(b, kSourceAt);
    return r;
}

}  // namespace pelvane
