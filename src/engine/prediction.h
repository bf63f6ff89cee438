#pragma once
// The irrigation and cutting prediction of a season run: the field's status record brought up to date
// after every simulated day, settled at the end of the run, and the first days of the final stretches at
// or above MAD and at or above 99 % depletion.

#include <cstdint>
#include <vector>

#include "core/calendar.h"
#include "core/status_files.h"

namespace pelvane {

// Depletion of the root zone in whole percent, (1 - water / capacity) x 100 rounded half to even. A
// root zone without capacity has nothing to deplete: 0.
float DepletionPercent(float water, float capacity);

// The gross irrigation that refills the root zone, (capacity - water) / efficiency, mm, not rounded.
// Without a positive efficiency no amount can be told: 0.
double GrossIrrigationMm(float capacity, float water, float efficiency);
// The same rounded half to even, as the status record holds it.
std::int16_t GrossIrrigation(float capacity, float water, float efficiency);

// The state of one simulated day that the rules read.
struct PredictionDay {
    DayNumber day = 0;
    float depletion = 0;   // whole percent
    std::int16_t mad = 0;  // MAD in force, %
    float capacity = 0;    // root zone, mm
    float water = 0;       // root zone, mm
    float efficiency = 0;  // in force, fraction
    float gdd = 0;         // degree days (hay: since the last cutting)
};

struct PredictionSettings {
    bool hay = false;
    DayNumber weatherBoundaryDay = 0;  // days up to it are measured
    std::int16_t cuttingGdd = 0;       // hay
    std::int16_t criticalMad = 0;      // hay: above it an irrigation before a cut moves earlier
    std::int16_t fieldDryingDays = 0;  // hay: days the field must dry before a cut
};

class Prediction {
public:
    // status is the field's record as the run found it; nextCutDay the header's (hay). madExceededDay
    // and driedOutDay are kept when no day is simulated.
    Prediction(const PredictionSettings& settings, const FieldSummary& status, DayNumber nextCutDay,
               DayNumber madExceededDay, DayNumber driedOutDay);

    // A prediction left from an earlier run must not survive this one.
    void clearIrrigation() { status.NextIrrigationDay = 0; }
    // After every simulated day, in order of the days.
    void afterDay(const PredictionDay& d);
    // At the end of the run, with the last day simulated (the run's base day when it simulated none):
    // a field left at or above MAD without a prediction is due on the first day of that stretch.
    void atEnd(const PredictionDay& last);
    // After atEnd: without a predicted irrigation, the amount tells why: -2 none is needed before the
    // season runs out more than 10 days after today, -1 the crop has finished or its season is (nearly)
    // over.
    void settleCodes(DayNumber today, DayNumber lastDay, DayNumber seasonStart, int seasonDays);

    FieldSummary status;
    DayNumber nextCutDay = 0;  // the hay header's NextCutDay, always the status's
    DayNumber madExceededDay = 0;
    DayNumber driedOutDay = 0;

private:
    float ringAt(int k) const { return ring[(ringHead + std::size_t(k)) % ring.size()]; }
    void pushRing(float amount);

    PredictionSettings settings;
    int dryingDays = 0;
    bool madExceeded = false;
    bool driedOut = false;
    std::int16_t stretchAmount = 0;  // the gross amount of the day madExceededDay
    DayNumber firstDay = 0;          // the run's first simulated day
    // Hay: the gross amounts of the last dryingDays + 1 days, oldest first from ringHead; 0 = no day.
    std::vector<float> ring;
    std::size_t ringHead = 0;
};

}  // namespace pelvane
