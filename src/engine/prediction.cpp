#include "engine/prediction.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"

namespace pelvane {

float DepletionPercent(float water, float capacity) {
    if (!(capacity > 0)) return 0;
    return static_cast<float>(toInt32((1 - double(water) / double(capacity)) * 100));
}

double GrossIrrigationMm(float capacity, float water, float efficiency) {
    if (!(efficiency > 0)) return 0;
    const double mm = (double(capacity) - double(water)) / double(efficiency);
    return std::isfinite(mm) ? mm : 0;
}

std::int16_t GrossIrrigation(float capacity, float water, float efficiency) {
    return toInt16(GrossIrrigationMm(capacity, water, efficiency));
}

Prediction::Prediction(const PredictionSettings& s, const FieldSummary& st, DayNumber cut, DayNumber mad,
                       DayNumber dried)
    : status(st), nextCutDay(cut), madExceededDay(mad), driedOutDay(dried), settings(s) {
    if (settings.hay) {
        dryingDays = settings.fieldDryingDays > 0 ? settings.fieldDryingDays : 0;
        ring.assign(std::size_t(dryingDays) + 1, 0.0f);
    }
}

void Prediction::pushRing(float amount) {
    ringHead = (ringHead + 1) % ring.size();
    ring[(ringHead + std::size_t(dryingDays)) % ring.size()] = amount;
}

void Prediction::afterDay(const PredictionDay& d) {
    if (firstDay == 0) firstDay = d.day;
    const float mad = d.mad;
    const bool atMad = d.depletion >= mad;
    auto gross = [&] { return GrossIrrigation(d.capacity, d.water, d.efficiency); };

    // A measured day: the state on file, and no prediction from before it survives.
    if (d.day <= settings.weatherBoundaryDay) {
        status.LastUpdateDay = d.day;
        status.Depletion = toInt16(d.depletion);
        status.Mad = d.mad;
        status.NextIrrigationDay = 0;
    }
    if (!atMad || status.NextIrrigationDay > d.day) status.NextIrrigationDay = 0;
    if (settings.hay && (d.gdd < float(settings.cuttingGdd) || nextCutDay > d.day)) {
        status.NextCutDay = 0;
        nextCutDay = 0;
    }
    // The last measured day is due whatever its depletion; a forecast day only while it can be helped.
    if (atMad && status.NextIrrigationDay == 0 &&
        (d.day == settings.weatherBoundaryDay || d.depletion <= 99)) {
        status.NextIrrigationDay = d.day;
        status.IrrigationAmount = gross();
    }

    if (!atMad) {
        madExceededDay = 0;
        madExceeded = false;
    } else if (!madExceeded) {
        madExceededDay = d.day;
        madExceeded = true;
        stretchAmount = gross();
    }
    if (d.depletion < 99) {
        driedOutDay = 0;
        driedOut = false;
    } else if (!driedOut) {
        driedOutDay = d.day;
        driedOut = true;
    }

    if (!settings.hay) return;
    pushRing(static_cast<float>(GrossIrrigationMm(d.capacity, d.water, d.efficiency)));
    if (d.gdd >= float(settings.cuttingGdd) && nextCutDay == 0) {
        nextCutDay = d.day;
        status.NextCutDay = d.day;
        // An irrigation due in the days before the cut would leave the field wet for it: water earlier
        // while the crop is stressed, else right after the cut.
        const DayNumber irrigation = status.NextIrrigationDay;
        if (irrigation > 0 && irrigation < d.day && std::int64_t(d.day) - irrigation < dryingDays) {
            // Earlier, but never onto a day already past or before the run: the ring holds the amount
            // due on each of the last n + 1 days, so the day shown gets its own amount.
            const std::int64_t forecastStart =
                std::max(std::int64_t(settings.weatherBoundaryDay) + 1, std::int64_t(firstDay));
            const std::int64_t earlier = std::max(std::int64_t(d.day) - dryingDays, forecastStart);
            if (d.depletion > float(settings.criticalMad)) {
                // With no forecast day left before the cut, the irrigation stays due where it was.
                if (earlier < d.day) {
                    status.NextIrrigationDay = DayNumber(earlier);
                    status.IrrigationAmount =
                        toInt16(double(ringAt(int(earlier - (std::int64_t(d.day) - dryingDays)))));
                }
            } else {
                status.NextIrrigationDay = d.day + 1;
                status.IrrigationAmount = toInt16(double(ringAt(dryingDays)));
            }
        }
    }
}

void Prediction::atEnd(const PredictionDay& last) {
    if (!(last.depletion >= float(last.mad)) || status.NextIrrigationDay != 0) return;
    if (madExceeded) {
        // The field stayed at or above MAD from a day no rule could predict (above 99 % on a forecast
        // day, or a measured day of a season that ended before the last weather day): due from then.
        status.NextIrrigationDay = madExceededDay;
        status.IrrigationAmount = stretchAmount;
    } else {
        status.NextIrrigationDay = last.day;
        status.IrrigationAmount = GrossIrrigation(last.capacity, last.water, last.efficiency);
    }
}

void Prediction::settleCodes(DayNumber today, DayNumber lastDay, DayNumber seasonStart, int seasonDays) {
    if (status.NextIrrigationDay != 0) return;
    const bool seasonRunsOut = std::int64_t(lastDay) - seasonStart >= seasonDays;
    status.IrrigationAmount = (std::int64_t(today) < std::int64_t(lastDay) - 10 && seasonRunsOut) ? -2 : -1;
}

}  // namespace pelvane
