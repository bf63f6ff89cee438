#pragma once
// One day of weather as the yearly weather files store it.

#include <cstdint>

#include "platform/codec.h"

namespace pelvane {

struct WeatherRecord {
    std::int16_t DayOfYear = 0;
    float MaxTemp = 0;
    float MinTemp = 0;
    float MaxHumidity = 0;
    float MinHumidity = 0;
    float WindRun = 0;
    float DayNightWindRatio = 0;
    float SolarRadiation = 0;
    float ReferenceEt = 0;
    codec::FixedText<8> Source;
};

}  // namespace pelvane
