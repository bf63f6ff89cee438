#include "engine/season.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/calendar.h"
#include "core/numeric.h"
#include "engine/crop_models.h"
#include "engine/daily_balance.h"
#include "engine/prediction.h"
#include "engine/soil_water.h"

namespace pelvane {
namespace {

// The next entry of a dated list to apply. The lists are sorted by day with one entry a day; of two
// entries on one day the first is applied and the others are passed, so no later entry is lost.
template <class E>
class Cursor {
public:
    // The cursor on the first entry dated after day.
    Cursor(const std::vector<E>& l, DayNumber day) : list(l) {
        while (next < list.size() && list[next].Day <= day) ++next;
    }
    // The entry of day d, when the list has one.
    const E* take(DayNumber d) {
        while (next < list.size() && list[next].Day < d) ++next;  // out of order: never applied
        if (next >= list.size() || list[next].Day != d) return nullptr;
        const E* entry = &list[next];
        while (next < list.size() && list[next].Day == d) ++next;
        return entry;
    }

private:
    const std::vector<E>& list;
    std::size_t next = 0;
};

// The entry in force on day: the first of the latest day on or before it.
template <class E>
const E* inForce(const std::vector<E>& list, DayNumber day) {
    const E* found = nullptr;
    for (const E& e : list) {
        if (e.Day > day) break;
        if (!found || found->Day != e.Day) found = &e;
    }
    return found;
}

template <class E>
bool anyAfter(const std::vector<E>& list, DayNumber day) {
    return std::any_of(list.begin(), list.end(), [&](const E& e) { return e.Day > day; });
}

// A day whose values the balance reads are all numbers. An infinite or undefined one (a reference ET
// from an impossible day/night wind ratio, a damaged record) would spread through the rest of the
// season, so such a day counts as corrupt.
bool usable(const WeatherRecord& w) {
    // Beyond these no weather goes: such a value is a damaged record, and summed over a season it would
    // overflow the cumulative reference ET.
    auto within = [](float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
    return within(w.MaxTemp, 100) && within(w.MinTemp, 100) && std::isfinite(w.MinHumidity) &&
           within(w.WindRun, 100000) && within(w.ReferenceEt, 1000);
}

// The parts of the header the loop needs, of either kind.
struct Crop {
    bool hay;
    DayNumber seasonStart;
    int seasonDays;
    float gddLimit;  // MaxRootGdd (hay: CuttingGdd)
    std::int16_t mad;
    float efficiency;
    float capacityInterval;

    explicit Crop(const SeasonRun& r)
        : Crop(r.kind == FieldKind::Hay ? sharedHeader(r.hayHeader) : sharedHeader(r.header),
               r.kind == FieldKind::Hay) {}
    Crop(const ConstSharedHeader& h, bool isHay)
        : hay(isHay),
          seasonStart(h.StartDay),
          seasonDays(h.SeasonDays),
          gddLimit(h.GddLimit),
          mad(h.Mad),
          efficiency(h.Efficiency),
          capacityInterval(h.CapacityInterval) {}
};

// The entries of the dated lists, taken day by day: the water given, a cutting (which restarts the
// degree days), a water reset, and the MAD and efficiency in force from the day on.
struct DayEntries {
    Cursor<EventRecord> irrigations, rains, waterResets, cuts, madChanges;
    Cursor<EfficiencyRecord> efficiencyChanges;

    DayEntries(const FieldLists& lists, DayNumber base)
        : irrigations(lists.IrrigationList.entries, base),
          rains(lists.RainList.entries, base),
          waterResets(lists.WaterResetList.entries, base),
          cuts(lists.CutList.entries, base),
          madChanges(lists.MadList.entries, base),
          efficiencyChanges(lists.EfficiencyList.entries, base) {}

    void apply(DayNumber d, bool hay, BalanceState& s, SeasonTotals& totals, float& grossIrrigation,
               float& rain, std::int16_t& mad, float& efficiency) {
        if (const EventRecord* e = irrigations.take(d)) grossIrrigation = e->Value;
        if (hay && cuts.take(d)) s.gdd = 0;
        if (const EventRecord* e = rains.take(d)) rain = e->Value;
        if (const EventRecord* e = waterResets.take(d)) {
            totals.waterResets += double(e->Value) - double(s.water);
            s.water = e->Value;
        }
        if (const EventRecord* e = madChanges.take(d)) mad = e->Value;
        if (const EfficiencyRecord* e = efficiencyChanges.take(d)) efficiency = e->Efficiency;
    }
};

// The weather of day d: the stored record up to the boundary day, or the climate where the user accepts
// it for a day the weather network did not measure; the climate after the boundary.
enum class DayWeather { Ok, Missing, Refused };
DayWeather weatherOf(DayNumber d, DayNumber boundaryDay, WeatherSource& weather, DayOfYearCounter& calendar,
                     WeatherRecord& w) {
    if (d > boundaryDay) {
        w = weather.climate(d);
    } else {
        int dayOfYear = 0, year = 0;
        calendar.of(d, dayOfYear, year);
        auto rec = weather.stored(d);
        if (!rec || rec->DayOfYear != dayOfYear) return DayWeather::Missing;
        const char tag = rec->Source.bytes[0];
        if (tag != 'd' && tag != 'q' && d < boundaryDay) {
            if (!weather.acceptClimateFor(d)) return DayWeather::Refused;
            w = weather.climate(d);
        } else {
            w = *rec;
        }
    }
    return usable(w) ? DayWeather::Ok : DayWeather::Missing;
}

// The record of day d (element d - base of the run's days), its drainage, and the layer history, which
// keeps the contents from before each day on which a layer rose.
void recordDay(SeasonRun& r, DayNumber base, DayNumber d, const BalanceState& s, float rootDepthOrKc,
               const WeatherRecord& w, const BalanceDay& out, std::vector<std::int16_t>& recorded) {
    const std::size_t k = std::size_t(d - base);
    if (r.days.size() <= k) r.days.resize(k + 1);
    DailyRecord& rec = r.days[k];
    rec.SoilWater = s.water;
    rec.CumGdd = s.gdd;
    rec.RootDepthOrKc = rootDepthOrKc;
    rec.CumEto = f32(double(w.ReferenceEt) + double(r.days[k - 1].CumEto));
    rec.DaysSinceWetting = s.daysSinceWetting;

    if (out.drainage > 0) r.lists.LeachingList.entries.push_back({d, toInt16(out.drainage)});
    for (std::size_t i = 0; i < r.soil.Content.size() && i < recorded.size(); ++i) {
        if (recorded[i] < r.soil.Content[i]) {
            r.lists.LayerHistory.entries.push_back({d, recorded});
            recorded = r.soil.Content;
            break;
        }
    }
}

BalanceState startingState(const DailyRecord& baseRecord, bool hay) {
    BalanceState s;
    s.water = baseRecord.SoilWater;
    s.gdd = baseRecord.CumGdd;
    s.rootDepth = hay ? 0.0f : baseRecord.RootDepthOrKc;
    s.daysSinceWetting = baseRecord.DaysSinceWetting;
    return s;
}

PredictionSettings predictionSettings(const SeasonRun& r, bool hay) {
    PredictionSettings settings;
    settings.hay = hay;
    settings.weatherBoundaryDay = r.weatherBoundaryDay;
    if (hay) {
        settings.cuttingGdd = r.hayHeader.CuttingGdd;
        settings.criticalMad = r.hayHeader.CriticalMad;
        settings.fieldDryingDays = r.hayHeader.FieldDryingDays;
    }
    return settings;
}

// Whether the field file can take day d's record with room for the entries the day may add (one
// drainage entry, one layer-history entry), so that the write after the run always fits.
bool fileHoldsDay(const SeasonRun& r, DayNumber seasonStart, DayNumber d) {
    const std::int64_t index = std::int64_t(d) - seasonStart;
    if (index > kMaxHistoryDays) return false;
    if (r.room.fixedBytes <= 0) return true;
    const std::int64_t bytes =
        r.room.fixedBytes + std::int64_t(DailyRecord::kSize) * (index + 1) +
        r.room.leachingEntryBytes * (std::int64_t(r.lists.LeachingList.entries.size()) + 1) +
        r.room.historyEntryBytes * (std::int64_t(r.lists.LayerHistory.entries.size()) + 1);
    return bytes <= kMaxFieldFileSize;
}

// Water the user entered after the day: irrigation, rain or a water reset.
bool waterEnteredAfter(const FieldLists& lists, DayNumber day) {
    return anyAfter(lists.IrrigationList.entries, day) || anyAfter(lists.RainList.entries, day) ||
           anyAfter(lists.WaterResetList.entries, day);
}

// The run stops before day d, whose default weather the user refused: the status says how far it got
// and predicts nothing.
SeasonEnd stopBeforeRefusedDay(SeasonRun& r, DayNumber d, DayNumber first, float depletion,
                               std::int16_t mad) {
    r.stopDay = d;
    r.status.LastUpdateDay = d - 1;
    r.status.Depletion = toInt16(depletion);
    r.status.Mad = mad;
    r.status.NextIrrigationDay = 0;
    r.status.IrrigationAmount = 0;
    r.writeDay = first;
    return SeasonEnd::ClimateRefused;
}

}  // namespace

SeasonEnd RunSeason(SeasonRun& r, WeatherSource& weather) {
    const Crop crop(r);
    const DayNumber base = r.baseDay;
    const DayNumber first = base < std::numeric_limits<DayNumber>::max() ? base + 1 : base;
    if (r.days.empty()) r.days.push_back(DailyRecord{});
    const DailyRecord baseRecord = r.days[0];
    const auto& lists = r.lists;

    // The starting state: the base day's record.
    BalanceState s = startingState(baseRecord, crop.hay);
    float kc = crop.hay ? baseRecord.RootDepthOrKc : CropCoefficient(r.header, s.gdd);
    // The Kc that root growth is measured against depends on the header alone.
    const float rootReferenceKc = crop.hay ? 0.0f : RootReferenceKc(r.header);
    // The root zone's capacity; each day's balance gives the day's.
    float capacity = WaterInDepthRange(r.variableLayers, 0, crop.hay ? r.hayHeader.RootDepth : s.rootDepth,
                                       crop.capacityInterval, r.soil.Capacity, r.soil.LayerThickness);
    float depletion = DepletionPercent(s.water, capacity);

    DayEntries entries(lists, base);
    const EventRecord* madEntry = inForce(lists.MadList.entries, base);
    const EfficiencyRecord* efficiencyEntry = inForce(lists.EfficiencyList.entries, base);
    std::int16_t mad = madEntry ? madEntry->Value : crop.mad;
    float efficiency = efficiencyEntry ? efficiencyEntry->Efficiency : crop.efficiency;

    std::vector<std::int16_t> recorded = r.soil.Content;  // the contents LayerHistory last recorded
    r.lists.LeachingList.startAfter(base);
    r.lists.LayerHistory.startAfter(base);
    r.lastDay = base;

    // After a depletion reset at or above MAD the field is due on the reset day, unless the user has
    // since entered water: then the run goes on and counts it.
    if (r.afterDepletionReset && depletion >= float(mad) && !waterEnteredAfter(lists, base)) {
        r.status.NextIrrigationDay = base;
        r.status.IrrigationAmount = GrossIrrigation(capacity, s.water, efficiency);
        r.days.assign(2, baseRecord);
        r.writeDay = base;
        return SeasonEnd::EarlyExit;
    }

    Prediction prediction(predictionSettings(r, crop.hay), r.status, r.hayHeader.NextCutDay, r.madExceededDay,
                          r.driedOutDay);
    prediction.clearIrrigation();
    auto leave = [&] {
        r.status = prediction.status;
        r.madExceededDay = prediction.madExceededDay;
        r.driedOutDay = prediction.driedOutDay;
        if (crop.hay) r.hayHeader.NextCutDay = prediction.nextCutDay;
    };

    bool full = false;
    DayOfYearCounter calendar;  // the measured days come one after another

    // The season ends with its length, when the crop has finished (past its degree-day limit with a
    // crop coefficient of 0), or where the field file can hold no more days.
    while ((s.gdd <= crop.gddLimit || kc != 0) &&
           std::int64_t(r.lastDay) - crop.seasonStart < std::int64_t(crop.seasonDays) &&
           r.lastDay < std::numeric_limits<DayNumber>::max()) {
        const DayNumber d = r.lastDay + 1;
        if (!fileHoldsDay(r, crop.seasonStart, d)) {
            full = true;
            break;
        }

        // The day's weather.
        WeatherRecord w;
        const DayWeather got = weatherOf(d, r.weatherBoundaryDay, weather, calendar, w);
        if (got == DayWeather::Missing) {
            r.stopDay = d;
            return SeasonEnd::WeatherMissing;
        }
        if (got == DayWeather::Refused) {
            leave();
            return stopBeforeRefusedDay(r, d, first, depletion, mad);
        }

        // The day's entries.
        float grossIrrigation = 0, rain = 0;
        entries.apply(d, crop.hay, s, r.totals, grossIrrigation, rain, mad, efficiency);

        const float applied = f32(double(grossIrrigation) * double(efficiency));
        const BalanceDay out = crop.hay ? HayDailyWaterBalance(r.hayHeader, w, applied, rain, s, capacity)
                                        : DailyWaterBalance(r.header, r.variableLayers, w, applied, rain, s,
                                                            r.soil, rootReferenceKc, capacity);
        kc = out.kc;
        r.totals.rain += rain;
        r.totals.irrigation += applied;
        r.totals.et += double(out.et) - double(out.shortfall);
        r.totals.drainage += out.drainage;
        capacity = out.capacity;
        depletion = DepletionPercent(s.water, capacity);
        prediction.afterDay({d, depletion, mad, capacity, s.water, efficiency, s.gdd});

        recordDay(r, base, d, s, crop.hay ? kc : s.rootDepth, w, out, recorded);
        r.lastDay = d;
        r.lastWeather = w;
    }

    prediction.atEnd({r.lastDay, depletion, mad, capacity, s.water, efficiency, s.gdd});
    prediction.settleCodes(r.today, r.lastDay, crop.seasonStart, crop.seasonDays);
    leave();
    r.writeDay = first;
    return full ? SeasonEnd::FileFull : SeasonEnd::Completed;
}

}  // namespace pelvane
